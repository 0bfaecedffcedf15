#include "modules/BottleTally/bottle_tally_file_page.h"

#include <filesystem>

#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/variable_setup_check.h"
#include "modules/BottleTally/bottle_tally_data_page.h"
#include "platform/msgbox/message_box.h"
#include "platform/rigsetup/ctd.h"

using castflow::bottletally_module::CanTally;
using castflow::bottletally_module::ClearOxygenFactsWithoutSensors;
using castflow::bottletally_module::FactsOfVariables;
using castflow::bottletally_module::HasOxygenSensors;

namespace {

// How many names a message about removed variables lists.
constexpr int kNamesShown = 10;

// Columns that are never averaged: bottles fired, bottle confirm, byte count, flag,
// modulo error count, modulo byte and pump status.
constexpr int kNotAveraged[] = {8, 9, 11, 20, 41, 42, 69, -1};

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

castflow::bottletally_module::PagesBuiltHook& PagesBuilt() {
  static castflow::bottletally_module::PagesBuiltHook hook;
  return hook;
}

// The question of the inconsistent data setup, asked when the sheet's warning option is
// on; true when the removal stands.
bool AcceptRemoval(CFilePropPage& page, const std::string& list) {
  CModulePropSheet* sheet = page.GetModuleSheet();
  if (sheet != nullptr && !sheet->m_DataSetupWarning) return true;
  return page.PageMessageBox(list + "\n\nIs it OK to remove these variables from the data setup?",
                             "Data Setup Has Become Inconsistent", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Removes the variables `keep` refuses from `array` and returns their full names.
template <class Keep>
std::vector<std::string> RemoveVariables(CCalcArray& array, Keep keep) {
  std::vector<std::string> names;
  for (int i = array.GetSize() - 1; i >= 0; --i) {
    if (keep(*array.GetAt(i))) continue;
    names.insert(names.begin(), array.GetAt(i)->FullName());
    array.RemoveAt(i);
  }
  return names;
}

std::string JoinNames(const std::vector<std::string>& names, std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += (i > 0 ? ",\n" : "") + names[i];
  if (names.size() > shown) text += ",\nand other variables not shown.";
  return text;
}

}  // namespace

namespace castflow::bottletally_module {

void SetPagesBuiltHook(PagesBuiltHook hook) { PagesBuilt() = std::move(hook); }

void NotifyPagesBuilt(CBottleTallyFilePage& file, CBottleTallyDataPage& data) {
  if (PagesBuilt()) PagesBuilt()(file, data);
}

}  // namespace castflow::bottletally_module

BOOL CBottleTallyFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  if (m_pModule->m_ConfigCTD.GetInstrumentType() != 0)
    OnInputFilesChanged(Work().GetInputFilePath(0));
  else
    m_InitialLoad = FALSE;
  RefreshDataPage();
  return TRUE;
}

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
  const BOOL firstCheck = m_InitialLoad;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath) || m_Restoring) return TRUE;

  CCalcArray variables;
  if (!ReadInputVariables(firstInputPath, variables, nullptr)) return FALSE;
  castflow::bottletally_module::TallyInputFacts facts = FactsOfVariables(variables);
  if (FindPressureCalc(variables) == nullptr) return RefuseInput("Pressure data is missing", firstInputPath, firstCheck);
  if (!facts.temperature[0] && !facts.temperature[1])
    return RefuseInput("Temperature data is missing", firstInputPath, firstCheck);
  if (!facts.conductivity[0] && !facts.conductivity[1] && !facts.salinity)
    return RefuseInput("Either conductivity or salinity data must be present", firstInputPath, firstCheck);
  const CCTD* ctd = m_pModule->m_ConfigCTD.GetCTD();
  if (ctd == nullptr) return RefuseInput("Config CTD is missing", firstInputPath, firstCheck);

  if (ClearOxygenFactsWithoutSensors(facts, *ctd)) {
    const std::string text = FileName(firstInputPath) +
                             " contains data from which oxygen could be derived,\nbut a required oxygen sensor is "
                             "missing from the instrument configuration\nfile. Other variables may still be derived.";
    MessageBox(nullptr, text.c_str(), "Check Instrument Configuration", MB_OK | MB_ICONWARNING);
  }
  m_Facts = facts;
  return CheckDataSetup(firstInputPath, firstCheck);
}

BOOL CBottleTallyFilePage::CheckDataSetup(const std::string& path, BOOL firstCheck) {
  CBottleTallyPsu& setup = Setup();
  const bool fresh = setup.AverageCalcArray.IsEmpty();
  CCalcArray oldAveraged(setup.AverageCalcArray);
  std::vector<int> oldFlags = setup.SelectArray;
  oldFlags.resize(static_cast<std::size_t>(oldAveraged.GetSize()), 0);
  setup.SelectArray = oldFlags;
  m_InitialLoad = firstCheck;
  if (!castflow::CheckVariableDataSetup<int>(*this, path, kNotAveraged, setup.AverageCalcArray, setup.SelectArray, 0))
    return FALSE;
  // A list taken fresh from the file: nothing was derived from an older one.
  if (fresh) return TRUE;

  CCalcArray oldDerived(setup.DeriveCalcArray);
  const auto& facts = m_Facts;
  const std::vector<std::string> removed =
      RemoveVariables(setup.DeriveCalcArray, [&facts](const CCalc& calc) { return CanTally(calc, facts); });
  if (removed.empty()) return TRUE;
  const std::string list = "The following variables are included in the data setup,\nbut cannot be derived from the "
                           "input files:\n\n" +
                           JoinNames(removed, kNamesShown);
  if (AcceptRemoval(*this, list)) return TRUE;
  setup.DeriveCalcArray.Swap(oldDerived);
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
  if (ctd == nullptr) return TRUE;
  CBottleTallyPsu& setup = Setup();
  CCalcArray old(setup.DeriveCalcArray);
  const std::vector<std::string> removed =
      RemoveVariables(setup.DeriveCalcArray, [ctd](const CCalc& calc) { return HasOxygenSensors(calc, *ctd); });
  RefreshDataPage();
  if (removed.empty()) return TRUE;
  const std::string list = "The following variables are included in the data setup, but cannot\nbe derived using the " +
                           FileName(m_pModule->m_ConfigCTD.GetPath()) + " configuration file:\n\n" +
                           JoinNames(removed, removed.size());
  if (reason == 1) {
    // The configuration a run starts with: the removal stands; an automatic run is not held up.
    if (!m_AutoStart) PageMessageBox(list, "Data Setup Has Become Inconsistent", MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (AcceptRemoval(*this, list)) return TRUE;
  setup.DeriveCalcArray.Swap(old);
  return FALSE;
}

void CBottleTallyFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CBottleTallyFilePage::CanStartProcessing() {
  const CBottleTallyPsu& setup = Setup();
  for (int i = 0; i < setup.AverageCalcArray.GetSize(); ++i)
    if (setup.IsSelected(i)) return TRUE;
  if (!setup.DeriveCalcArray.IsEmpty()) return TRUE;
  PageMessageBox("Averaged and/or derived variables have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr)
    sheet->SetActivePage(m_pDataPage);
  return FALSE;
}

void CBottleTallyFilePage::ChooseDerivedVariables(HWND owner) {
  // The derived-variable dialog comes with the variable-tree dialog of the pages.
  (void)owner;
}
