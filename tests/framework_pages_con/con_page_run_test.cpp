// What the instrument configuration changes in running and in the page's other steps:
// the configuration file checked before a run, the module asked once before the first
// run, the engine record's head, the controls while processing, Default File Setup.
#include <filesystem>

#include "framework/pages/module_prop_sheet.h"
#include "tests/framework_pages_con/con_pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Runs the test module's sheet on a loaded setup and judges a run by what it leaves in out/a.cnv,
// the file the fake engine writes. Load has to come before RunSheet, because it puts the input
// file, the setup and the paths in place. Inside the sheet the steps click controls, let events
// run until an awaited state is reached, and then close it. Answers to modal boxes and file
// dialogs are queued before the step that opens them.
class ConRunTest : public ConPagesTest {
 protected:
  void Load(const std::string& instrumentPath, int match = 0) {
    cast_ = Dir("cast");
    out_ = Dir("out");
    WriteCnv("cast/a.cnv");
    const std::string setup = WriteSetup("cast/cast.psa", instrumentPath, cast_, {"a.cnv"}, out_, match);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  }
  // Both conditions count: the module must have stopped processing and the page must no longer be
  // busy before a test looks at the output or closes the sheet.
  bool WaitUntilIdle() {
    return ProcessEventsUntil([&] { return !module_->IsProcessing() && !File().IsBusy(); });
  }
  std::string Output() { return ReadWholeFile(out_ + "/a.cnv"); }

  std::string cast_, out_;
};

TEST_F(ConRunTest, RunNeedsAConfigurationFileAndOffersTheFileBox) {
  struct Case {
    std::string instrumentPath;
    std::string caption;
    std::string text;
  };
  const std::string dir = Dir("cast");
  // The first path exists but is a directory, the second does not exist at all, so each gets its
  // own caption and text.
  const Case cases[] = {
      {dir, "Instrument Configuration File Not Selected", dir + " is a directory."},
      {Path("gone"), "Instrument Configuration File Not Found", Path("gone") + " cannot be found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The fixture's destructor releases only the module that module_ points to at the end, so the
    // one being replaced is released here.
    module_->ExternalRelease();
    module_ = new CConTestModule;
    Load(c.instrumentPath);
    boxes_.Expect(c.caption, c.text);
    dialogs_.Cancel("Select Instrument Configuration File");
    RunSheet([&] {
      Sheet().ClickButton(IDC_START_PROCESS);
      ASSERT_TRUE(ProcessEventsUntil([&] { return dialogs_.AllAnswered(); }));
      ASSERT_TRUE(WaitUntilIdle());
      EXPECT_TRUE(File().InputList().m_CheckDirectoriesOnSelect) << "the click of the run check has been taken";
      Sheet().PressButton(IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(out_ + "/a.cnv"));
  }
}

TEST_F(ConRunTest, UnconfirmedConfigurationIsAskedBeforeTheFirstRunOnly) {
  const std::string con = WriteCon("cast/ctd.con");
  Load(con, 1);
  BOOL allow = FALSE;
  // The answer reads allow by reference at each call, so the steps can turn a refusal into consent
  // while the sheet is up.
  answer_ = [&](int reason) { return reason == 1 ? FALSE : allow; };
  RunSheet([&] {
    EXPECT_EQ(File().Instrument().m_ConfigConfirmed, 0);
    Sheet().ClickButton(IDC_START_PROCESS);
    // The start has already recorded reason 1, so a size of 2 means that the click's own question
    // has been answered.
    ASSERT_TRUE(ProcessEventsUntil([&] { return reasons_.size() == 2; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_FALSE(std::filesystem::exists(out_ + "/a.cnv")) << "refused: no run";

    allow = TRUE;
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return File().GetDlgItemText(IDC_STATUS) == "Processing complete"; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(File().Instrument().m_ConfigConfirmed, 1);
    EXPECT_EQ(Output(), "con=" + con + " match=1") << "the engine record carries the file and the match flag";

    Sheet().PressButton(IDCANCEL);
  });
  // 1 is the refused question at the start, the first 2 the refused click, the second 2 the
  // accepted click that led to the run.
  EXPECT_EQ(reasons_, (std::vector<int>{1, 2, 2}));
}

TEST_F(ConRunTest, ProcessingDisablesTheConfigurationControls) {
  Load(WriteCon("cast/ctd.con"));
  RunSheet([&] {
    // TRUE stands for processing under way; the switch is called directly, so no run is needed to
    // see the three controls go off and come back.
    File().EnableProcessControls(TRUE);
    for (int id : {IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_MODIFY, IDC_INSTRUMENT_MATCH})
      EXPECT_FALSE(File().IsWindowEnabled(id)) << id;
    File().EnableProcessControls(FALSE);
    for (int id : {IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_MODIFY, IDC_INSTRUMENT_MATCH})
      EXPECT_TRUE(File().IsWindowEnabled(id)) << id;
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ConRunTest, DefaultFileSetupDisablesModifyAndInputsUntilAConfigurationIsChosen) {
  const std::string con = WriteCon("cast/ctd.con");
  Load(con);
  dialogs_.Choose("Select Instrument Configuration File", con);
  RunSheet([&] {
    Sheet().GetMenuBar().Trigger(ID_FILE_DEFAULT_FILE_SETUP);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !File().IsWindowEnabled(IDC_INSTRUMENT_MODIFY); }));
    EXPECT_FALSE(File().IsWindowEnabled(IDC_INPUT_SELECT));
    // The path is now a directory and names no file, which is why Modify and the input selection
    // are off until a .con is chosen.
    EXPECT_TRUE(std::filesystem::is_directory(module_->Setup().InstrumentPath));
    EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), module_->Setup().InstrumentPath);
    File().ClickButton(IDC_INSTRUMENT_SELECT);
    EXPECT_TRUE(File().IsWindowEnabled(IDC_INSTRUMENT_MODIFY));
    EXPECT_TRUE(File().IsWindowEnabled(IDC_INPUT_SELECT));
    EXPECT_EQ(module_->Setup().InstrumentPath, con);
    // The setup now differs from the loaded one, so OK brings up the save question; it is answered
    // with No.
    boxes_.Expect("Program Setup Has Changed", "Do you want to save your changes to " + module_->m_SetupPath + "?",
                  IDNO);
    Sheet().PressButton(IDOK);
  });
}

}  // namespace
}  // namespace castflow::test
