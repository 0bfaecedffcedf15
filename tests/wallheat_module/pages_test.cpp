// The module's pages driven headless: the sensors of the first input file and what they
// change in the data setup and on the Data Setup page, the checks of the page's edits,
// damaged headers, and the refusal to start without a correction.
#include "modules/WallHeat/sensor_presence.h"
#include "modules/WallHeat/wall_heat_data_page.h"
#include "modules/WallHeat/wall_heat_file_page.h"
#include "modules/WallHeat/wall_heat_module.h"
#include "platform/ui/user_exception.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using WallHeatPages = ModulePagesTest<CWallHeat, CWallHeatFilePage, CWallHeatDataPage,
                                      &wallheat_module::PagesBuilt::Set>;

// Runs the module's property sheet with a scripted user. The page tests write cast files and a
// setup naming them, queue the message boxes they expect, and hand RunSheet a lambda that works
// the pages and ends with Cancel. Page 0 is the file page and page 1 the data page. What the
// sensors did to the setup is read from ModuleSetup() once the sheet has closed. The header test
// needs no sheet and calls HasVariable directly.
class WallHeatPagesTest : public WallHeatPages {
 protected:
  bool Enabled(int id) { return Data().IsWindowEnabled(id) != FALSE; }
};

TEST_F(WallHeatPagesTest, SensorsOfTheFirstFileDecideTheSetupAndThePage) {
  // In the pairs, index 0 is the primary sensor and 1 the secondary. The columns go into the file;
  // the other fields are what the setup and the page must show afterwards.
  struct Case {
    const char* what;
    std::vector<std::string> columns;
    // With only the primary conductivity, correct goes from {0, 1} to {1, 0} and temp from {1, 0}
    // to {0, 1}: the correction moves to the sensor that is there. With only the secondary
    // temperature, temp becomes {1, 1}, so both corrections use it.
    int correct[2], temp[2];
    // Both check boxes share one flag, as a choice needs both conductivities. A temperature list
    // also needs both temperatures and its own correction switched on: with everything present the
    // primary list is still off, because correct[0] is 0.
    bool checks_enabled, lists_enabled[2];
  };
  // The setup before each case: primary not corrected with the secondary temperature,
  // secondary corrected with the primary one.
  const std::vector<Case> cases = {
      {"everything", {"t090C", "t190C", "c0S/m", "c1S/m", "flag"}, {0, 1}, {1, 0}, true, {false, true}},
      {"only the secondary conductivity and the primary temperature",
       {"t090C", "c1S/m", "flag"}, {0, 1}, {0, 0}, false, {false, false}},
      {"only the primary conductivity", {"tv290C", "t4990C", "c0mS/cm", "flag"}, {1, 0}, {0, 1}, false, {false, false}},
      {"both conductivities, only the secondary temperature", {"t190C", "c0S/m", "c1S/m", "flag"}, {0, 1}, {1, 1},
       true, {false, false}},
  };
  const std::string in = Dir("in");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCast("in/f.cnv", c.columns);
    // Written again for each case, so that no case starts from what the one before left in the
    // setup. Except for Correct[1], the values differ from the record's defaults, which makes a
    // reset visible.
    WriteSetup("s.psa", in, {"f.cnv"}, Dir("out"), [](CWallHeat_Psu& s) {
      s.Correct[0] = 0;
      s.TempSensor[0] = 1;
      s.Correct[1] = 1;
      s.TempSensor[1] = 0;
    });
    RunSheet([&] {
      Sheet().SetActivePage(1);
      EXPECT_EQ(Enabled(IDC_CORRECT_PRIMARY), c.checks_enabled);
      EXPECT_EQ(Enabled(IDC_CORRECT_SECONDARY), c.checks_enabled);
      EXPECT_EQ(Enabled(IDC_PRIMARY_TEMP), c.lists_enabled[0]);
      EXPECT_EQ(Enabled(IDC_SECONDARY_TEMP), c.lists_enabled[1]);
      // The number fields follow the correction of their own sensor. One field per sensor is
      // looked at, alpha for the primary and tau for the secondary.
      EXPECT_EQ(Enabled(IDC_PRIMARY_ALPHA), c.correct[0] == 1);
      EXPECT_EQ(Enabled(IDC_SECONDARY_TAU), c.correct[1] == 1);
      Sheet().PressButton(IDCANCEL);
    });
    // The sheet was cancelled, yet the adjustments to the sensors are expected in the module's
    // setup.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(ModuleSetup().Correct[i], c.correct[i]) << i;
      EXPECT_EQ(ModuleSetup().TempSensor[i], c.temp[i]) << i;
    }
  }
}

TEST_F(WallHeatPagesTest, FileWithoutConductivityOrTemperatureIsRefused) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"t090C", "c0S/m", "flag"});
  WriteCast("in/noc.cnv", {"t090C", "sal00", "flag"});
  WriteCast("in/not.cnv", {"c0S/m", "flag"});
  // The setup starts with a usable file, so the sheet opens without a box and both refusals come
  // from the calls below.
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  // The handler is given the whole path, but the message names only the file.
  boxes_.Expect("Cannot Select Input File", "Conductivity data is missing in noc.cnv.");
  boxes_.Expect("Cannot Select Input File", "Temperature data is missing in not.cnv.");
  RunSheet([&] {
    EXPECT_FALSE(File().OnInputFilesChanged(in + "/noc.cnv"));
    EXPECT_FALSE(File().OnInputFilesChanged(in + "/not.cnv"));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(WallHeatPagesTest, RefusedFirstSelectionShowsTheNoticeAndClearsTheInputs) {
  const std::string in = Dir("in");
  WriteCast("in/noc.cnv", {"t090C", "flag"});
  WriteSetup("s.psa", in, {"noc.cnv"}, Dir("out"));
  // The lambda only presses Cancel, so none of these three boxes answers a selection made on the
  // page: the file list stored in the setup is enough to raise them.
  boxes_.Expect("Cannot Select Input File", "Conductivity data is missing in noc.cnv.");
  boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.");
  boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
}

TEST_F(WallHeatPagesTest, AlphaZeroIsAcceptedAndNegativeTauRefused) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"t090C", "t190C", "c0S/m", "c1S/m", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  // Only one box is queued: alpha 0 must pass without a message.
  boxes_.Expect("Invalid Entry", "Please enter a number for Thermal anomaly time constant greater than or equal to 0.");
  RunSheet([&] {
    Sheet().SetActivePage(1);
    Data().SetDlgItemText(IDC_PRIMARY_ALPHA, "0");
    Data().SetDlgItemText(IDC_SECONDARY_TAU, "-1");
    // Leaving the page runs its checks. A refusal keeps page 1 active and clears the file page's
    // flag, so the field can be corrected and the same page change tried again.
    EXPECT_FALSE(Sheet().SetActivePage(0));
    EXPECT_FALSE(File().m_DataSetupValid);
    // Zero is the limit itself and is accepted.
    Data().SetDlgItemText(IDC_SECONDARY_TAU, "0");
    EXPECT_TRUE(Sheet().SetActivePage(0));
    EXPECT_TRUE(File().m_DataSetupValid);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(WallHeatPagesTest, NoCorrectionRefusesToStart) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"t090C", "t190C", "c0S/m", "c1S/m", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  boxes_.Expect("Nothing To Do", "Corrections have not been selected.");
  RunSheet([&] {
    Sheet().SetActivePage(1);
    Data().CheckDlgButton(IDC_CORRECT_PRIMARY, BST_UNCHECKED);
    Data().CheckDlgButton(IDC_CORRECT_SECONDARY, BST_UNCHECKED);
    // The refusal is recognised by the sheet going to page 1, so the start has to be made from
    // page 0; otherwise the wait below would be satisfied at once.
    Sheet().SetActivePage(0);
    Sheet().ClickButton(IDC_START_PROCESS);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Sheet().GetActiveIndex() == 1; }));
    EXPECT_FALSE(module_->IsProcessing());
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(WallHeatPagesTest, DamagedHeadersAreShownAndEndTheCheck) {
  struct Case {
    const char* what;
    std::string text;
    std::string box;  // <f>: the file's path
  };
  // The lambda is called on the spot, so that the content can be filled field by field inside one
  // const initialiser.
  const std::string good = CnvText([] {
    CnvContent c;
    c.columns = {{"t090C", "a"}, {"c0S/m", "b"}, {"flag", ""}};
    return c;
  }());
  const std::vector<Case> cases = {
      {"name before units", "# name 0 = t090C: a\r\n# units = specified\r\n*END*\r\n",
       "Header entry 'units' not found in f.cnv."},
      {"no *END*", "# units = specified\r\n# name 0 = t190C: a\r\n", "Unexpected end of file in f.cnv."},
      {"data before *END*", "# units = specified\r\n1.0  2.0\r\n*END*\r\n",
       "Required header *END* line not found in f.cnv."},
      {"long line", "# units = specified\r\n# " + std::string(600, 'x') + "\r\n*END*\r\n",
       "Header line length exceeds buffer length in f.cnv."},
      {"missing file", "", "<f> could not be opened."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = (home_.root() / "f.cnv").string();
    // An empty text stands for a missing file. The cases share one path, so the file left by the
    // previous case has to be removed.
    if (c.text.empty())
      std::filesystem::remove(path);
    else
      path = home_.WriteFile("f.cnv", c.text).string();
    std::string box = c.box;
    // Only the message for a file that cannot be opened carries the full path, which is known only
    // at run time; the three characters of the mark are replaced by it.
    if (box.rfind("<f>", 0) == 0) box.replace(0, 3, path);
    boxes_.Expect("Input File Error", box);
    EXPECT_THROW(wallheat_module::HasVariable(path, 12, 1), castflow::ui::UserException);
  }
  const std::string path = home_.WriteFile("f.cnv", good).string();
  EXPECT_TRUE(wallheat_module::HasVariable(path, 81, 0));
  // The same query that threw for the damaged headers now simply answers no, so the exceptions
  // came from the headers and not from the variable asked for.
  EXPECT_FALSE(wallheat_module::HasVariable(path, 12, 1));
}

}  // namespace
}  // namespace castflow::test
