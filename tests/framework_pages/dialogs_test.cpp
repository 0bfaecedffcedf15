// The framework's small dialogs: About box, folder browser, the output-exists question.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "framework/core/output_overwrite.h"
#include "framework/pages/about_box.h"
#include "framework/pages/folder_browser.h"
#include "framework/core_ui/output_exists_dialog.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Gathers the text of the labels at any depth, since findChildren searches recursively. The order
// is whatever the widget tree gives, so the tests look a text up with Contains instead of by
// position.
std::vector<std::string> Texts(QWidget* dialog) {
  std::vector<std::string> texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
  return texts;
}

// Returns the button texts from left to right. findChildren follows the order of creation, not the
// layout, so each text is paired with its x and sorted. The x is relative to the button's parent,
// so the order holds for buttons that share one.
std::vector<std::string> Buttons(QWidget* dialog) {
  std::vector<std::pair<int, std::string>> buttons;
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    buttons.push_back({button->x(), button->text().toStdString()});
  std::sort(buttons.begin(), buttons.end());
  std::vector<std::string> texts;
  for (const auto& [x, text] : buttons) texts.push_back(text);
  return texts;
}

// Matches the whole text, including the '&' that marks the shortcut key: "&Yes" is found, "Yes" is
// not. The callers click the result without a null check, so the text they pass must exist in the
// dialog.
QPushButton* Button(QWidget* dialog, const std::string& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text().toStdString() == text) return button;
  return nullptr;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(AboutBoxTest, ProductLineWithAndWithoutVersion) {
  EnsureTestApplication();
  struct Case {
    const char* version;
    const char* product;
  };
  // With an empty version the separator goes too: the label must be exactly "Layer Mean", not
  // "Layer Mean, ".
  for (const Case& c : {Case{"Version 1.0", "Layer Mean, Version 1.0"}, Case{"", "Layer Mean"}}) {
    std::vector<std::string> texts;
    std::string title;
    // The handler is set up before ShowAboutBox because that call blocks while the box is open. It
    // copies title and texts out, so the checks can run after the box has closed, and its click on
    // OK is what lets the call return.
    WhenModal([&](QWidget* dialog) {
      texts = Texts(dialog);
      title = dialog->windowTitle().toStdString();
      Button(dialog, "OK")->click();
    });
    ShowAboutBox(131, "Layer Mean", c.version, 2026);
    EXPECT_EQ(title, "Layer Mean");
    EXPECT_TRUE(Contains(texts, c.product)) << c.product;
    // The year is looked for inside the labels, so the wording around it can change without
    // breaking the test.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("2026") != std::string::npos; }));
  }
}

TEST(FolderBrowserTest, CancelLeavesTheInitialFolderAndAChoiceReplacesIt) {
  EnsureTestApplication();
  FileDialogScript dialogs;
  // The answers are used in this order: the first call is cancelled, the second gets /tmp/chosen.
  dialogs.Cancel("Select Output Directory").Choose("Select Output Directory", "/tmp/chosen");
  g_BrowseInitialFolder = "/data/cruise";
  EXPECT_FALSE(BrowseForFolder(nullptr, "Select Output Directory"));
  // Even a cancelled call sets the chosen folder, to the initial one; only the return value tells
  // a cancel from a choice.
  EXPECT_EQ(g_BrowseChosenFolder, "/data/cruise");
  EXPECT_TRUE(BrowseForFolder(nullptr, "Select Output Directory"));
  EXPECT_EQ(g_BrowseChosenFolder, "/tmp/chosen");
  ASSERT_EQ(dialogs.Requests().size(), 2u);
  EXPECT_EQ(dialogs.Requests()[0].initial_path, "/data/cruise");
}

TEST(OutputExistsDialogTest, ButtonsFollowTheFileCount) {
  EnsureTestApplication();
  struct Case {
    int fileCount;
    std::vector<std::string> buttons;
    const char* press;
    int result;
  };
  // One file gets three buttons; two or more also get "Yes to &All" and "&Skip", which make sense
  // only when further files follow.
  const Case cases[] = {
      {1, {"&Yes", "&No", "&Cancel"}, "&Yes", IDC_OVERWRITE_YES},
      {2, {"&Yes", "Yes to &All", "&No", "&Skip", "&Cancel"}, "Yes to &All", IDC_OVERWRITE_YES_ALL},
      {3, {"&Yes", "Yes to &All", "&No", "&Skip", "&Cancel"}, "&Skip", IDC_OVERWRITE_SKIP},
      {3, {"&Yes", "Yes to &All", "&No", "&Skip", "&Cancel"}, "&Cancel", IDC_OVERWRITE_CANCEL},
  };
  for (const Case& c : cases) {
    std::string path = "/data/out/cast01.cnv";
    std::vector<std::string> buttons, texts;
    WhenModal([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Output File Already Exists");
      buttons = Buttons(dialog);
      texts = Texts(dialog);
      Button(dialog, c.press)->click();
    });
    EXPECT_EQ(COutputExistsDlg(path, nullptr, c.fileCount).DoModal(), c.result);
    EXPECT_EQ(buttons, c.buttons);
    // The question names the file without its folder: /data/out/cast01.cnv is asked about as
    // cast01.cnv.
    EXPECT_TRUE(Contains(texts, "Is it OK to overwrite cast01.cnv?"));
  }
}

TEST(OutputExistsDialogTest, NoAsksForANewNameAndAsksAgainWhenThatExistsToo) {
  EnsureTestApplication();
  TempHome home;
  const std::string taken = home.WriteFile("taken.cnv", "x").string();
  // Only the path is built and no file is written, so this name is free, while taken.cnv exists on
  // disk.
  const std::string fresh = (home.root() / "fresh.cnv").string();
  FileDialogScript dialogs;
  dialogs.Choose("Enter a New Output File Name", taken).Choose("Enter a New Output File Name", fresh);
  std::string path = home.WriteFile("cast01.cnv", "x").string();
  std::string textAfterFirst;
  WhenModal([&](QWidget* dialog) {
    // This click runs the first scripted file dialog, which answers with taken.cnv. That file
    // exists, so the dialog stays open with a new question, and the second click takes fresh.cnv
    // and ends it.
    Button(dialog, "&No")->click();
    const std::vector<std::string> texts = Texts(dialog);
    textAfterFirst = Contains(texts, "Is it OK to overwrite taken.cnv?") ? "asked again" : "";
    Button(dialog, "&No")->click();
  });
  EXPECT_EQ(COutputExistsDlg(path, nullptr, 1).DoModal(), IDC_OVERWRITE_NO);
  EXPECT_EQ(textAfterFirst, "asked again");
  // The dialog writes the new name back into the caller's string, so the caller goes on with path
  // after IDC_OVERWRITE_NO.
  EXPECT_EQ(path, fresh);
}

}  // namespace
}  // namespace castflow::test
