#include "modules/TableDump/table_dump_file_page.h"

#include "framework/pages/module_prop_sheet.h"
#include "modules/TableDump/data_setup_reconcile.h"
#include "modules/TableDump/table_dump_data_page.h"

namespace {

castflow::tabledump_module::PagesBuiltHook& PagesBuilt() {
  static castflow::tabledump_module::PagesBuiltHook hook;
  return hook;
}

}  // namespace

namespace castflow::tabledump_module {

void SetPagesBuiltHook(PagesBuiltHook hook) { PagesBuilt() = std::move(hook); }

void NotifyPagesBuilt(CTableDumpFilePage& file, CTableDumpDataPage& data) {
  if (PagesBuilt()) PagesBuilt()(file, data);
}

}  // namespace castflow::tabledump_module

BOOL CTableDumpFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CTableDumpFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  const BOOL firstCheck = m_InitialLoad;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) return TRUE;
  CCalcArray variables;
  if (!ReadInputVariables(firstInputPath, variables, nullptr)) return FALSE;

  CTableDumpPsu& setup = Setup();
  CCalcArray oldArray = setup.CalcArray;
  std::vector<int> oldFlags = setup.SelectArray;
  const castflow::tabledump_module::ReconciledSetup result =
      castflow::tabledump_module::ReconcileVariables(oldArray, oldFlags, variables);
  setup.CalcArray = variables;
  setup.SelectArray = result.flags;
  if (result.missing.empty()) return TRUE;

  CModulePropSheet* sheet = GetModuleSheet();
  if (sheet == nullptr || !sheet->m_DataSetupWarning) return TRUE;
  if (PageMessageBox(castflow::tabledump_module::MissingVariablesQuestion(result.missing),
                     "Data Setup Has Become Inconsistent", MB_YESNO | MB_ICONQUESTION) == IDYES)
    return TRUE;
  // No: the columns chosen before stay as they were.
  setup.CalcArray.Swap(oldArray);
  setup.SelectArray = std::move(oldFlags);
  if (firstCheck) {
    PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                   MB_OK | MB_ICONINFORMATION);
    ClearInputFiles();
  }
  return FALSE;
}

void CTableDumpFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CTableDumpFilePage::CanStartProcessing() {
  const CTableDumpPsu& setup = Setup();
  if (setup.HeaderFile) return TRUE;
  bool anyColumn = false;
  for (int flag : setup.SelectArray) anyColumn = anyColumn || flag != 0;
  if (setup.DataFile && anyColumn) return TRUE;
  PageMessageBox("Output has not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr) {
    sheet->SetActivePage(m_pDataPage);
    if (setup.DataFile)
      m_pDataPage->PostClick(IDC_DUMP_SELECT_VARIABLES);
    else
      m_pDataPage->SetFocus(IDC_DUMP_DATA_FILE);
  }
  return FALSE;
}

BOOL CTableDumpFilePage::OffersOutputFile() { return Setup().HeaderFile || Setup().DataFile ? TRUE : FALSE; }

std::string CTableDumpFilePage::GetProposedOutputExtension() {
  if (Setup().HeaderFile && !Setup().DataFile) return "hdr";
  if (Setup().DataFile && !Setup().HeaderFile) return "asc";
  return "";
}
