// The windows of the framework: the output overwrite question with its five buttons and
// its own save box, and the question about an unreadable program setup file.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <atomic>
#include <thread>

#include "framework/core_ui/output_exists_dialog.h"
#include "framework/core_ui/setup_file_dialog.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace {

// Compares the whole label, so a mnemonic's ampersand must be given too, as in "&Skip". It returns
// right after the click, because the click can end the dialog that owns these buttons.
void ClickButtonText(QWidget* window, const QString& text) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString();
}

}  // namespace

TEST(OutputExistsDialog, ButtonsFollowTheNumberOfFiles) {
  castflow::test::EnsureTestApplication();
  const CBuildDlg many = COutputExistsDlg::BuildTemplate("/out/a.cnv", 3);
  const int ids[] = {IDC_OVERWRITE_YES, IDC_OVERWRITE_YES_ALL, IDC_OVERWRITE_NO, IDC_OVERWRITE_SKIP,
                     IDC_OVERWRITE_CANCEL};
  // Each button is compared with the one before it, so the ids array spells out the expected order
  // from left to right.
  for (int i = 1; i < 5; ++i) {  // one row, in this order
    EXPECT_EQ(many.GetY(ids[i]), many.GetY(ids[0]));
    EXPECT_GT(many.GetX(ids[i]), many.GetX(ids[i - 1]));
  }
  EXPECT_GT(many.GetY(IDC_OVERWRITE_YES), many.GetBottom(IDC_OVERWRITE_TEXT));
  // The question names the file without its directory.
  EXPECT_EQ(many.Find(IDC_OVERWRITE_TEXT)->text, "Is it OK to overwrite a.cnv?");

  const CBuildDlg one = COutputExistsDlg::BuildTemplate("/out/a.cnv", 1);
  // With a single file there is no further one that "Yes to All" or "Skip" could apply to, so both
  // are left out while No stays.
  EXPECT_FALSE(one.HasControl(IDC_OVERWRITE_YES_ALL));
  EXPECT_FALSE(one.HasControl(IDC_OVERWRITE_SKIP));
  EXPECT_TRUE(one.HasControl(IDC_OVERWRITE_NO));

  // A text wider than the buttons: the row sits in its middle.
  const CBuildDlg wide = COutputExistsDlg::BuildTemplate("/out/" + std::string(120, 'w') + ".cnv", 1);
  const int left = wide.GetX(IDC_OVERWRITE_YES) - wide.GetX(IDC_OVERWRITE_TEXT);
  const int right = wide.GetRight(IDC_OVERWRITE_TEXT) - wide.GetRight(IDC_OVERWRITE_CANCEL);
  EXPECT_GT(left, 0);
  // An odd number of spare units cannot be split evenly: 101 would give 50 on one side and 51 on
  // the other, hence the tolerance of 1.
  EXPECT_NEAR(left, right, 1);
}

TEST(OutputExistsDialog, NoAsksForANewNameUntilItIsFree) {
  castflow::test::EnsureTestApplication();
  castflow::test::TempHome home;
  const std::string taken = home.WriteFile("out/taken.cnv", "x").string();
  const std::string fresh = (home.root() / "out" / "fresh.cnv").string();
  std::string path = home.WriteFile("out/a.cnv", "x").string();
  castflow::test::FileDialogScript dialogs;
  dialogs.Choose("Enter a New Output File Name", taken).Choose("Enter a New Output File Name", fresh);
  // The dialog writes the chosen name back into path, so the string has to outlive it.
  COutputExistsDlg dialog(path, nullptr, 2);
  // The action is registered before DoModal, which does not return until the dialog has ended.
  castflow::test::WhenModal([&](QWidget*) {
    // The first No picks taken.cnv, which exists on disk, so the question comes back with that
    // name. The second picks fresh.cnv, which was not created, and this ends the dialog.
    dialog.ClickButton(IDC_OVERWRITE_NO);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_OVERWRITE_TEXT), "Is it OK to overwrite taken.cnv?");
    dialog.ClickButton(IDC_OVERWRITE_NO);
  });
  // The result is still the No button. The caller learns the new name from path, not from the
  // return value.
  EXPECT_EQ(dialog.DoModal(), IDC_OVERWRITE_NO);
  EXPECT_EQ(path, fresh);
  // The first name box starts at the file originally asked about.
  EXPECT_EQ(dialogs.Requests().front().initial_path, home.root() / "out" / "a.cnv");
}

TEST(OutputExistsDialog, TheNewNameKeepsTheKindOfFile) {
  castflow::test::EnsureTestApplication();
  castflow::test::TempHome home;
  for (const char* name : {"a.cnv", "a.ros"}) {
    std::string path = home.WriteFile(std::string("out/") + name, "x").string();
    castflow::test::FileDialogScript dialogs;
    dialogs.Cancel("Enter a New Output File Name");
    COutputExistsDlg dialog(path, nullptr, 1);
    castflow::test::WhenModal([&](QWidget*) {
      dialog.ClickButton(IDC_OVERWRITE_NO);  // the name box is cancelled: the question stays
      dialog.ClickButton(IDC_OVERWRITE_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDC_OVERWRITE_CANCEL);
    const std::vector<castflow::ui::FileDialogRequest> requests = dialogs.Requests();
    // These size checks are fatal ones, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests.front().filters.size(), 1u);
    // The expected filter comes from the file's own extension: "a.cnv" gives "*.cnv" and "a.ros"
    // gives "*.ros".
    const std::string pattern = std::string("*") + std::filesystem::path(name).extension().string();
    EXPECT_EQ(requests.front().filters.front().patterns, std::vector<std::string>{pattern}) << name;
  }
}

TEST(OutputExistsDialog, TheWorkersQuestionIsAnsweredOnTheWindowThread) {
  castflow::test::EnsureTestApplication();
  // Installs the process-wide handler through which ShowOutputOverwriteDialog brings a worker's
  // question to this thread. The last line of the test removes it, so later tests do not inherit
  // it.
  castflow::InstallOutputExistsDialog();
  struct Case {
    const char* button;
    int result;
  };
  for (const Case& c : {Case{"Yes to &All", IDC_OVERWRITE_YES_ALL}, Case{"&Skip", IDC_OVERWRITE_SKIP},
                        Case{"&Cancel", IDC_OVERWRITE_CANCEL}, Case{"&Yes", IDC_OVERWRITE_YES}}) {
    // -1 means that no answer has come yet. The value is atomic because the worker writes it while
    // this thread polls it.
    std::atomic<int> answer{-1};
    castflow::test::WhenModal([&](QWidget* window) { ClickButtonText(window, c.button); });
    std::thread worker([&] {
      std::string path = "/out/a.cnv";
      // The file count of 3 matters here, because the buttons for all files and for skipping do
      // not exist with a count of 1.
      answer = castflow::ShowOutputOverwriteDialog(path, nullptr, 3);
    });
    // This thread has to process events while the worker waits, since the dialog runs on it.
    // Joining the worker first would leave the question unanswered and both threads stuck.
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return answer != -1; }));
    worker.join();
    EXPECT_EQ(answer, c.result) << c.button;
  }
  std::atomic<int> answer{-1};
  // QDialog handles the Escape key by calling reject(), so this stands for closing the box without
  // a button, and the worker must then get the Cancel result.
  castflow::test::WhenModal([&](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  std::thread worker([&] {
    std::string path = "/out/a.cnv";
    answer = castflow::ShowOutputOverwriteDialog(path, nullptr, 1);
  });
  EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return answer != -1; }));
  worker.join();
  EXPECT_EQ(answer, IDC_OVERWRITE_CANCEL);  // Escape
  castflow::SetOutputOverwriteHandler({});
}

TEST(SetupFileErrorDialog, OverwriteOrRename) {
  castflow::test::EnsureTestApplication();
  // No modal action is registered for this call, so a dialog appearing here would find nobody to
  // answer it.
  EXPECT_EQ(castflow::AskOverwriteOrRename("/setups/old.psu", nullptr), 0);  // no dialog for other files

  castflow::test::WhenModal([](QWidget* window) { ClickButtonText(window, "Overwrite"); });
  // The upper-case extension shows that the check for a .psa file ignores letter case.
  EXPECT_EQ(castflow::AskOverwriteOrRename("/setups/LagShift.PSA", nullptr), 1);
  castflow::test::WhenModal([](QWidget* window) { ClickButtonText(window, "Rename"); });
  EXPECT_EQ(castflow::AskOverwriteOrRename("/setups/LagShift.psa", nullptr), 0);
  castflow::test::WhenModal([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  // Closing the box gives 0, the same as Rename, so 1 needs an explicit press of Overwrite.
  EXPECT_EQ(castflow::AskOverwriteOrRename("/setups/LagShift.psa", nullptr), 0);

  const CBuildDlg t = CSetupFileErrorDlg::BuildTemplate("/a/rather/long/path/to/the/setups/LagShift.psa");
  EXPECT_EQ(t.Caption(), "Error reading program setup file");
  // The path ends the dialog's sentence, so the control's text has a full stop added to it.
  EXPECT_EQ(t.Find(304)->text, "/a/rather/long/path/to/the/setups/LagShift.psa.");
  EXPECT_EQ(t.GetWidth(303), t.GetWidth(304));
  EXPECT_EQ(t.GetWidth(305), t.GetWidth(304));
}
