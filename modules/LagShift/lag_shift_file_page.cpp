/*
 * Checks the setup's variables and advances against each new first input file and holds back a run
 * that has no advance to apply. The check runs once when the page opens and again whenever the
 * base class reports a changed first file.
 */
#include "modules/LagShift/lag_shift_file_page.h"

#include "framework/pages/variable_setup_check.h"
#include "modules/LagShift/lag_shift_data_page.h"

namespace castflow::lagshift_module {

const int kExcludedCalcIds[] = {8, 9, 11, 20, 41, 42, 69, 72, 73, 84, 85, 17, 64, 65, 67, -1};

}  // namespace castflow::lagshift_module

BOOL CLagShiftFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(FirstInputPathToDo(Work().GetInputFilePath(0)));
  return TRUE;
}

BOOL CLagShiftFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  CLagShift_Psu& setup = Setup();
  return castflow::CheckVariableDataSetup(*this, firstInputPath, castflow::lagshift_module::kExcludedCalcIds,
                                          setup.CalcArray, setup.AdvanceValues, 0.0);
}

void CLagShiftFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->UpdateButton();
}

BOOL CLagShiftFilePage::CanStartProcessing() {
  if (Setup().HasAdvance()) return TRUE;
  m_AutoStart = FALSE;
  PageMessageBox("Advance values have not been entered.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  // Posts a click on the data page's button, which opens the advance values dialog, but only if
  // that page could be shown.
  if (TurnToDataPage()) m_pDataPage->PostClick(IDC_ENTER_ADVANCES);
  return FALSE;
}
