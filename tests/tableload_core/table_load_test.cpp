// The text import engine: .cnv files written out by the text output engine and read back
// for every separator and label mode, the header it writes, lines passed over and
// damaged rows, and the files and settings it refuses.
#include <sys/stat.h>
#include <utime.h>

#include <cmath>
#include <cstring>

#include "engines/TableDumpCore/table_dump.h"
#include "engines/TableLoadCore/table_load.h"
#include "tests/support/cnv_read.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

// Looks the short name up and builds the calculation object from the ID, ordinal and unit found. A
// failed lookup is only recorded, because a fatal ASSERT can't be used in a function that returns
// a value.
std::unique_ptr<CCalc> CalcNamed(const char* shortName) {
  VARIABLE v{};
  std::snprintf(v.name, sizeof v.name, "%s", shortName);
  EXPECT_TRUE(GetVariableIDFromName(&v, 0)) << shortName;
  auto calc = CreateCalcObject(v.calcId);
  calc->SetOrdinal(v.ordinal);
  calc->SetUnitID(v.units);
  return calc;
}

// Tests call Asc for the input text and Names for the columns, then Run. Header and OutputRows
// read the file that Run wrote, so they make sense only after it.
class TableLoadTest : public EngineTest<STableLoadData> {
 protected:
  int Run() { return DoTableLoad(&data); }

  void Names(const std::vector<const char*>& names) {
    data.CalcArray.RemoveAll();
    for (const char* n : names) data.CalcArray.Add(CalcNamed(n));
  }

  void Asc(const std::string& text) { data.InputPath = home.WriteFile("in.asc", text).string(); }

  std::string Header(const std::string& key) { return CnvHeaderValue(data.OutputPath, key); }
};

// Sizes are checked before indexing. An ASSERT that fails here leaves only this function, so the
// calling test goes on.
void ExpectRows(const std::vector<std::vector<double>>& got, const std::vector<std::vector<double>>& want,
                double tolerance = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r) {
    ASSERT_EQ(got[r].size(), want[r].size()) << "row " << r;
    for (std::size_t c = 0; c < want[r].size(); ++c) {
      // The bad flag is written as -9.990e-29, so near to 0 that EXPECT_NEAR would take a 0 for
      // it. Expected bad values are therefore tested with IsBadValue.
      if (IsBadValue(want[r][c]))
        EXPECT_TRUE(IsBadValue(got[r][c])) << "row " << r << " column " << c << ": " << got[r][c];
      else
        EXPECT_NEAR(got[r][c], want[r][c], tolerance) << "row " << r << " column " << c;
    }
  }
}

TEST_F(TableLoadTest, RoundTripThroughTheTextOutputEngineForEverySeparatorAndLabelMode) {
  CnvContent cast;
  cast.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                  {"t090C", "Temperature [ITS-90, deg C]"},
                  {"c0S/m", "Conductivity [S/m]"},
                  {"flag", "0.000e+00"}};
  for (int n = 0; n < 7; ++n)
    cast.rows.push_back({1.5 * n, 20.0 - 0.1234 * n, 4.1 + 0.001 * n, n == 3 ? kBad : 0.0});
  // One bad temperature in row 2, besides the bad flag in row 3, so a data column carries a bad
  // value through as well.
  cast.rows[2][1] = kBad;
  const auto cnv = WriteInput(cast, "cast.cnv");
  CnvHeader header;
  // The reference is read from the .cnv file, not taken from cast, so rounding in that file's text
  // isn't blamed on the round trip.
  std::vector<std::vector<double>> original = OutputRows(&header, cnv.string());

  for (int separator = 0; separator <= 3; ++separator) {
    for (int labels = 0; labels <= 2; ++labels) {
      SCOPED_TRACE("separator " + std::to_string(separator) + ", labels " + std::to_string(labels));
      STableDumpData dump;
      dump.InputPath = cnv.string();
      dump.OutputPath = (home.root() / "cast").string();
      dump.HeaderFile = 0;
      dump.AscPath = (home.root() / "cast.asc").string();
      dump.ColumnSeparator.value = separator;
      dump.LabelColumns.value = labels;
      dump.LinesPerPage = 2;  // page breaks with labels in label mode 1
      // The columns are taken over from the header in its order and all are selected, with one
      // flag for each.
      for (const VARIABLE& v : header.variables) {
        auto calc = CreateCalcObject(v.calcId);
        calc->SetOrdinal(v.ordinal);
        calc->SetUnitID(v.units);
        dump.CalcArray.Add(std::move(calc));
        dump.SelectArray.push_back(1);
      }
      ASSERT_EQ(DoTableDump(&dump), 1);

      data.InputPath = dump.AscPath;
      Names({"prDM", "t090C", "c0S/m", "flag"});
      ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
      CnvHeader loaded;
      ExpectRows(OutputRows(&loaded), original, 1e-6);
      EXPECT_EQ(loaded.nquan, 4);  // the names' own flag column, none appended
      EXPECT_EQ(Header("tableload_damaged_rows"), "0");
      // Mode 0 has one label line at the top. Mode 1 repeats it on each page: 7 rows at 2 lines a
      // page make 4 pages, so 4 label lines. Mode 2 has none. The loader counts these lines as
      // skipped.
      const int label_lines = labels == 0 ? 1 : labels == 1 ? 4 : 0;
      EXPECT_EQ(Header("tableload_skipped_lines"), std::to_string(label_lines));
    }
  }
}

TEST_F(TableLoadTest, HeaderLinesInOrder) {
  Asc("Station 7\r\n1.5 20.25\r\n2.5 20.5\r\n");
  Names({"prDM", "t090C"});
  data.ScanIntervalValue = 0.25;
  ASSERT_EQ(Run(), 1);
  const std::string text = ReadWholeFile(data.OutputPath);
  const std::string head = text.substr(0, text.find("*END*"));
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < head.size();) {
    const std::size_t end = head.find("\r\n", at);
    const std::string line = head.substr(at, end - at);
    // What stands before " =" is the key; the 2 added below steps over CR LF.
    keys.push_back(line.substr(0, line.find(" =")));
    at = end + 2;
  }
  // Two names are set; the third name and span belong to the flag column that the loader appends.
  EXPECT_EQ(keys, (std::vector<std::string>{"# nquan", "# nvalues", "# units", "# name 0", "# name 1", "# name 2",
                                            "# span 0", "# span 1", "# span 2", "# interval", "# start_time",
                                            "# bad_flag", "# tableload_date", "# tableload_in",
                                            "# tableload_skipped_lines", "# tableload_damaged_rows",
                                            "# file_type"}));
  EXPECT_EQ(Header("nquan"), "3");
  EXPECT_EQ(Header("nvalues"), "2");
  EXPECT_EQ(Header("units"), "specified");
  EXPECT_EQ(Header("name 0"), "prDM: Pressure, Digiquartz [db]");
  EXPECT_EQ(Header("name 2"), "flag:  0.000e+00");
  EXPECT_EQ(Header("span 1"), "   20.2500,    20.5000");
  EXPECT_EQ(Header("interval"), "seconds: 0.25");
  EXPECT_EQ(Header("bad_flag"), "-9.990e-29");
  EXPECT_EQ(Header("tableload_in"), data.InputPath);
  // "Station 7" has two tokens like a data row, but it is passed over because it doesn't begin
  // with a number.
  EXPECT_EQ(Header("tableload_skipped_lines"), "1");
  EXPECT_EQ(Header("file_type"), "ascii");
  ExpectRows(OutputRows(), {{1.5, 20.25, 0}, {2.5, 20.5, 0}});
}

TEST_F(TableLoadTest, IntervalUnitsAndStartTimeFromTheFileTime) {
  const std::vector<std::pair<int, std::string>> units = {{0, "seconds: 2"}, {1, "decibars: 2"}, {2, "meters: 2"}};
  for (const auto& [unit, text] : units) {
    Asc("1 2\n");
    struct utimbuf times {};
    times.actime = times.modtime = 1079352000;  // 15 March 2004 12:00:00 UTC
    // Has to follow Asc, which writes the file anew each round and so resets its time.
    ASSERT_EQ(utime(data.InputPath.c_str(), &times), 0);
    Names({"prDM", "t090C"});
    data.ScanIntervalVariable.value = unit;
    data.ScanIntervalValue = 2;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(Header("interval"), text);
    EXPECT_EQ(Header("start_time"), "Mar 15 2004 12:00:00");
  }
}

TEST_F(TableLoadTest, LinesPassedOverDamagedRowsAndBadTokens) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::vector<double>> rows;  // with the appended flag
    int skipped, damaged;
  };
  const double B = kBad;
  // A line that doesn't begin with a number is passed over and counted as skipped, such as both "P
  // T" lines of the page break case. The other rows are held to two values; one with more or fewer
  // is kept as a damaged row, all bad including its flag. A token like 03/15/2004 spoils only its
  // own value: the row isn't counted as damaged and its flag stays 0.
  const std::vector<Case> cases = {
      {"LF", "1 2\n3 4\n", {{1, 2, 0}, {3, 4, 0}}, 0, 0},
      {"CR LF and a byte-order mark", "\xEF\xBB\xBFx y\r\n1 2\r\n3 4\r\n", {{1, 2, 0}, {3, 4, 0}}, 1, 0},
      {"lone CR", "1 2\r3 4", {{1, 2, 0}, {3, 4, 0}}, 0, 0},
      {"page break and labels", "P T\n1 2\n\fP T\n3 4\n", {{1, 2, 0}, {3, 4, 0}}, 2, 0},
      {"blank and comment lines", "1 2\n\n  \n# note\nend of cast\n3 4\n", {{1, 2, 0}, {3, 4, 0}}, 4, 0},
      {"a row with a value too few or too many", "1 2\n3\n4 5 6\n7 8\n", {{1, 2, 0}, {B, B, B}, {B, B, B}, {7, 8, 0}},
       0, 2},
      {"a date token", "1 2\n03/15/2004 4\n", {{1, 2, 0}, {B, 4, 0}}, 0, 0},
      {"a number out of range", "1 2\n1e999 4\n", {{1, 2, 0}, {B, 4, 0}}, 0, 0},
      {"colons, semicolons, commas, tabs", "1:2\n3;4\n5,\t6\n", {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Asc(c.text);
    Names({"prDM", "t090C"});
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
    ExpectRows(OutputRows(), c.rows);
    EXPECT_EQ(Header("tableload_skipped_lines"), std::to_string(c.skipped));
    EXPECT_EQ(Header("tableload_damaged_rows"), std::to_string(c.damaged));
    // Damaged rows count here too, since they are kept as rows of bad values.
    EXPECT_EQ(Header("nvalues"), std::to_string(c.rows.size()));
  }
}

// Rows laid out in fields of eleven bytes, as the suite writes them, after a first line
// of two values: each is taken token by token like any other row, whatever its fields hold.
TEST_F(TableLoadTest, RowsOfElevenByteFieldsSplitAsTokens) {
  struct Case {
    const char* what;
    const char* row;  // 22 bytes
    std::vector<double> values;  // with the appended flag; none when the line is passed over
    int damaged;
  };
  const double B = kBad;
  // Splitting goes by separators, not by width. 12345678901-1234567890 has none, so it is a single
  // token where two values are due, and 1,5000 with 2.0000 gives three; both rows are damaged. A
  // nan or -inf in front makes the line pass for text and be skipped, while behind a number -inf
  // only gives a bad value.
  const std::vector<Case> cases = {
      {"plain fields", "     1.5000    -2.2500", {1.5, -2.25, 0}, 0},
      {"a sign and a point in front", "        +.5       -.25", {0.5, -0.25, 0}, 0},
      {"fields that fill their width run together", "12345678901-1234567890", {B, B, B}, 1},
      {"a comma in a field", "     1,5000     2.0000", {B, B, B}, 1},
      {"a tab before a field", "     1.5000\t    2.0000", {1.5, 2, 0}, 0},
      {"tabs filling a field", "\t\t\t\t\t\t\t1.5      2.0000", {1.5, 2, 0}, 0},
      {"not a number behind", "     2.0000       -inf", {2, B, 0}, 0},
      {"out of range", "    1.5e999     2.0000", {B, 2, 0}, 0},
      {"a date", "03/15/2004      2.0000", {B, 2, 0}, 0},
      {"not a number in front", "        nan     2.0000", {}, 0},
      {"a signed one in front", "       -inf     2.0000", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards the table: a row typed at another length would no longer be two fields of eleven.
    ASSERT_EQ(std::strlen(c.row), 22u);
    Asc(std::string("1 2\n") + c.row + "\n");
    Names({"prDM", "t090C"});
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
    std::vector<std::vector<double>> want = {{1, 2, 0}};
    // No expected values means that the line was skipped and leaves no row.
    if (!c.values.empty()) want.push_back(c.values);
    ExpectRows(OutputRows(), want);
    EXPECT_EQ(Header("tableload_skipped_lines"), c.values.empty() ? "1" : "0");
    EXPECT_EQ(Header("tableload_damaged_rows"), std::to_string(c.damaged));
  }
}

// Rows of eleven-byte fields ended by CR LF over the end of the first megabyte the reader
// takes in, the first line's length moving each row end over every place there: no row
// is lost or split, whether its CR and LF are read together or apart.
TEST_F(TableLoadTest, RowsOfElevenByteFieldsOverTheEndOfAReadPiece) {
  // 45000 rows of 24 bytes are 1,080,000 bytes, more than the 1,048,576 of the first megabyte.
  constexpr int kRows = 45000;  // of 24 bytes: past 2^20 bytes
  std::string rows;
  for (int i = 0; i < kRows; ++i) {
    char row[32];
    // Two fields of 11 characters and CR LF. The second column is the row number, so a lost or
    // split row can be seen.
    std::snprintf(row, sizeof row, "%11.3f%11d\r\n", i * 0.001, i);
    rows += row;
  }
  // A row is 24 bytes long, so 24 paddings bring each of its bytes in turn to the end of the
  // megabyte, including the place between CR and LF.
  for (int pad = 0; pad < 24; ++pad) {
    SCOPED_TRACE(pad);
    Asc("1 2" + std::string(static_cast<std::size_t>(pad), ' ') + "\r\n" + rows);
    Names({"prDM", "scan"});
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
    EXPECT_EQ(Header("nvalues"), std::to_string(kRows + 1));
    EXPECT_EQ(Header("tableload_skipped_lines"), "0");
    EXPECT_EQ(Header("tableload_damaged_rows"), "0");
    const auto got = OutputRows();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kRows + 1));
    // A sample of every 997th row is enough, because a lost row would shift the numbers of the
    // rows after it.
    for (int i = 0; i < kRows; i += 997) EXPECT_EQ(got[static_cast<std::size_t>(i) + 1][1], i);
  }
}

TEST_F(TableLoadTest, ThirtyWideColumnsOnA600CharacterLine) {
  std::string line;
  std::vector<double> want;
  for (int i = 0; i < 30; ++i) {
    char field[32];
    // 19 characters and a blank, 30 times, make the 600 checked below.
    std::snprintf(field, sizeof field, "%19.6f ", 1000.0 + i);
    line += field;
    want.push_back(1000.0 + i);
  }
  ASSERT_EQ(line.size(), 600u);
  Asc(line + "\n");
  data.CalcArray.RemoveAll();
  for (int i = 0; i < 30; ++i) {
    auto calc = CreateCalcObject(86);  // user variables: one column each
    calc->SetOrdinal(i % 5);
    calc->SetUnitID(-1);
    calc->SetName("column " + std::to_string(i));
    data.CalcArray.Add(std::move(calc));
  }
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
  want.push_back(0);
  ExpectRows(OutputRows(), {want}, 1e-3);
  // Only the part from the colon on is compared, which holds the name set above; the short name in
  // front is left open.
  EXPECT_EQ(Header("name 3").substr(Header("name 3").find(':')), ": column 3");
}

TEST_F(TableLoadTest, RefusedFilesAndSettings) {
  struct Case {
    const char* what;
    std::string text;
    double interval;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"interval 0", "1 2\n", 0.0, "Error, scan interval must be greater than 0"},
      {"negative interval", "1 2\n", -1.0, "Error, scan interval must be greater than 0"},
      {"more columns than names", "x\n1 2 3\n", 0.5, "Error, the data have 3 columns but 2 column names are set in "},
      {"no data line", "a b\nc d\n", 0.5, "Error, data line not found in "},
      {"a line over 1 MiB", "1 2\n" + std::string(std::size_t{1} << 21, '5') + "\n", 0.5,
       "Error, line 2 is too long in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.errors.clear();
    std::filesystem::remove(data.OutputPath);
    Asc(c.text);
    Names({"prDM", "t090C"});
    data.ScanIntervalValue = c.interval;
    EXPECT_EQ(Run(), 0);
    ASSERT_FALSE(page.errors.empty());
    // Only the start is compared, since some messages go on after "in ".
    EXPECT_EQ(page.errors.back().substr(0, c.error.size()), c.error);
    EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
  }
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"in.asc"}));  // no temporary file left
}

TEST_F(TableLoadTest, StopKeepsWhatWasWritten) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += std::to_string(i) + " 1\n";
  Asc(text);
  Names({"prDM", "t090C"});
  // Set before the run, so the stop is already there when loading starts. The run still reports 1,
  // and the first data line is written.
  stop = 1;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(OutputRows().size(), 1u);  // the data line only
}

}  // namespace
}  // namespace castflow::test
