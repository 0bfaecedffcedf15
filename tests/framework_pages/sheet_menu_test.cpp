// The module sheet: its .ini options, the menu items of each build, the button row, the
// menus while processing, and the sheet's own start-up failure.
#include <QIcon>
#include <QWidget>

#include "framework/pages/module_icons.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "platform/window/engine_messages.h"
#include "tests/framework_pages/pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Writes into the section named after the module. The calls must come before the sheet opens,
// because the options are read from the .ini file at that point.
void WriteOption(const char* key, const char* value) {
  WritePrivateProfileString("Layer Mean", key, value, kSuiteIniName);
}

TEST_F(PagesTest, IniOptionsAreOnOnlyWhenExactlyYesAndAreWrittenBack) {
  const std::string dir = Dir("cast");
  const std::string setup = WriteSetup("cast/cast.psa", dir, {}, dir);
  WriteIniSetupPath(setup);
  // The three values cover a plain no, a yes in the wrong case and an exact yes.
  WriteOption("confirm .PSU changes", "no");
  WriteOption("overwrite output warning", "YES");
  WriteOption("inconsistent data setup warning", "yes");
  RunSheet([&] {
    EXPECT_FALSE(Sheet().m_ConfirmSetupChange);
    EXPECT_FALSE(Sheet().m_OverwriteWarning) << "\"YES\" is not \"yes\"";
    EXPECT_TRUE(Sheet().m_DataSetupWarning);
    castflow::ui::MenuBar& menu = Sheet().GetMenuBar();
    EXPECT_FALSE(menu.IsItemChecked(ID_OPTION_CONFIRM_SETUP));
    EXPECT_TRUE(menu.IsItemChecked(ID_OPTION_DATA_SETUP_WARNING));
    // Without the question, leaving saves, and the Exit texts say so.
    EXPECT_EQ(Sheet().GetDlgItemText(IDOK), "Save && Exit");
    EXPECT_EQ(menu.GetItemText(ID_FILE_EXIT), "Save && E&xit");
    // Turning the question on changes the button and the menu text at once, while the sheet stays
    // open.
    menu.Trigger(ID_OPTION_CONFIRM_SETUP);
    EXPECT_EQ(Sheet().GetDlgItemText(IDOK), "Exit");
    EXPECT_EQ(menu.GetItemText(ID_FILE_EXIT), "E&xit");
    // This option goes from on to off. The overwrite option is left alone, yet its \"YES\" was
    // read as off and so comes back from the sheet as \"no\".
    menu.Trigger(ID_OPTION_DATA_SETUP_WARNING);
    menu.Trigger(ID_FILE_EXIT);
  });
  EXPECT_EQ(IniValue("confirm .PSU changes"), "yes");
  EXPECT_EQ(IniValue("overwrite output warning"), "no");
  EXPECT_EQ(IniValue("inconsistent data setup warning"), "no");
  EXPECT_EQ(IniValue("program setup path"), setup);
}

// Needs no module or setup file: the sheets are built and inspected but not run. The application
// object must come first, since Qt widgets cannot be created without one.
TEST(SheetOptionsTest, EachBuildOffersItsOwnOptions) {
  EnsureTestApplication();
  struct Case {
    castflow::SheetOptions options;
    bool overwrite;
    bool dataSetup;
  };
  // The overwrite warning is missing from the split build alone, and the data setup warning is
  // present in the first build alone.
  const Case cases[] = {
      {castflow::SheetOptions::kWithDataSetupWarning, true, true},
      {castflow::SheetOptions::kWithoutDataSetupWarning, true, false},
      {castflow::SheetOptions::kSplit, false, false},
  };
  for (const Case& c : cases) {
    CModulePropSheet sheet("Layer Mean", c.options);
    castflow::ui::MenuBar& menu = sheet.GetMenuBar();
    EXPECT_TRUE(menu.HasItem(ID_OPTION_CONFIRM_SETUP));
    EXPECT_FALSE(menu.HasItem(ID_OPTION_CONFIRM_INSTRUMENT));
    EXPECT_EQ(menu.HasItem(ID_OPTION_OVERWRITE_WARNING), c.overwrite);
    EXPECT_EQ(menu.HasItem(ID_OPTION_DATA_SETUP_WARNING), c.dataSetup);
    EXPECT_EQ(menu.GetItemText(ID_HELP_ABOUT), "&About Layer Mean...");
  }
}

TEST_F(PagesTest, ButtonRowAndMenusWhileProcessing) {
  const std::string dir = Dir("cast");
  WriteIniSetupPath(WriteSetup("cast/cast.psa", dir, {}, dir));
  RunSheet([&] {
    CModulePropSheet& sheet = Sheet();
    EXPECT_EQ(sheet.GetWindowText(), "Layer Mean");
    EXPECT_FALSE(sheet.Widget()->windowIcon().isNull()) << "the module icon comes from the library's resources";
    // Asking for a pixmap forces the image to be loaded, so an icon path that leads to no usable
    // picture shows up here.
    EXPECT_FALSE(QIcon(QString::fromStdString(castflow::ModuleIconPath(132))).pixmap(32, 32).isNull());
    EXPECT_FALSE(sheet.IsWindowVisible(ID_APPLY_NOW));
    const castflow::ui::Rect start = sheet.GetButtonRect(IDC_START_PROCESS);
    const castflow::ui::Rect ok = sheet.GetButtonRect(IDOK);
    const castflow::ui::Rect cancel = sheet.GetButtonRect(IDCANCEL);
    EXPECT_EQ(start.x, 0);
    // Start Process is half as wide again as Cancel: a Cancel width of 80 gives 120.
    EXPECT_EQ(start.width, cancel.width * 3 / 2);
    EXPECT_EQ(sheet.GetDlgItemText(IDC_START_PROCESS), "Start Process");
    EXPECT_LT(ok.Right(), cancel.x) << "OK stands left of Cancel";
    EXPECT_EQ(cancel.Right(), sheet.GetPageAreaRect().width) << "Cancel ends the row";

    castflow::ui::MenuBar& menu = sheet.GetMenuBar();
    // TRUE means that processing is running, so it locks menus instead of enabling them. The File
    // menu stays open as a whole and its items are checked one by one, because Exit and the data
    // defaults remain usable.
    sheet.EnableMenus(TRUE);
    EXPECT_EQ(menu.GetItemText(ID_START_STOP), "Stop &Process");
    EXPECT_FALSE(menu.IsItemEnabled(ID_FILE_OPEN_SETUP));
    EXPECT_FALSE(menu.IsItemEnabled(ID_FILE_DEFAULT_FILE_SETUP));
    EXPECT_FALSE(menu.IsMenuEnabled(1)) << "Options";
    EXPECT_FALSE(menu.IsMenuEnabled(2)) << "Help";
    EXPECT_TRUE(menu.IsItemEnabled(ID_FILE_DEFAULT_DATA_SETUP));
    EXPECT_TRUE(menu.IsItemEnabled(ID_FILE_EXIT));
    sheet.EnableMenus(FALSE);
    EXPECT_EQ(menu.GetItemText(ID_START_STOP), "Start &Process");
    EXPECT_TRUE(menu.IsMenuEnabled(1));
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(PagesTest, DefaultDataSetupFromTheMenuRefreshesTheDataPage) {
  const std::string dir = Dir("cast");
  WriteIniSetupPath(WriteSetup("cast/cast.psa", dir, {}, dir));
  // The question belongs to the OK at the end of the test. No closes the sheet without saving the
  // last edit.
  boxes_.ExpectContaining("Program Setup Has Changed", "cast.psa?", IDNO);
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    Data().SetDlgItemText(301, "9");
    // Leaving the page is what carries the typed 9 from the edit into the setup record; typing
    // alone does not.
    ASSERT_TRUE(Sheet().SetActivePage(0));
    ASSERT_TRUE(Sheet().SetActivePage(1));
    EXPECT_EQ(module_->Setup().Factor, 9);
    // The record returns to the 1 set by ClearDataSetup, and the edit follows because
    // RefreshDataPage calls ShowFields. Without that refresh the edit would still show 9, and the
    // next read of the page would bring the old value back.
    Sheet().GetMenuBar().Trigger(ID_FILE_DEFAULT_DATA_SETUP);
    EXPECT_EQ(module_->Setup().Factor, 1);
    EXPECT_EQ(Data().GetDlgItemText(301), "1");
    // Leaves a fresh edit on the active page for OK to pick up.
    Data().SetDlgItemText(301, "4");
    Sheet().PressButton(IDOK);
  });
}

TEST_F(PagesTest, SaveFromTheMenuChecksTheDataSetupPageFirst) {
  const std::string dir = Dir("cast");
  const std::string setup = WriteSetup("cast/cast.psa", dir, {}, dir);
  WriteIniSetupPath(setup);
  // Just one refusal is expected: -2 fails the greater-than-0 test in ReadFields, while the 8
  // typed later passes it.
  boxes_.ExpectContaining("Invalid Entry", "Factor");
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    Data().SetDlgItemText(301, "-2");
    // Taken after the bad value is typed and before the save, so the comparison covers the save
    // alone.
    const std::string before = ReadWholeFile(setup);
    Sheet().GetMenuBar().Trigger(ID_FILE_SAVE_SETUP);
    EXPECT_EQ(ReadWholeFile(setup), before) << "a refused check cancels the save";
    Data().SetDlgItemText(301, "8");
    Sheet().GetMenuBar().Trigger(ID_FILE_SAVE_SETUP);
    Sheet().PressButton(IDCANCEL);
  });
  // A second module reads the file from disk, so the 8 cannot come from the memory of the module
  // under test. Cancel closed the sheet, which leaves the menu save as the step that wrote it.
  CPagesTestModule reader;
  ASSERT_TRUE(reader.ReadPsaFile(setup.c_str(), TRUE));
  EXPECT_EQ(reader.Setup().Factor, 8);
}

TEST_F(PagesTest, UnwritableDefaultSetupEndsTheSheetWithItsMessage) {
  // The .ini names a directory in which the default file's name is taken by a directory.
  const std::string dir = Dir("cruise");
  // A directory with the default file's name makes opening that file for writing fail.
  Dir("cruise/PagesTest.psa");
  WriteIniSetupPath(dir);
  boxes_.Expect("Program Setup File Error", dir + "/PagesTest.psa cannot be opened for writing, contact Tidewell.");
  boxes_.Expect("Layer Mean", "This program must be shutdown.");
  // Run is called directly because no sheet comes up to be driven. The write error is reported
  // first, then the shutdown message, and the result is 0.
  EXPECT_EQ(module_->Run(FALSE, FALSE, FALSE), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/PagesTest.psa"));
}

}  // namespace
}  // namespace castflow::test
