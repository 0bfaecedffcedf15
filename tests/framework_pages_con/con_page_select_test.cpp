// Choosing another instrument configuration file with "Select..." or by typing its path.
#include <filesystem>

#include "tests/framework_pages_con/con_pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Starts each test from configuration A with one input file and then tries to change the
// configuration, by the Select button or through TypePath. Both ways lead to the same file dialog,
// answered by the script. The start asks the module about A with reason 1, and a newly chosen file
// is asked about with reason 3, so reasons_ shows how far a choice got. The tests then compare the
// setup, the controls and the module's loaded configuration, which have to agree whether the
// choice was taken or dropped.
class ConSelectTest : public ConPagesTest {
 protected:
  // A cast with one input file and configuration A, loaded as a client would; another
  // configuration B (another instrument) in another directory.
  void SetUp() override {
    cast_ = Dir("cast");
    out_ = Dir("out");
    other_ = Dir("other");
    // The two instrument types differ, 2500 for A and 139 for B, so GetInstrumentType tells which
    // file the module has loaded.
    conA_ = WriteCon("cast/a.con", 2500);
    conB_ = WriteCon("other/b.con", 139);
    WriteCnv("cast/a.cnv");
    const std::string setup = WriteSetup("cast/cast.psa", conA_, cast_, {"a.cnv"}, out_);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  }
  // Imitates a user's edit: the text is put in, marked as modified, and the focus then moves on to
  // the input list, which makes the page check the path. The handler is called directly, so its
  // effects can be tested as soon as this returns.
  void TypePath(const std::string& text) {
    File().SetDlgItemText(IDC_INSTRUMENT_PATH, text);
    File().SetEditModify(IDC_INSTRUMENT_PATH, TRUE);
    File().OnEditKillFocus(IDC_INSTRUMENT_PATH, IDC_INPUT_LIST);
  }

  std::string cast_, out_, other_, conA_, conB_;
};

TEST_F(ConSelectTest, AnotherConfigurationResetsInputAndOutputToItsDirectory) {
  dialogs_.Choose("Select Instrument Configuration File", conB_);
  RunSheet([&] {
    CConTestFilePage& page = File();
    // One input is listed before the choice, so the count of 0 further down is a real change.
    EXPECT_EQ(page.ComboGetCount(IDC_INPUT_LIST), 1);
    page.ClickButton(IDC_INSTRUMENT_SELECT);
    EXPECT_TRUE(page.Instrument().m_InstrumentSelectOk);
    EXPECT_EQ(module_->Setup().InstrumentPath, conB_);
    EXPECT_EQ(page.GetDlgItemText(IDC_INSTRUMENT_PATH), conB_);
    EXPECT_EQ(module_->Setup().InputDir, other_);
    EXPECT_EQ(page.GetDlgItemText(IDC_INPUT_DIR), other_);
    EXPECT_EQ(module_->Setup().OutputDir, other_);
    EXPECT_EQ(page.GetDlgItemText(IDC_OUTPUT_DIR), other_);
    EXPECT_EQ(page.GetDlgItemText(IDC_INPUT_COUNT), "Input files, 0 selected");
    EXPECT_EQ(page.ComboGetCount(IDC_INPUT_LIST), 0);
    EXPECT_EQ(module_->Setup().InputFileArray.GetSize(), 0);
    EXPECT_TRUE(page.IsWindowEnabled(IDC_INSTRUMENT_MODIFY));
    EXPECT_TRUE(page.IsWindowEnabled(IDC_INPUT_SELECT));
    Sheet().PressButton(IDCANCEL);
  });
  // Reason 1 comes from the start with A, reason 3 from choosing B.
  EXPECT_EQ(reasons_, (std::vector<int>{1, 3}));
  EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), 139);
  // The size is asserted first because the next check indexes the list.
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].initial_path, conA_) << "the file box starts at the current file";
}

struct SelectCase {
  const char* name;
  int choice;  // 0 cancel, 1 the current file, 2 another file
  BOOL answer;
  // Holds what is asked from the sheet's start on, so {1} means that the choice itself raised no
  // question.
  std::vector<int> reasons;
};

TEST_F(ConSelectTest, NoChoiceTheSameFileOrTheModulesRefusalChangeNothing) {
  const SelectCase cases[] = {
      {"cancelled", 0, TRUE, {1}},
      {"same file", 1, TRUE, {1}},
      {"refused by the module", 2, FALSE, {1, 3}},
  };
  // The cases share one module and run its sheet three times; this works because each case has to
  // leave the setup and the configuration as it found them.
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.choice == 0) dialogs_.Cancel("Select Instrument Configuration File");
    if (c.choice == 1) dialogs_.Choose("Select Instrument Configuration File", conA_);
    if (c.choice == 2) dialogs_.Choose("Select Instrument Configuration File", conB_);
    // Only reason 3 gets the case's answer; reason 1 is accepted, so A is confirmed at the start
    // in all three cases.
    answer_ = [&](int reason) { return reason == 3 ? c.answer : TRUE; };
    reasons_.clear();
    RunSheet([&] {
      File().ClickButton(IDC_INSTRUMENT_SELECT);
      // Picking the current file again does not count as a selection either, so the flag stays
      // false just as after a cancel.
      EXPECT_FALSE(File().Instrument().m_InstrumentSelectOk);
      EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), conA_);
      EXPECT_EQ(File().ComboGetCount(IDC_INPUT_LIST), 1);
      Sheet().PressButton(IDCANCEL);
    });
    EXPECT_EQ(reasons_, c.reasons);
    EXPECT_EQ(module_->Setup().InstrumentPath, conA_);
    EXPECT_EQ(module_->Setup().InputDir, cast_);
    EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), 2500) << "the module keeps its configuration";
  }
}

TEST_F(ConSelectTest, FirstConfigurationTheModuleRefusesIsNotKept) {
  // A setup that names no configuration file yet.
  module_->ExternalRelease();
  // SetUp has already loaded A into the old module, so a new one is needed to begin with no
  // configuration.
  module_ = new CConTestModule;
  // The directory stands in the place of the .con path, and the input list is empty.
  const std::string setup = WriteSetup("cast/none.psa", cast_, cast_, {}, out_);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  answer_ = [](int reason) { return reason == 3 ? FALSE : TRUE; };
  dialogs_.Choose("Select Instrument Configuration File", conB_);
  RunSheet([&] {
    File().ClickButton(IDC_INSTRUMENT_SELECT);
    EXPECT_FALSE(File().IsWindowEnabled(IDC_INSTRUMENT_MODIFY));
    EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), cast_);
    Sheet().PressButton(IDCANCEL);
  });
  // There is no 1, because the start had no file to ask about; the 3 comes from the refused choice
  // of B.
  EXPECT_EQ(reasons_, std::vector<int>{3});
  EXPECT_EQ(module_->m_ConfigCTD.GetCTD(), nullptr) << "the refused configuration is not left loaded";
}

TEST_F(ConSelectTest, TypedPathIsRefusedOrOpensTheFileBoxThere) {
  home_.WriteFile("cast/notes.txt", "not a configuration");
  const std::string caption = "Cannot Select Instrument Configuration File";
  // The boxes are expected in the order in which the bad paths are typed below: a missing
  // directory, a missing file in an existing directory, and an existing file with another
  // extension.
  boxes_.Expect(caption, "Directory " + Path("gone") + " cannot be found.")
      .Expect(caption, "File missing.con cannot be found.")
      .Expect(caption, "File notes.txt does not have a '.con' extension.");
  dialogs_.Cancel("Select Instrument Configuration File").Choose("Select Instrument Configuration File", conB_);
  RunSheet([&] {
    for (const std::string& bad : {Path("gone/x.con"), cast_ + "/missing.con", cast_ + "/notes.txt"}) {
      TypePath(bad);
      EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), conA_) << bad;
    }
    // A .con path opens the file box at it; without a choice the old path stays.
    TypePath(conB_);
    EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), conA_);
    EXPECT_EQ(module_->Setup().InstrumentPath, conA_);
    // The blanks around the path do not keep it from being accepted, and this time the dialog is
    // answered with B.
    TypePath(" " + conB_ + " ");
    EXPECT_EQ(module_->Setup().InstrumentPath, conB_);
    Sheet().PressButton(IDCANCEL);
  });
  const auto requests = dialogs_.Requests();
  // Five paths were typed but only two dialogs opened: the three bad paths were turned down before
  // that point.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].initial_path, conB_);
  EXPECT_EQ(reasons_, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace castflow::test
