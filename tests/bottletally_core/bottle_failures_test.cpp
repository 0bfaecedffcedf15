// Files the engine refuses: the page gets the reason, the file fails, and the input and
// any older summary stay as they were.
#include <functional>

#include "tests/bottletally_core/ros_fixture.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Four scans in three bottles, 1, 1, 2 and 3 by the nbf column. The cases below change columns by
// position (0 pressure, 1 temperature, 2 conductivity, 4 nbf) and look for the scan number 3601 in
// the last row, so the order and that value must stay in step with them.
RosContent ThreeBottles() {
  RosContent c;
  c.names = {"prDM", "t090C", "c0S/m", "scan", "nbf", "flag"};
  c.rows = {{100.0, 10.0, 3.8, 99, 1, 0}, {100.1, 10.001, 3.8001, 100, 1, 0}, {200.0, 8.0, 3.6, 400, 2, 0},
            {300.0, 6.5, 3.45, 3601, 3, 0}};
  return c;
}

// Sorted because a directory iterator gives its entries in no specified order, and the caller
// compares the whole list.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BottleTallyTest, RefusedFilesReportWhyAndLeaveTheFilesAlone) {
  using ContentChange = std::function<void(RosContent&)>;
  using TextChange = std::function<void(std::string&)>;
  // One way to spoil a good file: content edits the columns and rows before they become text, text
  // edits the finished text. Either may be null, which skips that step.
  struct Case {
    const char* what;
    ContentChange content;
    TextChange text;
    std::string message;  // before the input path
  };
  // The text edits are narrow: the damaged row swaps five characters for five, so " 3601" becomes
  // " 36x1", and the last case drops only the CR before "# units". The damaged row is reported as
  // scan 4, its place in the file, not the 3601 of its scan column.
  const std::vector<Case> cases = {
      {"no nquan line", nullptr, [](std::string& t) { t.erase(t.find("# nquan"), t.find("# nvalues") - t.find("# nquan")); },
       "Error, # nquan line missing in header of"},
      {"nvalues 0", [](RosContent& c) { c.nvalues = 0; }, nullptr, "Error, no data in "},
      {"no rows", [](RosContent& c) { c.rows.clear(); c.nvalues = 4; }, nullptr, "Error, no data in "},
      {"no temperature", [](RosContent& c) { c.names[1] = "sal00"; }, nullptr, "Error, temperature is not included in "},
      {"no pressure", [](RosContent& c) { c.names[0] = "sal00"; }, nullptr, "Error, pressure is not included in "},
      {"no conductivity or salinity", [](RosContent& c) { c.names[2] = "timeY"; }, nullptr,
       "Error, cannot compute or find salinity in "},
      {"no bottles fired", [](RosContent& c) { c.names[4] = "timeY"; }, nullptr,
       "Error, bottles fired (nbf) is not included in "},
      {"unknown column", [](RosContent& c) { c.names[2] = "bogus"; }, nullptr, "Error, unknown variable name bogus in "},
      {"damaged row", nullptr, [](std::string& t) { t.replace(t.rfind(" 3601"), 5, " 36x1"); },
       "Error, damaged data row at scan 4 in "},
      {"line without CR LF", nullptr, [](std::string& t) { t.replace(t.find("\r\n# units"), 2, "\n"); },
       "Error, header line too long or not ended by CR LF in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.errors.clear();
    RosContent content = ThreeBottles();
    if (c.content) c.content(content);
    std::string text = RosText(content);
    if (c.text) c.text(text);
    auto input = WriteInputText(text);
    // Stands at the output path before the run, so that a refused file can be seen to leave it
    // untouched.
    home.WriteFile("cast1.btl", "an older summary");
    Average(ThreeBottles().names, {});
    Derive(70, 0, 1);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], c.message + input.string());
    EXPECT_EQ(Output(), "an older summary");
    EXPECT_EQ(ReadWholeFile(input), text);
    // The exact list also shows that no partial or temporary output is left behind.
    EXPECT_EQ(FilesIn(home.root()), (std::vector<std::string>{"cast1.btl", "cast1.con", "cast1.ros"}));
    // Derive adds an entry on each pass, so without this the variables would pile up from case to
    // case.
    Empty(data.DeriveCalcArray);
  }
}

TEST_F(BottleTallyTest, FilesThatCannotBeOpenedAreNamed) {
  WriteInput(ThreeBottles());
  data.InstrumentPath = (home.root() / "missing.con").string();
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, can't open " + data.InstrumentPath);

  // One path is broken at a time and the one before it is mended first. The errors are not cleared
  // between the runs, hence back() from here on.
  data.InstrumentPath = con.string();
  data.InputPath = (home.root() / "absent.ros").string();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors.back(), "Error, can't open " + data.InputPath);

  WriteInput(ThreeBottles());
  data.OutputPath = (home.root() / "no such folder" / "cast1.btl").string();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors.back(), "Error, can't open " + data.OutputPath + "\nNo such file or directory");
}

// InstrumentPath names a file that does not exist, so the run can succeed only by finding
// cast1.CON, upper-case extension included; the header line must name that file.
TEST_F(BottleTallyTest, MatchFlagTakesTheConfigurationBesideTheInput) {
  WriteInput(ThreeBottles());
  fs::rename(con, home.root() / "cast1.CON");
  data.InstrumentPath = (home.root() / "elsewhere.con").string();
  data.InstrumentMatch = 1;
  Average(ThreeBottles().names, {"prDM"});
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_NE(Output().find("# bottletally_in = " + data.InputPath + " " + (home.root() / "cast1.CON").string() + "\r\n"),
            std::string::npos);
}

TEST_F(BottleTallyTest, AtMostSixtyOutputColumns) {
  // 47 temperature columns, pressure and salinity can be averaged; ten derived variables.
  RosContent content;
  content.names.assign(47, "t090C");
  for (const char* name : {"prDM", "sal00", "nbf", "flag"}) content.names.push_back(name);
  content.rows.push_back(std::vector<double>(content.names.size(), 1.0));
  WriteInput(content);
  for (int i = 0; i < 10; ++i) Derive(70, 0, 1);

  // nbf and flag are not selectable, which leaves 47 + 2 = 49 of the 51 columns. With the ten
  // derived variables that makes 59, and the run is refused.
  Average(content.names, {"t090C", "prDM", "sal00"});
  ASSERT_EQ(data.SelectArray.size(), 49u);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, to many output variables");

  // Dropping the last selected column gives 48 + 10 = 58, which is accepted.
  data.SelectArray[48] = 0;
  page.errors.clear();
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(page.errors.empty());
}

}  // namespace
}  // namespace castflow::test
