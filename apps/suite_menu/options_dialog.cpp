/*
 * Lays out the options dialog and moves a RunOptions into its controls and back. The dialog holds
 * the caller's object by reference, so that object must outlive it. The fields are written only in
 * OnOK; closing by Cancel leaves them as they were.
 */
#include "apps/suite_menu/options_dialog.h"

namespace castflow::menu {
namespace {

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;

}  // namespace

CBuildDlg BuildOptionsTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Command Line Options");
  // Widths come from the text itself: 4 units are added for the label, 16 for each check box to
  // leave room for the box.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OPTIONS_LABEL, "Options", t.FindExtent("Options") + 4, 12);
  t.SetControl(STYLE_EDIT | WS_TABSTOP, CLASS_EDIT, IDC_OPTIONS_TEXT, "", 200, 12);
  t.PosRight(IDC_OPTIONS_TEXT, IDC_OPTIONS_LABEL, 4);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_AUTO_START, "Auto start", t.FindExtent("Auto start") + 16, 10);
  t.PosBelow(IDC_AUTO_START, IDC_OPTIONS_LABEL, 12);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_RUN_MINIMIZED, "Run minimized", t.FindExtent("Run minimized") + 16, 10);
  t.PosBelow(IDC_RUN_MINIMIZED, IDC_AUTO_START, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosBelow(IDCANCEL, IDC_RUN_MINIMIZED, 8);
  // Cancel gets its final place before OK is added, because OK is positioned from it.
  t.AlignX(IDCANCEL, IDC_OPTIONS_TEXT);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}

CCommandLineOptionsDlg::CCommandLineOptionsDlg(RunOptions& options, HWND owner)
    : CDynDlg(BuildOptionsTemplate(), owner), options_(options) {}

BOOL CCommandLineOptionsDlg::OnInitDialog() {
  SetDlgItemText(IDC_OPTIONS_TEXT, options_.text);
  CheckDlgButton(IDC_AUTO_START, options_.auto_start);
  CheckDlgButton(IDC_RUN_MINIMIZED, options_.minimized);
  // Comes after the check marks are set, since it reads Auto start back from the control.
  ShowMinimizedChoice();
  return TRUE;
}

void CCommandLineOptionsDlg::OnClicked(int id) {
  if (id == IDC_AUTO_START) ShowMinimizedChoice();
}

void CCommandLineOptionsDlg::ShowMinimizedChoice() {
  ShowWindow(IDC_RUN_MINIMIZED, IsDlgButtonChecked(IDC_AUTO_START) ? SW_SHOW : SW_HIDE);
}

void CCommandLineOptionsDlg::OnOK() {
  // The leading blank lets an option at the very start of the text be found.
  options_.text = " " + GetDlgItemText(IDC_OPTIONS_TEXT);
  options_.auto_start = IsDlgButtonChecked(IDC_AUTO_START);
  // The box is read even while hidden, so minimized can be 1 with auto_start 0; RunModule tells
  // the module to run minimized only when both are set.
  options_.minimized = IsDlgButtonChecked(IDC_RUN_MINIMIZED);
  EndDialog(IDOK);
}

}  // namespace castflow::menu
