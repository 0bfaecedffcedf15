/*
 * Keeps the setup's column list in step with the first input file and refuses a run that would
 * write nothing. New input files have their variables matched against the stored choices, and the
 * list and its flags are then replaced together. RefreshDataPage passes the result on to the data
 * page once that page has its window.
 */
#include "modules/TableDump/table_dump_file_page.h"

#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/variable_setup_check.h"
#include "modules/TableDump/data_setup_reconcile.h"
#include "modules/TableDump/table_dump_data_page.h"

BOOL CTableDumpFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CTableDumpFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // m_InitialLoad is cleared before the early returns, so a missing first file also uses up the
  // first check.
  const bool firstCheck = m_InitialLoad != FALSE;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) return TRUE;
  CCalcArray variables;
  if (!ReadInputVariables(firstInputPath, variables, nullptr)) return FALSE;

  // The file's variables, each keeping the choice it had; the setup's variables that the
  // file lacks go only when the user agrees.
  CTableDumpPsu& setup = Setup();
  castflow::tabledump_module::ReconciledSetup result =
      castflow::tabledump_module::ReconcileVariables(setup.CalcArray, setup.SelectArray, variables);
  // A refusal returns before either array is touched, so the old setup stays whole.
  if (!result.missing.empty() && !castflow::AcceptMissingVariables(*this, result.missing, firstCheck)) return FALSE;
  setup.CalcArray.Swap(variables);
  setup.SelectArray = std::move(result.flags);
  return TRUE;
}

void CTableDumpFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CTableDumpFilePage::CanStartProcessing() {
  const CTableDumpPsu& setup = Setup();
  // The header file needs no column, so it is enough by itself.
  if (setup.HeaderFile) return TRUE;
  bool anyColumn = false;
  for (int flag : setup.SelectArray) anyColumn = anyColumn || flag != 0;
  if (setup.DataFile && anyColumn) return TRUE;
  PageMessageBox("Output has not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr) {
    sheet->SetActivePage(m_pDataPage);
    // With the data file on, the columns must be what is lacking, so their button is clicked;
    // otherwise focus goes to the data file box.
    if (setup.DataFile)
      m_pDataPage->PostClick(IDC_DUMP_SELECT_VARIABLES);
    else
      m_pDataPage->SetFocus(IDC_DUMP_DATA_FILE);
  }
  return FALSE;
}

BOOL CTableDumpFilePage::OffersOutputFile() { return Setup().HeaderFile || Setup().DataFile ? TRUE : FALSE; }

std::string CTableDumpFilePage::GetOutputFileExtension() {
  if (Setup().HeaderFile && !Setup().DataFile) return "hdr";
  if (Setup().DataFile && !Setup().HeaderFile) return "asc";
  return "";
}
