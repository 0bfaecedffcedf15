/*
 * Checks each new first input file against what a bottle summary needs and keeps the chosen
 * variables in step with it. OnInputFilesChanged reads the file's variables, refuses it if a
 * required one is missing, records the facts that the derived dialog uses, and passes on to
 * CheckDataSetup for the averaged and derived lists. The setup record is shared with the data
 * page, which is refreshed from here. On the first check a refusal also clears the file selection,
 * so that the stored variable choices survive.
 */
#include "modules/BottleTally/bottle_tally_file_page.h"

#include <filesystem>

#include "framework/pages/derived_input_facts.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/variable_setup_check.h"
#include "modules/BottleTally/bottle_tally_calc_dlg.h"
#include "modules/BottleTally/bottle_tally_data_page.h"

namespace {

// Columns that are never averaged: bottles fired, bottle confirm, byte count, flag,
// modulo error count, modulo byte and pump status.
constexpr int kNotAveraged[] = {8, 9, 11, 20, 41, 42, 69, -1};

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

BOOL CBottleTallyFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  // With a configuration loaded, the stored first file is checked at once. Without one the flag is
  // cleared by hand, so that a file chosen later is not treated as the first check and does not
  // clear the selection when refused.
  if (m_pModule->m_ConfigCTD.GetInstrumentType() != 0)
    OnInputFilesChanged(Work().GetInputFilePath(0));
  else
    m_InitialLoad = FALSE;
  // Comes last because the check may have cleared the input files, which decides whether the data
  // page's buttons are enabled.
  RefreshDataPage();
  return TRUE;
}

// The result is FALSE in every case, so callers can return it directly as their own.
BOOL CBottleTallyFilePage::RefuseInput(const std::string& reason, const std::string& path, BOOL firstCheck) {
  PageMessageBox(reason + " in " + FileName(path) + ".", "Cannot Select Input File", MB_OK | MB_ICONWARNING);
  if (firstCheck) {
    PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                   MB_OK | MB_ICONINFORMATION);
    ClearInputFiles();
  }
  return FALSE;
}

BOOL CBottleTallyFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // The flag is saved and cleared before the first return, so even a missing file uses up the
  // first check.
  const BOOL firstCheck = m_InitialLoad;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath) || m_Restoring) return TRUE;

  CCalcArray variables;
  if (!ReadInputVariables(firstInputPath, variables, nullptr)) return FALSE;
  // Either salinity column will do in place of conductivity: a file with pressure, temperature and
  // 70 but no 12 passes the tests below.
  const bool salinity = FindCalc(variables, 70, 0) != nullptr || FindCalc(variables, 70, 1) != nullptr;
  if (FindPressureCalc(variables) == nullptr) return RefuseInput("Pressure data is missing", firstInputPath, firstCheck);
  if (FindTempCalc(variables, 0) == nullptr && FindTempCalc(variables, 1) == nullptr)
    return RefuseInput("Temperature data is missing", firstInputPath, firstCheck);
  if (FindCalc(variables, 12, 0) == nullptr && FindCalc(variables, 12, 1) == nullptr && !salinity)
    return RefuseInput("Either conductivity or salinity data must be present", firstInputPath, firstCheck);
  const CCTD* ctd = m_pModule->m_ConfigCTD.GetCTD();
  if (ctd == nullptr) return RefuseInput("Config CTD is missing", firstInputPath, firstCheck);

  // The facts are replaced once the tests above have passed, and before CheckDataSetup, whose
  // canTally test reads them.
  ReadDerivedInputFacts(variables, *ctd, FileName(firstInputPath), &m_Facts.derived);
  m_Facts.salinity = salinity;
  return CheckDataSetup(firstInputPath, firstCheck);
}

BOOL CBottleTallyFilePage::CheckDataSetup(const std::string& path, BOOL firstCheck) {
  CBottleTallyPsu& setup = Setup();
  // Noted before the variable check, which may fill the empty list.
  const bool fresh = setup.AverageCalcArray.IsEmpty();
  // Copies for undoing the change if the derived list is refused. Flags are padded to the list's
  // length: four variables with flags 1, 0 become 1, 0, 0, 0.
  CCalcArray oldAveraged(setup.AverageCalcArray);
  std::vector<int> oldFlags = setup.SelectArray;
  oldFlags.resize(static_cast<std::size_t>(oldAveraged.GetSize()), 0);
  setup.SelectArray = oldFlags;
  m_InitialLoad = firstCheck;
  if (!castflow::CheckVariableDataSetup<int>(*this, path, kNotAveraged, setup.AverageCalcArray, setup.SelectArray, 0))
    return FALSE;
  // A list taken fresh from the file: nothing was derived from an older one.
  if (fresh) return TRUE;

  const auto& facts = m_Facts;
  const auto canTally = [&facts](const CCalc& calc) { return castflow::bottletally_module::CanTally(calc, facts); };
  if (CheckDerivedDataSetup(*this, setup.DeriveCalcArray, canTally, FALSE)) return TRUE;
  // Refused: the averaged list goes back with the derived one.
  setup.AverageCalcArray.Swap(oldAveraged);
  setup.SelectArray.swap(oldFlags);
  if (firstCheck) {
    PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                   MB_OK | MB_ICONINFORMATION);
    ClearInputFiles();
  }
  return FALSE;
}

BOOL CBottleTallyFilePage::CheckInstrumentConfig(int reason) {
  const CCTD* ctd = m_pModule->m_ConfigCTD.GetCTD();
  // Without a configuration there is nothing to check the derived list against, so it is accepted.
  if (ctd == nullptr) return TRUE;
  const int result = CheckDerivedConfig(*this, Setup().DeriveCalcArray, *ctd, FileName(m_pModule->m_ConfigCTD.GetPath()),
                                        reason, m_AutoStart);
  RefreshDataPage();
  return result != 0 ? TRUE : FALSE;
}

void CBottleTallyFilePage::RefreshDataPage() {
  // The pointer is null until the data page's constructor registers itself, and a page not yet
  // created reads the setup when it opens.
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CBottleTallyFilePage::CanStartProcessing() {
  const CBottleTallyPsu& setup = Setup();
  // A filled averaged list is not enough: at least one entry must be selected, unless something is
  // derived.
  for (int i = 0; i < setup.AverageCalcArray.GetSize(); ++i)
    if (setup.IsSelected(i)) return TRUE;
  if (!setup.DeriveCalcArray.IsEmpty()) return TRUE;
  PageMessageBox("Averaged and/or derived variables have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr)
    sheet->SetActivePage(m_pDataPage);
  return FALSE;
}

void CBottleTallyFilePage::ChooseDerivedVariables(HWND owner) {
  DispBottleTallyCalcDlg(Setup().DeriveCalcArray, m_Facts, owner);
}
