/*
 * Lays out the Data Setup page and moves values between its controls and the setup record that the
 * file page owns. The page keeps no settings itself: ShowFields copies from the record to the
 * controls, ReadFields copies the check box back, and the button opens the filter dialog directly
 * on the record's variables and filters.
 */
#include "modules/KernelSmooth/kernel_smooth_data_page.h"

#include "modules/KernelSmooth/filter_dlg.h"
#include "modules/KernelSmooth/kernel_smooth_file_page.h"

namespace {

constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 20;  // the box in front of a check box's text
constexpr int kButtonExtra = 12;
constexpr int kButtonHeight = 14;
constexpr const char* kExclude = "Exclude scans marked bad";
constexpr const char* kSpecify = "Specify Kernel Smooths...";

}  // namespace

CBuildDlg BuildKernelSmoothDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_SMOOTH_INTERVAL, "", 160, 10);
  // The text extent covers only the words, so room for the box itself is added.
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_SMOOTH_EXCLUDE_BAD, kExclude, t.FindExtent(kExclude) + kCheckBoxExtra,
               kCheckHeight);
  t.PosBelow(IDC_SMOOTH_EXCLUDE_BAD, IDC_SMOOTH_INTERVAL, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SPECIFY_SMOOTHS, kSpecify, t.FindExtent(kSpecify) + kButtonExtra,
               kButtonHeight);
  t.PosBelow(IDC_SPECIFY_SMOOTHS, IDC_SMOOTH_EXCLUDE_BAD, 12);
  t.SetMargins(8, 6);
  return t;
}

CKernelSmoothDataPage::CKernelSmoothDataPage(CKernelSmoothFilePage* filePage)
    : CDataSetupPage(filePage, BuildKernelSmoothDataTemplate()), m_pSmoothFilePage(filePage) {
  // Registers this page with the file page, which calls ShowFields through that pointer when the
  // input changes.
  filePage->SetDataPage(this);
}

BOOL CKernelSmoothDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CKernelSmoothDataPage::ShowFields() {
  // The file page may exist before this page has a window. Nothing is lost by returning, since
  // OnInitDialog calls ShowFields again once the controls are there.
  if (!IsCreated()) return;
  const CKernelSmoothPsu& setup = m_pSmoothFilePage->Setup();
  const bool haveInput = setup.InputFileArray.GetSize() > 0;
  SetDlgItemText(IDC_SMOOTH_INTERVAL, "Interval between scans, " + m_pSmoothFilePage->IntervalUnit() + " = " +
                                          m_pSmoothFilePage->IntervalValue());
  ShowWindow(IDC_SMOOTH_INTERVAL, haveInput ? SW_SHOW : SW_HIDE);
  EnableWindow(IDC_SPECIFY_SMOOTHS, haveInput ? TRUE : FALSE);
  CheckDlgButton(IDC_SMOOTH_EXCLUDE_BAD, setup.ExcludeMarkedBad ? BST_CHECKED : BST_UNCHECKED);
}

void CKernelSmoothDataPage::ReadFields() {
  m_pSmoothFilePage->Setup().ExcludeMarkedBad = IsDlgButtonChecked(IDC_SMOOTH_EXCLUDE_BAD) == BST_CHECKED ? 1 : 0;
}

void CKernelSmoothDataPage::OnClicked(int id) {
  if (id != IDC_SPECIFY_SMOOTHS) return;
  CKernelSmoothPsu& setup = m_pSmoothFilePage->Setup();
  // The result is not needed: the dialog edits a copy and replaces FilterParams only on OK, so
  // after Cancel the record is unchanged.
  DoFilterDlg(setup.CalcArray, setup.FilterParams, "Specify Kernel Smooths", this);
}
