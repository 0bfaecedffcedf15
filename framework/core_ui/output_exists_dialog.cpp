/*
 * Builds and runs the question shown before an output file is overwritten. The template is laid
 * out from the path and the number of files, and the id of the button that closes the dialog is
 * the answer handed back to the worker. The dialog works on the caller's own path string, so a
 * newly chosen name reaches the caller without a further step. InstallOutputExistsDialog has to be
 * called before the worker can ask this way.
 */
#include "framework/core_ui/output_exists_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/ui/file_dialogs.h"

namespace {

constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

}  // namespace

COutputExistsDlg::COutputExistsDlg(std::string& path, HWND owner, int fileCount)
    : CDynDlg(BuildTemplate(path, fileCount), owner), m_Path(path) {}

// Static because the constructor needs the template for its base class, before the object's own
// members exist. Each control is added before it is placed relative to the one before it.
CBuildDlg COutputExistsDlg::BuildTemplate(const std::string& path, int fileCount) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Output File Already Exists");
  const std::string question = castflow::OutputOverwriteQuestion(path);
  const int textWidth = t.FindExtent(question.c_str());
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OVERWRITE_TEXT, question.c_str(), textWidth, 8);

  struct Button {
    int id;
    const char* text;
  };
  // The order of this list is the order of the buttons from left to right.
  std::vector<Button> buttons = {{IDC_OVERWRITE_YES, "&Yes"}};
  if (fileCount >= 2) buttons.push_back({IDC_OVERWRITE_YES_ALL, "Yes to &All"});
  buttons.push_back({IDC_OVERWRITE_NO, "&No"});
  if (fileCount >= 2) buttons.push_back({IDC_OVERWRITE_SKIP, "&Skip"});
  buttons.push_back({IDC_OVERWRITE_CANCEL, "&Cancel"});

  int previous = IDC_OVERWRITE_TEXT;
  for (const Button& button : buttons) {
    const DWORD style = button.id == IDC_OVERWRITE_YES ? STYLE_DEFPUSHBUTTON
                                                       : STYLE_PUSHBUTTON;
    t.SetControl(style, CLASS_BUTTON, button.id, button.text, kButtonWidth, kButtonHeight);
    if (previous == IDC_OVERWRITE_TEXT) {
      t.PosBelow(button.id, previous, 10);
    } else {
      t.PosRight(button.id, previous, 4);
    }
    previous = button.id;
  }
  // A text wider than the row of buttons: the row moves to its middle.
  const int rowWidth = t.GetRight(previous) - t.GetX(buttons.front().id);
  if (textWidth > rowWidth) {
    // With all five buttons the row is 5 * 50 + 4 * 4 = 266 wide; under a text of 300 each button
    // moves right by 17.
    const int shift = (textWidth - rowWidth) / 2;
    for (const Button& button : buttons) t.Move(button.id, shift, 0);
  }
  t.SetMargins(8, 6);
  return t;
}

BOOL COutputExistsDlg::OnInitDialog() {
  SetFocus(IDC_OVERWRITE_YES);
  return TRUE;
}

// Any button but "No" closes the dialog with its own id. "No" closes it only once a name is chosen
// that does not exist yet; if the file dialog is cancelled, the question stays open with the old
// path.
void COutputExistsDlg::OnClicked(int id) {
  if (id != IDC_OVERWRITE_NO) {
    EndDialog(id);
    return;
  }
  std::string chosen = m_Path;
  // The new name keeps the kind of the file asked about (.cnv, or the .ros of a conversion).
  std::string extension = std::filesystem::path(m_Path).extension().string();
  // extension() includes the dot, so fewer than two characters means no extension or a bare dot.
  // For "a.ros" the filter becomes "Output File (*.ros)|*.ros||".
  if (extension.size() < 2) extension = ".cnv";
  const std::string pattern = "*" + extension;
  const std::string filter = "Output File (" + pattern + ")|" + pattern + "||";
  if (!castflow::ui::GetSaveFileName(GetSafeHwnd(), "Enter a New Output File Name", filter, chosen, "", false))
    return;
  // Stored before the check below, so a later "Yes" applies to the name the question then shows.
  m_Path = chosen;
  std::error_code error;
  if (std::filesystem::exists(m_Path, error)) {
    // That one exists too: ask about it instead.
    SetDlgItemText(IDC_OVERWRITE_TEXT, castflow::OutputOverwriteQuestion(m_Path));
    return;
  }
  EndDialog(IDC_OVERWRITE_NO);
}

namespace castflow {

void InstallOutputExistsDialog() {
  SetOutputOverwriteHandler([](std::string& path, HWND owner, int fileCount) {
    COutputExistsDlg dialog(path, owner, fileCount);
    return dialog.DoModal();
  });
}

}  // namespace castflow
