// The instrument configuration at the File Setup page's start: its controls, the reasons
// the module is asked with, a /C file, and a setup without a configuration file.
#include <filesystem>

#include "tests/framework_pages_con/con_pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

TEST_F(ConPagesTest, InstrumentControlsShowTheSetupAndTheMatchBoxSetsIt) {
  const std::string con = WriteCon("cast/ctd.con");
  const std::string setup = WriteSetup("cast/cast.psa", con, Dir("cast"), {}, Dir("cast"), 1);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  RunSheet([&] {
    CConTestFilePage& page = File();
    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_LABEL), "Instrument configuration file");
    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_SELECT), "Select...");
    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_MODIFY), "Modify...");
    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_MATCH), "Match instrument configuration to input file");

    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_PATH), con);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_INSTRUMENT_MATCH), BST_CHECKED);
    // The box starts checked because the setup was written with match 1; one click clears it, and
    // the setup holds 0 at once, before the sheet is closed.
    page.ClickButton(IDC_INSTRUMENT_MATCH);
    EXPECT_EQ(module_->Setup().InstrumentMatch, 0);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(reasons_, std::vector<int>{1});
}

// How the start goes with each kind of configuration path and what the module answers.
struct StartCase {
  const char* name;
  bool conFile;      // the setup names a .con file (else its directory)
  bool commandLine;  // a /C file was set
  BOOL answer;       // the module's answer
  std::vector<int> reasonsAtStart;
  int confirmed;     // configuration confirmed after the start
  bool modifyEnabled;
};

TEST_F(ConPagesTest, StartAsksTheModuleWithTheReasonOfTheConfiguration) {
  // A refused setup file still leaves Modify enabled, since the configuration is loaded and merely
  // unconfirmed. An accepted /C file also stays at 0 after the start, although the module said
  // TRUE.
  const StartCase cases[] = {
      {"setup file accepted", true, false, TRUE, {1}, 1, true},
      {"setup file refused", true, false, FALSE, {1}, 0, true},
      {"no file in the setup", false, false, TRUE, {}, 0, false},
      {"/C file accepted", false, true, TRUE, {2}, 0, true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own directory, so no files are left over from the one before. The slash in
    // the last name makes a nested path, cast-/C file accepted.
    const std::string dir = Dir(std::string("cast-") + c.name);
    const std::string con = WriteCon(std::string("cast-") + c.name + "/ctd.con");
    module_->ExternalRelease();
    module_ = new CConTestModule;
    const std::string setup = WriteSetup(std::string("cast-") + c.name + "/cast.psa", c.conFile ? con : dir, dir, {}, dir);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
    // The /C file is set after the setup is loaded; here the setup names only the directory, so
    // the path shown later can come only from this call.
    if (c.commandLine) { ASSERT_EQ(module_->SetInstrumentPath(con.c_str()), 1); }
    answer_ = [&](int) { return c.answer; };
    // Cleared for each case, so that the comparison inside the sheet sees this start's questions
    // alone.
    reasons_.clear();
    RunSheet([&] {
      EXPECT_EQ(reasons_, c.reasonsAtStart);
      EXPECT_EQ(File().Instrument().m_ConfigConfirmed, c.confirmed);
      EXPECT_EQ(File().IsWindowEnabled(IDC_INSTRUMENT_MODIFY), c.modifyEnabled);
      EXPECT_EQ(File().IsWindowEnabled(IDC_INPUT_SELECT), c.modifyEnabled);
      EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), c.conFile || c.commandLine ? con : dir);
      Sheet().PressButton(IDCANCEL);
    });
    // 2500 is the type WriteCon uses by default; 0 is what the module reports with no
    // configuration loaded.
    EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), c.conFile || c.commandLine ? 2500 : 0);
  }
}

TEST_F(ConPagesTest, RefusedCommandLineConfigurationEndsTheSheet) {
  const std::string con = WriteCon("cast/ctd.con");
  const std::string setup = WriteSetup("cast/cast.psa", Dir("cast"), Dir("cast"), {}, Dir("cast"));
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  ASSERT_EQ(module_->SetInstrumentPath(con.c_str()), 1);
  answer_ = [](int) { return FALSE; };
  boxes_.Expect("Derive", "This program must be shutdown.");
  // With the /C file refused, Run shows the shutdown box and returns 0; the single reason 2 proves
  // that the module was asked once.
  EXPECT_EQ(module_->Run(FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(reasons_, std::vector<int>{2});
}

TEST_F(ConPagesTest, InputFilesWithoutAConfigurationFileEndTheSheet) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a.cnv");
  const std::string setup = WriteSetup("cast/cast.psa", dir, dir, {}, dir);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  // The wildcard finds the one a.cnv, so there are input files but no configuration to process
  // them with.
  ASSERT_EQ(module_->SetInputFiles((dir + "/*.cnv").c_str()), 1);
  boxes_.Expect("Derive",
                "This program must be shutdown. Your program setup file\ndoes not contain a complete instrument "
                "configuration path.");
  // The run is started with autoStart on, and the incomplete path ends it with 0 instead of
  // opening the page for a choice.
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 0);
}

TEST_F(ConPagesTest, ConfigurationFileThatCannotBeReadIsReportedAndNotUsed) {
  // The file exists and has the right extension but stops after its format line, so the failure
  // comes from reading it, not from finding it.
  const std::string damaged = home_.WriteFile("cast/ctd.con", "[instrument]\nformat = castflow-con 1\n").string();
  const std::string setup = WriteSetup("cast/cast.psa", damaged, Dir("cast"), {}, Dir("cast"));
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  boxes_.ExpectContaining("Cannot Open Instrument Configuration File", damaged);
  // Unlike a refused /C file, an unreadable file in the setup does not end the sheet: the steps
  // still run and close it.
  RunSheet([&] {
    EXPECT_TRUE(reasons_.empty()) << "the module is not asked about a configuration it cannot have";
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(module_->m_ConfigCTD.GetCTD(), nullptr);
}

// No sheet is run here: SetInstrumentPath loads the file itself and returns 1 or 0. The good file
// goes first, so that the refused one has a path and a loaded configuration it could have damaged.
TEST_F(ConPagesTest, CommandLineConfigurationMustBeAFileTheConfigurationLoads) {
  const std::string con = WriteCon("cast/ctd.con");
  const std::string junk = home_.WriteFile("cast/junk.con", "x\n").string();
  EXPECT_EQ(module_->SetInstrumentPath(con.c_str()), 1);
  EXPECT_EQ(module_->m_InstrumentPath, con);
  EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), 2500);
  boxes_.Expect("Command Line Error, '/C' Option",
                "Must terminate the Derive program.\n" + junk + " is not a valid instrument configuration file.");
  EXPECT_EQ(module_->SetInstrumentPath(junk.c_str()), 0);
  EXPECT_EQ(module_->m_InstrumentPath, con) << "a refused file changes nothing";
  EXPECT_EQ(module_->m_ConfigCTD.GetPath(), con);
}

}  // namespace
}  // namespace castflow::test
