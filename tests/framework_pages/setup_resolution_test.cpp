// Which program setup file a sheet works with when it opens: the default file created and
// announced when the .ini file names none, and the question about an unreadable file.
#include <QApplication>
#include <QPushButton>

#include "tests/framework_pages/pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

bool ClickDialogButton(QWidget* dialog, const QString& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == text) {
      button->click();
      return true;
    }
  }
  return false;
}

TEST_F(PagesTest, SheetWithoutIniEntryCreatesAndAnnouncesTheDefaultSetup) {
  const std::string expected = Path("work/PagesTest.psa");
  boxes_.Expect("Default program settup file", "A default program setup file has been created:\n\n" + expected + ".");
  RunSheet([&] {
    EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), expected);
    // The .ini file names it at once, before the sheet closes.
    EXPECT_EQ(IniValue("program setup path"), expected);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_TRUE(std::filesystem::is_regular_file(expected));
  EXPECT_EQ(module_->m_SetupPath, expected);
}

TEST_F(PagesTest, IniPathOfAMissingFileGetsTheDefaultFileInThatDirectory) {
  const std::string dir = Dir("cruise");
  WriteIniSetupPath(dir + "/gone.psa");
  boxes_.Expect("Default program settup file",
                "A default program setup file has been created:\n\n" + dir + "/PagesTest.psa.");
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  EXPECT_EQ(module_->m_SetupPath, dir + "/PagesTest.psa");
  EXPECT_EQ(IniValue("program setup path"), dir + "/PagesTest.psa");
}

TEST_F(PagesTest, UnreadableSetupAsksOverwriteOrRenameAndRenamePicksTheFirstFreeName) {
  const std::string dir = Dir("cruise");
  const std::string unreadable = home_.WriteFile("cruise/PagesTest.psa", "<Other_Root/>\n").string();
  home_.WriteFile("cruise/PagesTest_1.psa", "taken");
  WriteIniSetupPath(unreadable);
  boxes_.ExpectContaining("Program Setup File Error", " has root element Other_Root. Expected Layer_Mean.");
  bool asked = false;
  WhenModal([&](QWidget* dialog) {
    asked = true;
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Error reading program setup file");
    EXPECT_TRUE(ClickDialogButton(dialog, "Rename"));
    WhenModal([&](QWidget*) { Sheet().PressButton(IDCANCEL); });
  });
  module_->Run(FALSE, FALSE, FALSE);
  EXPECT_TRUE(asked);
  EXPECT_EQ(module_->m_SetupPath, dir + "/PagesTest_2.psa");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/PagesTest_2.psa"));
  // The file that could not be read is left as it was.
  EXPECT_EQ(ReadWholeFile(unreadable), "<Other_Root/>\n");
  EXPECT_EQ(ReadWholeFile(dir + "/PagesTest_1.psa"), "taken");
}

TEST_F(PagesTest, OverwriteWritesTheDefaultSetupOverTheUnreadableFile) {
  const std::string unreadable = home_.WriteFile("cruise/PagesTest.psa", "<Other_Root/>\n").string();
  WriteIniSetupPath(unreadable);
  boxes_.ExpectContaining("Program Setup File Error", "has root element Other_Root");
  WhenModal([&](QWidget* dialog) {
    EXPECT_TRUE(ClickDialogButton(dialog, "Overwrite"));
    WhenModal([&](QWidget*) { Sheet().PressButton(IDCANCEL); });
  });
  module_->Run(FALSE, FALSE, FALSE);
  EXPECT_EQ(module_->m_SetupPath, unreadable);
  EXPECT_NE(ReadWholeFile(unreadable).find("<Layer_Mean>"), std::string::npos);
}

TEST_F(PagesTest, SetupLoadedByAClientIsKeptAndItsInputsChecked) {
  const std::string dir = Dir("data");
  WriteCnv("data/a.cnv");
  const std::string setup = WriteSetup("data/cast.psa", dir, {"a.cnv", "missing.cnv"}, dir);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  // The missing file is refused by the header check and the list shrinks to the file that is there.
  boxes_.Expect("Input File Error", dir + "/missing.cnv could not be opened.");
  RunSheet([&] {
    EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), setup);
    EXPECT_EQ(Names(module_->Setup().InputFileArray), (std::vector<std::string>{"a.cnv"}));
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 1 selected");
    Sheet().PressButton(IDCANCEL);
  });
  // A client's setup path reaches the .ini file when the user leaves the sheet.
  EXPECT_EQ(IniValue("program setup path"), setup);
}

}  // namespace
}  // namespace castflow::test
