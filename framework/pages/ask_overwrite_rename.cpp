/*
 * Asks whether an unreadable setup file is to be overwritten or kept, and turns the answer into 1
 * or 0. The template is built from the path, the dialog runs modally, and every way out except a
 * click on "Overwrite" gives 0.
 */
#include "framework/pages/ask_overwrite_rename.h"

#include <algorithm>

#include "platform/ui/dyn_dlg.h"

namespace {

constexpr int IDC_LINE_UNABLE = 303;
constexpr int IDC_LINE_PATH = 304;
constexpr int IDC_LINE_QUESTION = 305;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;

class CSetupErrorDlg : public CDynDlg {
 public:
  using CDynDlg::CDynDlg;

 protected:
  // Ends with the answer itself, not with the button's id; clicks on other controls leave the
  // dialog open.
  void OnClicked(int id) override {
    if (id == IDC_SETUP_ERROR_OVERWRITE) EndDialog(1);
    if (id == IDC_SETUP_ERROR_RENAME) EndDialog(0);
  }
  void OnOK() override { EndDialog(0); }
  void OnCancel() override { EndDialog(0); }
};

CBuildDlg BuildTemplate(const std::string& path) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Error reading program setup file");
  const std::string lines[] = {"Unable to read program setup file", path + ".", "Overwrite it or rename it?"};
  int width = 2 * kButtonWidth + 6;
  for (const std::string& line : lines) width = std::max(width, t.FindExtent(line.c_str()) + 4);
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_LINE_UNABLE, lines[0].c_str(), width, 10);
  // A path may contain "&", which must appear as it is.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_LINE_PATH, lines[1].c_str(), width, 10);
  t.PosBelow(IDC_LINE_PATH, IDC_LINE_UNABLE, 2);
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_LINE_QUESTION, lines[2].c_str(), width, 10);
  t.PosBelow(IDC_LINE_QUESTION, IDC_LINE_PATH, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_ERROR_OVERWRITE, "Overwrite", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_SETUP_ERROR_OVERWRITE, IDC_LINE_QUESTION, 8);
  // As the default button, "Rename" is what the Enter key chooses, so the file is kept.
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDC_SETUP_ERROR_RENAME, "Rename", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_SETUP_ERROR_RENAME, IDC_SETUP_ERROR_OVERWRITE, 6);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

namespace castflow {

int AskOverwriteOrRenameDialog(const std::string& path, HWND owner) {
  CSetupErrorDlg dialog(BuildTemplate(path), owner);
  // Any result other than 1, such as a dialog that could not be shown, counts as "Rename".
  return dialog.DoModal() == 1 ? 1 : 0;
}

}  // namespace castflow
