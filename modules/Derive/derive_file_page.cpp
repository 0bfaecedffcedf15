/*
 * Reads the first input file's header into m_Facts, which decides what the variable dialog offers,
 * and checks the chosen variables against it. A new input list and a new instrument configuration
 * each trigger a check, followed by a refresh of the data page. m_InitialLoad marks the first
 * check, which the helper functions are told about.
 */
#include "modules/Derive/derive_file_page.h"

#include <filesystem>

#include "framework/pages/derived_input_facts.h"
#include "framework/pages/derived_input_refusal.h"
#include "framework/pages/input_header_facts.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/same_interval_list.h"
#include "modules/Derive/derive_data_page.h"
#include "platform/rigsetup/ctd.h"

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

SDerivedInputFacts CDeriveFilePage::AllFacts() {
  SDerivedInputFacts f;
  // With every fact set, CDeriveCalcDlg holds back none of its variables.
  f.t0 = f.t1 = f.c0 = f.c1 = f.timeInSeconds = TRUE;
  for (int o = 0; o < 2; ++o) f.oxCurrent[o] = f.oxTemperature[o] = f.oxVoltage[o] = TRUE;
  return f;
}

BOOL CDeriveFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  if (m_pModule->m_ConfigCTD.GetInstrumentType() != 0) {
    // The framework's check of the stored input list may already have looked at it.
    if (m_InitialLoad) OnInputFilesChanged(Work().GetInputFilePath(0));
  } else {
    // No check is made without an instrument, but the initial load still ends, so the next file
    // choice counts as a change.
    m_InitialLoad = FALSE;
  }
  RefreshDataPage();
  return TRUE;
}

BOOL CDeriveFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  const BOOL firstCheck = m_InitialLoad;
  m_InitialLoad = FALSE;
  // Returns before the facts are touched, so those of the last accepted file remain.
  if (IsInputFileMissing(firstInputPath) || m_Restoring) return TRUE;
  CCalcArray variables;
  if (!ReadInputVariables(firstInputPath, variables, nullptr)) return FALSE;
  const CCTD* ctd = m_pModule->m_ConfigCTD.GetCTD();
  const std::string refusal = DerivedInputRefusal(variables, ctd);
  // Must stay ahead of the facts below, which are read by dereferencing ctd.
  if (!refusal.empty()) return RefuseFirstInput(*this, refusal, firstInputPath, firstCheck);

  SDerivedInputFacts f;
  ReadDerivedInputFacts(variables, *ctd, FileName(firstInputPath), &f);
  std::string unit, value, error;
  // A failed read or another unit, such as "minutes", gives false, and the dialog then leaves out
  // ids 0, 18, 51 and 55.
  f.timeInSeconds = castflow::ReadInputInterval(firstInputPath, &unit, &value, &error) && unit == "seconds";
  // Stored before the check, which compares the chosen variables with the new facts.
  m_Facts = f;
  const int kept = CheckDerivedDataSetup(*this, Setup().CalcArray, m_Facts, firstCheck);
  RefreshDataPage();
  return kept;
}

void CDeriveFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CDeriveFilePage::CanStartProcessing() {
  if (!Setup().CalcArray.IsEmpty()) return TRUE;
  PageMessageBox("Derived variables have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr) {
    sheet->SetActivePage(m_pDataPage);
    // The click ends up in the data page's OnClicked, which opens the variable dialog; this start
    // is still refused.
    m_pDataPage->PostClick(IDC_DERIVE_SELECT_VARIABLES);
  }
  return FALSE;
}

BOOL CDeriveFilePage::CheckInstrumentConfig(int reason) {
  const CCTD* ctd = m_pModule->m_ConfigCTD.GetCTD();
  // Without a configuration there is nothing to compare the variables with.
  if (ctd == nullptr) return TRUE;
  const int kept = CheckDerivedConfig(*this, Setup().CalcArray, *ctd, FileName(m_pModule->m_ConfigCTD.GetPath()), reason,
                                      m_AutoStart);
  RefreshDataPage();
  return kept;
}

int CDeriveFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  return CheckInputListSameInterval(*this, dir, list);
}
