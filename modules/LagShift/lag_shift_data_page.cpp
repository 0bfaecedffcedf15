/*
 * Builds a page with a single button and opens the advance values dialog from it. The dialog works
 * directly on the variables and advances of the setup record owned by the file page, with which
 * this page registers itself when constructed.
 */
#include "modules/LagShift/lag_shift_data_page.h"

#include "modules/LagShift/advance_values_dlg.h"
#include "modules/LagShift/lag_shift_file_page.h"

namespace {
constexpr const char* kButtonText = "Enter Advance Values...";
}

CBuildDlg BuildLagShiftDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_ENTER_ADVANCES, kButtonText, t.FindExtent(kButtonText) + 12, 14);
  t.SetMargins(8, 6);
  return t;
}

CLagShiftDataPage::CLagShiftDataPage(CLagShiftFilePage* filePage)
    : CDataSetupPage(filePage, BuildLagShiftDataTemplate()), m_pLagFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CLagShiftDataPage::OnInitDialog() {
  UpdateButton();
  return TRUE;
}

void CLagShiftDataPage::UpdateButton() {
  // The file page can ask for an update before the window exists; OnInitDialog then sets the
  // button's state.
  if (!IsCreated()) return;
  EnableWindow(IDC_ENTER_ADVANCES, m_pLagFilePage->Setup().InputFileArray.GetSize() > 0 ? TRUE : FALSE);
}

void CLagShiftDataPage::OnClicked(int id) {
  if (id != IDC_ENTER_ADVANCES) return;
  CLagShift_Psu& setup = m_pLagFilePage->Setup();
  DoAdvanceValuesDlg(setup.CalcArray, setup.AdvanceValues, "Enter Advance Values", this);
}
