/*
 * Shows one button, which opens the variable dialog on the setup's list with the facts the file
 * page gathered from the first input file.
 */
#include "modules/Derive/derive_data_page.h"

#include "modules/Derive/derive_calc_dlg.h"
#include "modules/Derive/derive_file_page.h"

CBuildDlg BuildDeriveDataTemplate() {
  CBuildDlg t(1024, 512);
  t.SetDlg(STYLE_PAGE, "Data Setup");
  const char* const text = "Select Derived Variables...";
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_DERIVE_SELECT_VARIABLES, text, t.FindExtent(text) + 12, 14);
  t.SetMargins(8, 6);
  return t;
}

CDeriveDataPage::CDeriveDataPage(CDeriveFilePage* filePage)
    : CDataSetupPage(filePage, BuildDeriveDataTemplate()), m_pDeriveFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CDeriveDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CDeriveDataPage::ShowFields() {
  if (!IsCreated()) return;
  // The facts describe an input file, so without one there is nothing to choose from.
  EnableWindow(IDC_DERIVE_SELECT_VARIABLES, m_pDeriveFilePage->Setup().InputFileArray.GetSize() > 0 ? TRUE : FALSE);
}

void CDeriveDataPage::OnClicked(int id) {
  if (id != IDC_DERIVE_SELECT_VARIABLES) return;
  // The dialog works on the setup's own list, so its return value is not needed here.
  DispDeriveCalcDlg(m_pDeriveFilePage->Setup().CalcArray, m_pDeriveFilePage->Facts(), this);
}
