#include "framework/core_ui/setup_file_dialog.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kLineUnread = 303;
constexpr int kLinePath = 304;
constexpr int kLineQuestion = 305;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

bool HasPsaExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == ".PSA";
}

}  // namespace

CSetupFileErrorDlg::CSetupFileErrorDlg(const std::string& setupPath, HWND owner)
    : CDynDlg(BuildTemplate(setupPath), owner) {}

CBuildDlg CSetupFileErrorDlg::BuildTemplate(const std::string& setupPath) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Error reading program setup file");
  const std::string lines[] = {"Unable to read program setup file", setupPath + ".", "Overwrite it or rename it?"};
  const int ids[] = {kLineUnread, kLinePath, kLineQuestion};
  // Every line as wide as the widest text, or as the two buttons side by side.
  int width = 2 * kButtonWidth + 4;
  for (const std::string& line : lines) width = std::max(width, t.FindExtent(line.c_str()));
  for (int i = 0; i < 3; ++i) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, ids[i], lines[i].c_str(), width, 8);
    if (i > 0) t.PosBelow(ids[i], ids[i - 1], 2);
  }
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_OVERWRITE, "Overwrite", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_SETUP_OVERWRITE, kLineQuestion, 10);
  // Rename is the default, so that Enter keeps the user's file.
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDC_SETUP_RENAME, "Rename", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_SETUP_RENAME, IDC_SETUP_OVERWRITE, 4);
  t.SetMargins(8, 6);
  return t;
}

namespace castflow {

int AskOverwriteOrRename(const std::string& setupPath, HWND owner) {
  if (!HasPsaExtension(setupPath)) return 0;
  CSetupFileErrorDlg dialog(setupPath, owner);
  // Anything but a click on "Overwrite" keeps the user's file.
  return dialog.DoModal() == IDC_SETUP_OVERWRITE ? 1 : 0;
}

}  // namespace castflow
