// Files: output refused onto the input, stopping, and every failure leaving the user's files as
// they were.
#include <functional>

#include "tests/tabledump_core/engine_harness.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// A cast of `scans` rows of pressure and flag.
std::string LongCast(int scans) {
  CnvContent content;
  content.columns = {{"prDM", "Pressure, Digiquartz [db]"}, {"flag", "flag"}};
  for (int i = 0; i < scans; ++i) content.rows.push_back({1.0 + i, 0.0});
  return CnvText(content);
}

// A table or a header is another kind of file than the .cnv it is made from: written onto
// its input (by another spelling of its path) it would destroy it. The file fails, the
// input stays as it was, and neither output is written.
TEST_F(TableDumpTest, OutputOntoItsInputIsRefusedAndTheInputKept) {
  struct Case {
    const char* what;
    bool header;
    bool hdrOnInput;
  };
  for (const Case& c : {Case{".asc onto the input", false, false}, Case{".asc onto the input, with a header", true, false},
                        Case{".hdr onto the input", true, true}}) {
    SCOPED_TRACE(c.what);
    page.errors.clear();
    auto input = WriteInput(LongCast(20), 2);
    const std::string before = ReadWholeFile(input);
    const std::string spelling = (home.root() / "." / "cast2.cnv").string();
    data.HeaderFile = c.header ? 1 : 0;
    data.HdrPath = c.hdrOnInput ? spelling : (home.root() / "cast2.hdr").string();
    data.AscPath = c.hdrOnInput ? (home.root() / "cast2.asc").string() : spelling;
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], "Error, output file " + spelling + " is the input file " + data.InputPath);
    EXPECT_EQ(ReadWholeFile(input), before);
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"cast2.cnv"});
  }
}

// A stop cuts the table short: the file is abandoned whole, neither a cut table nor a lone
// header is put in place, no temporary is left, and outputs of an earlier run stay as they were.
TEST_F(TableDumpTest, AStopLeavesNeitherFileAndOlderOnesAsTheyWere) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "older outputs there" : "no older outputs");
    fs::remove(home.root() / "cast2.hdr");
    fs::remove(home.root() / "cast2.asc");
    page.errors.clear();
    stop = 0;
    if (older) {
      home.WriteFile("cast2.hdr", "older header");
      home.WriteFile("cast2.asc", "older table");
    }
    StopAtFirstProgress();
    WriteInput(LongCast(1200), 2);
    data.HeaderFile = 1;
    EXPECT_EQ(Run(), 1) << "a stop is not a failure";
    EXPECT_TRUE(page.errors.empty());
    if (older) {
      EXPECT_EQ(Hdr(), "older header");
      EXPECT_EQ(Asc(), "older table");
      EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast2.asc", "cast2.cnv", "cast2.hdr"}));
    } else {
      EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"cast2.cnv"});
    }
  }
}

TEST_F(TableDumpTest, ProgressGoesOutEveryFiveHundredScans) {
  WriteInput(LongCast(1200), 2);
  ASSERT_EQ(Run(), 1);
  std::vector<std::pair<WPARAM, LPARAM>> progress;
  for (std::size_t i = 0; i < page.messages.size(); ++i)
    if (page.messages[i] == WM_PROGRESS_POS) progress.push_back(page.params[i]);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_GT(progress[0].first, 30u);
  EXPECT_LT(progress[0].first, progress[1].first);
  EXPECT_EQ(page.messages.front(), static_cast<UINT>(WM_PROGRESS_RANGE));
}

// A setting or an input file that cannot be written out: the page gets the reason, the
// file fails, and older outputs stay as they were.
TEST_F(TableDumpTest, FailuresReportTheirReasonAndLeaveTheFilesAlone) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> change_header;
    std::function<void(STableDumpData&)> change_data;
    std::string error;
  };
  auto replace = [](int index, std::string line) {
    return [index, line](std::vector<std::string>& h) { h[index] = line; };
  };
  auto none = [](STableDumpData&) {};
  const Case cases[] = {
      {"no nquan line", [](std::vector<std::string>& h) { h.erase(h.begin() + 1); }, none,
       "Error, # nquan line missing in header of"},
      {"no data", replace(2, "# nvalues = 0"), none, "Error, no data in "},
      {"unknown variable", replace(6, "# name 2 = timeQ: what"), none, "Error, unknown variable name timeQ in "},
      {"no file type", [](std::vector<std::string>& h) { h.erase(h.begin() + 19); }, none,
       "Error, # file_type line missing in header of "},
      {"no *END* after the file type", [](std::vector<std::string>& h) { h.resize(20); }, none,
       "Error, could not find *END* after # file_type in "},
      {"a line between the file type and *END*",
       [](std::vector<std::string>& h) { h.insert(h.begin() + 20, "# late = line"); }, none,
       "Error, could not find *END* after # file_type in "},
      {"no lines on a page", [](std::vector<std::string>&) {},
       [](STableDumpData& d) {
         d.LabelColumns.value = LABELS_TOP_OF_PAGE;
         d.LinesPerPage = 0;
       },
       "Error, lines per page must be greater than 0"},
      // A last row with fewer fields than columns: cut short, refused before any row is read.
      {"a damaged row", [](std::vector<std::string>& h) { h.push_back("      4.000 garbage"); }, none,
       "Error, damaged file: its last row is cut short in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = Cast2Header();
    auto rows = Cast2Rows();
    lines.insert(lines.end(), rows.begin(), rows.end());
    c.change_header(lines);
    auto input = WriteInput(CrLf(lines), 6);
    home.WriteFile("cast2.hdr", "older header");
    home.WriteFile("cast2.asc", "older table");
    page.errors.clear();
    data = STableDumpData();
    SetUp();
    data.InputPath = input.string();
    data.SelectArray.assign(6, 1);
    c.change_data(data);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    const bool names_file = c.error.back() == ' ' || c.error.back() == 'f';
    EXPECT_EQ(page.errors[0], names_file ? c.error + data.InputPath : c.error);
    if (std::string(c.what) != "a damaged row") { EXPECT_EQ(Hdr(), "older header"); }
    EXPECT_EQ(Asc(), "older table");
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast2.asc", "cast2.cnv", "cast2.hdr"}));
  }
}

TEST_F(TableDumpTest, AFewChosenColumnsReadOnlyThemAndStillTellBlankAndDamagedRows) {
  // One column of six: the rows are read in that column alone. A blank last row (an end-of-
  // file mark, a trailing line end) ends the data; any other blank row, or a chosen value
  // that does not read, is a damaged row, as when every column is read; an unreadable value
  // in a column not chosen is no concern of the table.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string table;  // empty: the damaged row error
    int damaged_scan;
  };
  const std::string one = "      1.000", two = "      2.000", three = "      3.000";
  const Case cases[] = {
      {"an end-of-file mark as the last row", {"\x1a"}, CrLf({one, two, three}), 0},
      {"a blank last row", {"   \t  "}, CrLf({one, two, three}), 0},
      {"two blank rows at the end", {"", "  "}, "", 4},
      {"a blank row among the scans", {"   ", Cast2Rows()[0]}, "", 4},
      {"an unreadable chosen value", {"      x.000    20.1200  75.500023      2.000 1079352002  0.000e+00"}, "", 4},
      {"an unreadable value elsewhere",
       {"      4.000    garbage  75.500023      2.000 1079352002  0.000e+00"},
       CrLf({one, two, three, "      4.000"}),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = Cast2Header();
    auto rows = Cast2Rows();
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    WriteInput(CrLf(lines), 6);
    data.SelectArray = {1, 0, 0, 0, 0, 0};
    page.errors.clear();
    if (c.table.empty()) {
      EXPECT_EQ(Run(), 0);
      ASSERT_EQ(page.errors.size(), 1u);
      EXPECT_EQ(page.errors[0], "Error, damaged data row at scan " + std::to_string(c.damaged_scan) + " in " +
                                    data.InputPath);
    } else {
      EXPECT_EQ(Run(), 1);
      EXPECT_TRUE(page.errors.empty());
      EXPECT_EQ(Asc(), c.table);
    }
  }
}

TEST_F(TableDumpTest, FilesThatCannotBeOpened) {
  data.InputPath = (home.root() / "missing.cnv").string();
  data.SelectArray = {1};
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, can't open " + data.InputPath);

  WriteInput(Cast2Text(), 6);
  data.HdrPath = (home.root() / "no-such-dir" / "cast2.hdr").string();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors.back(), "Error, can't open " + data.HdrPath + "\nNo such file or directory");
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"cast2.cnv"});
}

}  // namespace
}  // namespace castflow::test
