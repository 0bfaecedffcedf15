/*
 * Keeps the setup's variables and select flags in step with the first input file, and holds back a
 * run in which nothing is selected. Opening the page makes the same check as a change of input
 * files.
 */
#include "modules/SpikeTrim/spike_trim_file_page.h"

#include "framework/pages/variable_setup_check.h"
#include "modules/SpikeTrim/spike_trim_data_page.h"

namespace castflow::spiketrim_module {

const int kExcludedCalcIds[] = {8, 9, 11, 20, 41, 42, 69, 72, 73, 84, 85, -1};

}  // namespace castflow::spiketrim_module

BOOL CSpikeTrimFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(FirstInputPathToDo(Work().GetInputFilePath(0)));
  // Comes after the check, which may have changed the setup that the data page shows.
  RefreshDataPage();
  return TRUE;
}

BOOL CSpikeTrimFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  CSpikeTrimPsu& setup = Setup();
  // New variables come in selected.
  return castflow::CheckVariableDataSetup(*this, firstInputPath, castflow::spiketrim_module::kExcludedCalcIds,
                                          setup.CalcArray, setup.SelectArray, 1);
}

void CSpikeTrimFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CSpikeTrimFilePage::CanStartProcessing() {
  if (Setup().HasSelection()) return TRUE;
  m_AutoStart = FALSE;
  PageMessageBox("Spike trim variables have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  // The select button is clicked for the user, but only if the turn to its page succeeded.
  if (TurnToDataPage()) m_pDataPage->PostClick(IDC_SPIKE_SELECT_VARIABLES);
  return FALSE;
}
