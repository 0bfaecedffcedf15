// The program setup buttons: Open, Save As and Restore, and paths typed into the setup
// file's edit.
#include "tests/framework_pages/pages_fixture.h"

namespace castflow::test {
namespace {

// Prepares two setups in one directory, the first with one input file and the second with two, so
// the input count or list tells which of them the page shows. The first is loaded through the
// module before a sheet exists, which makes it the current setup when a test body starts.
class SetupButtonsTest : public PagesTest {
 protected:
  void SetUp() override {
    dir_ = Dir("cast");
    WriteCnv("cast/a.cnv");
    WriteCnv("cast/b.cnv");
    first_ = WriteSetup("cast/first.psa", dir_, {"a.cnv"}, dir_);
    second_ = WriteSetup("cast/second.psa", dir_, {"a.cnv", "b.cnv"}, dir_);
    // A failed load ends the test before its body runs, since the expectations below all assume a
    // current setup.
    ASSERT_EQ(module_->LoadProgramSetup(first_.c_str(), TRUE), 1);
  }
  // Types `text` into the setup file's edit and moves the focus to `to`.
  void TypeSetupPath(const std::string& text, int to) {
    File().SetDlgItemText(IDC_SETUP_PATH, text);
    // The modify flag is set by hand after the text, because a text set by program is not typing.
    // The focus handler then meets an edit that the user appears to have changed.
    File().SetEditModify(IDC_SETUP_PATH, TRUE);
    File().OnEditKillFocus(IDC_SETUP_PATH, to);
  }

  std::string dir_, first_, second_;
};

TEST_F(SetupButtonsTest, OpenAsksAboutChangesFirstAndShowsTheOpenedSetup) {
  boxes_.Expect("Program Setup Has Changed", "Do you want to save your changes to " + first_ + "?", IDNO);
  dialogs_.Choose("Open Program Setup File", second_);
  RunSheet([&] {
    File().SetDlgItemText(IDC_NAME_APPEND, "_edited");
    // The focus moves to Open before the click, in the order a mouse click causes, so the appended
    // text has been handled when Open asks about changes. The No answer then drops it, which is
    // why the append edit is empty afterwards.
    File().OnEditKillFocus(IDC_NAME_APPEND, IDC_SETUP_OPEN);
    File().ClickButton(IDC_SETUP_OPEN);
    EXPECT_TRUE(File().SetupFile().m_OpenOk);
    EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), second_);
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 2 selected");
    EXPECT_EQ(File().GetDlgItemText(IDC_NAME_APPEND), "");
    EXPECT_TRUE(File().IsSetupUnchanged()) << "the working copy is the opened setup";
    Sheet().PressButton(IDCANCEL);
  });
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].initial_path, first_);
}

TEST_F(SetupButtonsTest, RestoreGoesBackToTheSetupAsItWasLoaded) {
  // The chosen file replaces a.cnv instead of joining it, so the setup differs from the loaded one
  // and Restore has something to put back.
  dialogs_.Choose("Select One or More Input Files", {dir_ + "/b.cnv"});
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    ASSERT_EQ(Names(module_->Setup().InputFileArray), (std::vector<std::string>{"b.cnv"}));
    File().ClickButton(IDC_SETUP_RESTORE);
    EXPECT_EQ(Names(module_->Setup().InputFileArray), (std::vector<std::string>{"a.cnv"}));
    EXPECT_EQ(File().ComboGetLBText(IDC_INPUT_LIST, 0), "a.cnv");
    EXPECT_TRUE(File().IsSetupUnchanged());
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(SetupButtonsTest, SaveAsWritesTheNewFileAndKeepsTheOld) {
  const std::string copy = dir_ + "/copy.psa";
  dialogs_.Choose("Save Program Setup File As", copy);
  RunSheet([&] {
    File().ClickButton(IDC_SETUP_SAVE_AS);
    EXPECT_TRUE(File().SetupFile().m_SaveAsOk);
    EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), copy);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_TRUE(std::filesystem::is_regular_file(copy));
  EXPECT_TRUE(std::filesystem::is_regular_file(first_));
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].initial_path, dir_ + "/first") << "proposed without its extension";
}

TEST_F(SetupButtonsTest, TypedPathsThatCannotBeUsedAreRefusedAndTheEditGoesBack) {
  // The control in `to` takes the focus and so decides which rules apply to the typed path: those
  // of Open or those of Save As.
  struct Case {
    std::string typed;
    int to;
    const char* caption;
    std::string text;
  };
  // The wording differs by case: a missing file is named without its directory, while Open's
  // missing directory is reported with the whole typed path and Save As names the directory alone.
  // a.cnv exists, so its extension is what gets it refused.
  const std::vector<Case> cases = {
      {dir_ + "/none.psa", IDC_SETUP_OPEN, "Cannot Open Program Setup File", "File none.psa cannot be found."},
      {dir_ + "/nowhere/none.psa", IDC_SETUP_OPEN, "Cannot Open Program Setup File",
       "Directory " + dir_ + "/nowhere/none.psa cannot be found."},
      {dir_ + "/a.cnv", IDC_SETUP_OPEN, "Cannot Open Program Setup File",
       "File a.cnv does not have a '.psa' or '.psu' extension."},
      {dir_ + "/new.txt", IDC_SETUP_SAVE_AS, "Cannot 'Save As' Program Setup File",
       "File " + dir_ + "/new.txt does not have a '.psa' extension."},
      {dir_ + "/nowhere/new.psa", IDC_SETUP_SAVE_AS, "Cannot 'Save As' Program Setup File",
       "Directory " + dir_ + "/nowhere cannot be found."},
  };
  // The boxes are queued in the order in which the loop below provokes them.
  for (const Case& c : cases) boxes_.Expect(c.caption, c.text);
  RunSheet([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      TypeSetupPath(c.typed, c.to);
      EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), first_);
      EXPECT_EQ(module_->m_SetupPath, first_);
    }
    // Anywhere else the typed text simply goes back.
    TypeSetupPath(second_, IDC_INPUT_DIR);
    EXPECT_EQ(File().GetDlgItemText(IDC_SETUP_PATH), first_);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_TRUE(dialogs_.Requests().empty());
}

TEST_F(SetupButtonsTest, TypedSetupPathOpensThatFile) {
  dialogs_.Choose("Open Program Setup File", second_);
  RunSheet([&] {
    // Moving the focus to Open with a typed path brings up the file box by itself, so the setup is
    // already open before the click below.
    TypeSetupPath(second_, IDC_SETUP_OPEN);
    EXPECT_EQ(module_->m_SetupPath, second_);
    // The click that follows the focus change does not open the box a second time.
    File().ClickButton(IDC_SETUP_OPEN);
    Sheet().PressButton(IDCANCEL);
  });
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].initial_path, second_) << "the box starts with the typed file";
}

}  // namespace
}  // namespace castflow::test
