/*
 * Asks in a modal window what to do about an output file that already exists, and reports the
 * answer as the id of the button that closed it. The template is built first, with the question
 * text and a button row that depends on the number of files. The dialog then works on the caller's
 * path by reference, so a new name reaches the caller without a separate result. Installing the
 * dialog hands the same function to the overwrite handler that runs consult.
 */
#include "framework/pages/output_exists_dialog.h"

#include <algorithm>
#include <vector>

#include "framework/core/output_overwrite.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/dyn_dlg.h"
#include "platform/ui/file_dialogs.h"

namespace {

constexpr int kButtonWidth = 42;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

class COutputExistsDlg : public CDynDlg {
 public:
  COutputExistsDlg(const CBuildDlg& tmpl, HWND owner, std::string& path)
      : CDynDlg(tmpl, owner), m_Path(path) {}

 protected:
  void OnClicked(int id) override {
    if (id == IDC_OVERWRITE_NO) {
      ChooseNewName();
    } else if (id == IDC_OVERWRITE_YES || id == IDC_OVERWRITE_YES_ALL || id == IDC_OVERWRITE_SKIP) {
      EndDialog(id);
    }
  }
  void OnOK() override { EndDialog(IDC_OVERWRITE_YES); }  // Enter
  void OnCancel() override { EndDialog(IDC_OVERWRITE_CANCEL); }

 private:
  // The window closes with the No id once a name is chosen that is not an existing file.
  // Cancelling the file chooser returns to the open question with the path unchanged.
  void ChooseNewName() {
    std::string chosen = m_Path;
    if (!castflow::ui::GetSaveFileName(this, "Enter a New Output File Name", "Output File (*.cnv)|*.cnv||", chosen,
                                       "cnv", false))
      return;
    m_Path = chosen;
    // The new name exists too, so the question is asked again for it. The caller's path already
    // holds that name, and Yes now means overwriting this file.
    if (IsFile(chosen)) {
      SetDlgItemText(IDC_OVERWRITE_TEXT, castflow::OutputOverwriteQuestion(chosen));
      return;
    }
    EndDialog(IDC_OVERWRITE_NO);
  }

  std::string& m_Path;
};

CBuildDlg BuildTemplate(const std::string& path, int fileCount) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Output File Already Exists");
  const std::string question = castflow::OutputOverwriteQuestion(path);
  std::vector<std::pair<int, const char*>> buttons = {{IDC_OVERWRITE_YES, "&Yes"}};
  if (fileCount >= 2) buttons.push_back({IDC_OVERWRITE_YES_ALL, "Yes to &All"});
  buttons.push_back({IDC_OVERWRITE_NO, "&No"});
  if (fileCount >= 2) buttons.push_back({IDC_OVERWRITE_SKIP, "&Skip"});
  buttons.push_back({IDC_OVERWRITE_CANCEL, "&Cancel"});
  // The last button has no gap after it: three buttons take 3 * 46 - 4 = 134 units, five take 226.
  const int row = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int text_width = t.FindExtent(question.c_str()) + 4;
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_OVERWRITE_TEXT, question.c_str(), std::max(text_width, row),
               10);
  int previous = 0;
  for (const auto& [id, text] : buttons) {
    t.SetControl(id == IDC_OVERWRITE_YES ? STYLE_DEFPUSHBUTTON : STYLE_PUSHBUTTON, CLASS_BUTTON, id, text,
                 kButtonWidth, kButtonHeight);
    // Only the first button is placed against the text. The others follow their left neighbour, so
    // the centring move must come before they are placed.
    if (previous == 0) {
      t.PosBelow(id, IDC_OVERWRITE_TEXT, 8);
      // A text wider than the row puts the row in its middle.
      if (text_width > row) t.Move(id, (text_width - row) / 2, 0);
    } else {
      t.PosRight(id, previous, kButtonGap);
    }
    previous = id;
  }
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

namespace castflow {

int RunOutputExistsDialog(std::string& path, HWND owner, int fileCount) {
  COutputExistsDlg dialog(BuildTemplate(path, fileCount), owner, path);
  return dialog.DoModal();
}

void InstallOutputExistsDialog() { SetOutputOverwriteHandler(&RunOutputExistsDialog); }

}  // namespace castflow
