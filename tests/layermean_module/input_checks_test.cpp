// The checks this module adds to input selections: the interval must be in seconds, and
// every file of a selection must have the first file's variables and interval.
#include "framework/pages/input_header_facts.h"
#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "tests/layermean_module/cnv_files.h"
#include "tests/support_ui/drop_down_list.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using castflow::InputHeaderFacts;
using castflow::ReadInputHeaderFacts;
using Names = std::vector<std::string>;

constexpr const char kSelectTitle[] = "Select One or More Input Files";

// Gives each case the same opening. The count stays 2 even where a case has fewer name lines,
// which the reader accepts: the english case has one.
std::string Header(const std::string& lines) { return "* cast\r\n# nquan = 2\r\n" + lines; }

// Reading the facts does not judge the interval: decibars is read as readily as seconds, and
// refusing it is left to the module's pages. Order does matter: a name line ahead of units fails
// with units reported as not found, even though the entry follows.
TEST(LayerMeanInputHeaderTest, IntervalAndColumnsOrTheReason) {
  TempHome home;
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::string unit, value, error;
    bool pressure, depth;
  } cases[] = {
      {"pressure and depth",
       Header("# units = specified\r\n# name 0 = prdM: a\r\n# name 1 = depSM: b\r\n# interval = seconds: 0.0416667\r\n*END*\r\n"),
       true, "seconds", "0.0416667", "", true, true},
      {"pressure named in the unit system of the file",
       Header("# units = specified\r\n# name 0 = t090C: a\r\n# name 1 = pr: b\r\n# interval = decibars: 1\r\n*END*\r\n"),
       true, "decibars", "1", "", true, false},
      {"english units",
       Header("# units = english\r\n# name 0 = depF: a\r\n# interval = seconds: 1\r\n*END*\r\n"), true, "seconds", "1",
       "", false, true},
      {"name before units",
       Header("# name 0 = prDM: a\r\n# units = specified\r\n*END*\r\n"), false, "", "", "Header entry 'units' not found in f.cnv.", false, false},
      {"no end line", Header("# units = specified\r\n"), false, "", "", "Unexpected end of file in f.cnv.", false, false},
      {"data before *END*", Header("# units = specified\r\n  1.000  2.000\r\n3.0\r\n"), false, "", "",
       "Required header *END* line not found in f.cnv.", false, false},
      {"long line", Header("# units = specified\r\n# " + std::string(600, 'x') + "\r\n*END*\r\n"), false, "", "",
       "Header line length exceeds buffer length in f.cnv.", false, false},
  };
  for (const Case& c : cases) {
    const std::string path = home.WriteFile("f.cnv", c.text).string();
    // Fresh for each case, so a value left from the case before cannot satisfy a check.
    InputHeaderFacts facts;
    std::string error;
    EXPECT_EQ(ReadInputHeaderFacts(path, &facts, &error), c.ok) << c.what;
    // A successful read must leave the error empty, and a failed one names only the file, not its
    // folder.
    EXPECT_EQ(error, c.error) << c.what;
    // After a failure the facts are not looked at, so the empty values in those table entries test
    // nothing.
    if (!c.ok) continue;
    EXPECT_EQ(facts.interval_unit, c.unit) << c.what;
    EXPECT_EQ(facts.interval_value, c.value) << c.what;
    EXPECT_EQ(facts.has_pressure, c.pressure) << c.what;
    EXPECT_EQ(facts.has_depth, c.depth) << c.what;
  }
  InputHeaderFacts facts;
  std::string error;
  const std::string missing = (home.root() / "none.cnv").string();
  EXPECT_FALSE(ReadInputHeaderFacts(missing, &facts, &error));
  // Unlike the header errors, this message carries the full path.
  EXPECT_EQ(error, missing + " could not be opened.");
}

using LayerMeanPages = ModulePagesTest<CLayerMean, CLayerMeanFilePage, CLayerMeanDataPage,
                                       &layermean_module::PagesBuilt::Set>;

class LayerMeanInputChecksTest : public LayerMeanPages {
 protected:
  // ShortCast leaves the interval at its default, seconds: 0.5. A cast given that same interval
  // but other columns therefore differs from a plain one in its columns alone.
  SmallCnv WithInterval(const std::string& interval, std::vector<std::string> columns = {"prDM", "depSM", "t090C", "flag"}) {
    SmallCnv cnv = ShortCast(std::move(columns));
    cnv.interval = interval;
    return cnv;
  }
};

// The check runs before the body does: the body presses nothing but Cancel, and the stored
// selection is already gone when it starts.
TEST_F(LayerMeanInputChecksTest, AveragedFileInTheStoredSetupIsRefusedAndTheSelectionCleared) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a_avg.cnv", SmallCnvText(WithInterval("decibars: 1")));
  WriteSetup("cast/a.psa", dir, {"a_avg.cnv"}, dir);
  // The boxes are listed in the order of events: the reason for the refusal, the notice that the
  // data setup is preserved, then the clearing.
  boxes_.Expect("Cannot Select Input File", "a_avg.cnv does not have an interval type of 'seconds'.")
      .Expect("Notice", "To preserve your data setup, input file selections will be cleared.")
      .Expect("Input File List Is Invalid", "Input file selections will be cleared.");
  RunSheet([&] {
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 0 selected");
    Sheet().PressButton(IDCANCEL);
  });
}

// Here the averaged file comes from the dialog rather than from the setup, so the refusal costs
// only the new choice and a.cnv stays.
TEST_F(LayerMeanInputChecksTest, SelectingAnAveragedFileKeepsTheSelection) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a.cnv", SmallCnvText(ShortCast()));
  WriteCnv("cast/a_avg.cnv", SmallCnvText(WithInterval("decibars: 1")));
  WriteSetup("cast/a.psa", dir, {"a.cnv"}, dir);
  dialogs_.Choose(kSelectTitle, {dir + "/a_avg.cnv"});
  boxes_.Expect("Cannot Select Input File", "a_avg.cnv does not have an interval type of 'seconds'.");
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetAt(0), "a.cnv");
    Sheet().PressButton(IDCANCEL);
  });
}

// Compared with a.cnv, b.cnv differs only in its interval, c.cnv only in its columns, and d.cnv in
// neither, so each box has a single file to name.
TEST_F(LayerMeanInputChecksTest, FilesWithOtherVariablesOrIntervalAreListedAndDropped) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a.cnv", SmallCnvText(ShortCast()));
  WriteCnv("cast/b.cnv", SmallCnvText(WithInterval("seconds: 0.25")));
  WriteCnv("cast/c.cnv", SmallCnvText(WithInterval("seconds: 0.5", {"prDM", "t090C", "flag"})));
  WriteCnv("cast/d.cnv", SmallCnvText(ShortCast()));
  WriteSetup("cast/a.psa", dir, {}, dir);
  const std::vector<std::string> all = {dir + "/a.cnv", dir + "/b.cnv", dir + "/c.cnv", dir + "/d.cnv"};
  // Declining one list leaves the selection as it was; accepting both keeps a and d.
  dialogs_.Choose(kSelectTitle, all).Choose(kSelectTitle, all);
  // The variables are checked before the interval, with a question for each. In the first round
  // the yes to dropping c.cnv counts for nothing once the second question is answered no.
  boxes_
      .Expect("Layer Mean: Different Data Variables",
              "The following input file selections do not have the same set of data variables\nas the first input file, "
              "a.cnv, and will not be included on the list:\n\nc.cnv\n\nDo you want to accept the edited list?",
              IDYES)
      .Expect("Layer Mean: Different Interval Setting",
              "The following input file selections do not have the same interval setting\nas the first input file, "
              "a.cnv, and will not be included on the list:\n\nb.cnv\n\nDo you want to accept the edited list?",
              IDNO)
      .ExpectContaining("Layer Mean: Different Data Variables", "c.cnv", IDYES)
      .ExpectContaining("Layer Mean: Different Interval Setting", "b.cnv", IDYES);
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    File().ClickButton(IDC_INPUT_SELECT);
    const auto& inputs = ModuleSetup().InputFileArray;
    // The dialog returned full paths, but the list holds bare names in the order chosen.
    EXPECT_EQ(Names(inputs.begin(), inputs.end()), (Names{"a.cnv", "d.cnv"}));
    Sheet().PressButton(IDCANCEL);
  });
}

// The box names ten dropped files at most. Here b10.cnv to b19.cnv are named and b20.cnv falls
// under the line for the others, but all eleven are dropped.
TEST_F(LayerMeanInputChecksTest, ElevenDroppedFilesNameTenAndOthersNotShown) {
  const std::string dir = Dir("cast");
  std::vector<std::string> chosen = {dir + "/a.cnv"};
  WriteCnv("cast/a.cnv", SmallCnvText(ShortCast()));
  std::string named;
  for (int i = 0; i < 11; ++i) {
    const std::string name = "b" + std::to_string(10 + i) + ".cnv";
    WriteCnv("cast/" + name, SmallCnvText(WithInterval("seconds: 1")));
    chosen.push_back(dir + "/" + name);
    // Puts a comma and a line break between names and none before the first. The expected text
    // adds the comma after the tenth name itself.
    if (i < 10) named += (i ? ",\n" : "") + name;
  }
  WriteSetup("cast/a.psa", dir, {}, dir);
  dialogs_.Choose(kSelectTitle, chosen);
  boxes_.Expect("Layer Mean: Different Interval Setting",
                "The following input file selections do not have the same interval setting\nas the first input file, "
                "a.cnv, and will not be included on the list:\n\n" +
                    named + ",\nand other files not shown\n\nDo you want to accept the edited list?",
                IDYES);
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
    Sheet().PressButton(IDCANCEL);
  });
}

// The stored depth type suits a.cnv but not p.cnv, which has no depSM column, so the page must
// drop the depth entries and fall back to the first one left.
TEST_F(LayerMeanInputChecksTest, NewSelectionRefillsTheBinTypes) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a.cnv", SmallCnvText(ShortCast()));
  WriteCnv("cast/p.cnv", SmallCnvText(ShortCast({"prDM", "t090C", "flag"})));
  WriteSetup("cast/a.psa", dir, {"a.cnv"}, dir, [](CLayerMeanPsu& s) { s.BinType = BIN_TYPE_DEPTH_NO_INTERPOLATION; });
  dialogs_.Choose(kSelectTitle, {dir + "/p.cnv"});
  RunSheet([&] {
    // The data page is opened first, so its list exists and shows the depth type before the
    // selection changes.
    ASSERT_TRUE(Sheet().SetActivePage(1));
    EXPECT_EQ(Data().GetDlgItemText(IDC_BIN_TYPE), "Depth, no interpolation");
    ASSERT_TRUE(Sheet().SetActivePage(0));
    File().ClickButton(IDC_INPUT_SELECT);
    // The list is read while the file page is active, so the selection itself must have refilled
    // it, not a return to the data page.
    EXPECT_EQ(ListEntries(Data(), IDC_BIN_TYPE),
              (Names{"Pressure", "Pressure, no interpolation", "Scan number", "Time, seconds", "Time, hours"}));
    EXPECT_EQ(Data().GetDlgItemText(IDC_BIN_TYPE), "Pressure");
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
