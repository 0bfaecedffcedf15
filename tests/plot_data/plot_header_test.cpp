// The plot reader's header pass: columns, synthetic and derived columns, names, start
// time, and one message per kind of broken header.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "plot/data/cnv_variable_list.h"
#include "plot/data/plot_data_file.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_plot/plot_cnv_writer.h"

namespace castflow::test {
namespace {

// The tests write small CNV files, many with one header line broken on purpose, and run
// CPlotDataFile::Open and then ReadHeader on them. A good header is checked through the columns,
// spans and names it yields, a broken one through the message box a MessageBoxScript expects under
// this caption. ThreeScans supplies the sound file, Edited changes a line of its header, and
// NameLine works out the line number one message quotes. An expected box has to be scripted before
// the call that raises it. ParsePlotStartTime and ReadCnvVariableList are called directly and
// report through an error string instead.
constexpr const char* kCaption = "Converted File Error";

PlotCnvContent ThreeScans() {
  PlotCnvContent content;
  content.columns = PressureTemperatureConductivityFlag();
  // The values matter to later tests: temperature runs from 9.0 to 10.0, which the span checks
  // expect, and three scans at 0.5 s give 1.5 s of elapsed time.
  content.rows = {{1.0, 10.0, 3.5, 0.0}, {2.0, 9.5, 3.4, 0.0}, {3.0, 9.0, 3.3, 0.0}};
  return content;
}

// Replaces the header line that begins with `prefix` (or removes it when `replacement` is empty).
std::vector<std::string> Edited(std::vector<std::string> lines, const std::string& prefix, const std::string& replacement) {
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    // rfind with position 0 matches only at the start of the line, so the prefix is not found
    // further inside it.
    if (it->rfind(prefix, 0) != 0) continue;
    if (replacement.empty()) lines.erase(it);
    else *it = replacement;
    // Only the first match is changed, so repeated calls with the same prefix take the matching
    // lines away one by one.
    return lines;
  }
  // Without this failure, a prefix that matches nothing would leave the header sound and the case
  // would test something else.
  ADD_FAILURE() << "no header line " << prefix;
  return lines;
}

// The line number (from 1) of the header's "# name <index>" line.
int NameLine(int index) {
  const std::vector<std::string> lines = PlotCnvHeaderLines(ThreeScans());
  // The blank after the index keeps "# name 1" from matching "# name 10".
  const std::string prefix = "# name " + std::to_string(index) + " ";
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
  return -1;
}

TEST(PlotHeaderTest, BrokenHeadersGiveTheirMessageAndFileName) {
  struct Case {
    const char* what;
    // Takes the lines by value, so each case edits its own copy of the sound header.
    std::function<std::vector<std::string>(std::vector<std::string>)> edit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"nvalues missing", [](auto l) { return Edited(l, "# nvalues", ""); }, "Header entry 'nvalues' not found"},
      {"nvalues text", [](auto l) { return Edited(l, "# nvalues", "# nvalues = many"); },
       "Header entry 'nvalues' could not be read"},
      {"nvalues 0", [](auto l) { return Edited(l, "# nvalues", "# nvalues = 0"); }, "Scan data is missing from file"},
      {"nvalues negative", [](auto l) { return Edited(l, "# nvalues", "# nvalues = -7"); },
       "Scan data is missing from file"},
      {"units missing", [](auto l) { return Edited(l, "# units", ""); }, "Header entry 'units' not found"},
      {"no names", [](auto l) {
         // The file has four name lines and each call removes the first one left.
         for (int i = 0; i < 4; ++i) l = Edited(l, "# name", "");
         return l;
       }, "The 'name' header entries were not found"},
      {"more spans", [](auto l) {
         // Spans are numbered from 0, so "span 4" is a fifth span against four names.
         l.insert(l.begin() + 12, "# span 4 =      0.0000,     1.0000");
         return l;
       }, "The number of 'name' entries does not equal the number of 'span' entries"},
      {"unknown name", [](auto l) { return Edited(l, "# name 1", "# name 1 = nosuch: Nothing"); },
       "The number of 'name' entries does not equal the number of 'span' entries"},
      {"name after the interval", [](auto l) {
         // A fifth name below the interval line has no span to go with it, which gives the count
         // message.
         l.insert(l.begin() + 14, "# name 4 = prDM: Pressure, Digiquartz [db]");
         return l;
       }, "The number of 'name' entries does not equal the number of 'span' entries"},
      {"span before its name", [](auto l) {
         // The totals still agree here, four names and four spans. The case shows that the order
         // counts as well: a span met before its name is refused with the same message.
         l = Edited(l, "# name 3", "");
         l.insert(l.begin() + 12, "# name 3 = flag: 0.000e+00");
         return l;
       }, "The number of 'name' entries does not equal the number of 'span' entries"},
      {"span without =", [](auto l) { return Edited(l, "# span 1", "# span 1   1.0, 2.0"); },
       "Header entry 'span 1' missing '='"},
      {"span one number", [](auto l) { return Edited(l, "# span 2", "# span 2 = 1.0"); },
       "Header entry 'span 2' could not be read"},
      {"interval text", [](auto l) { return Edited(l, "# interval", "# interval = seconds: fast"); },
       "Header entry 'interval = seconds:' could not be read"},
      {"interval missing", [](auto l) { return Edited(l, "# interval", ""); }, "Header entry 'interval' not found"},
      {"start_time short", [](auto l) { return Edited(l, "# start_time", "# start_time = May 18 2006"); },
       "Header entry 'start_time' could not be read"},
      {"start_time missing", [](auto l) { return Edited(l, "# start_time", ""); },
       "Header entry 'start_time' not found"},
      {"bad_flag text", [](auto l) { return Edited(l, "# bad_flag", "# bad_flag = none"); },
       "Header entry 'bad_flag' could not be read"},
      {"bad_flag missing", [](auto l) { return Edited(l, "# bad_flag", ""); }, "Header entry 'bad_flag' not found"},
      {"file_type unknown", [](auto l) { return Edited(l, "# file_type", "# file_type = text"); },
       "Header entry 'file_type' not found"},
      {"stray line", [](auto l) {
         // The message speaks of *END* because the reader gives up at a line it does not take for
         // a header line, before it gets to the end mark.
         l.insert(l.begin() + 3, "x marks the spot");
         return l;
       }, "Required header *END* line not found"},
      {"long line", [](auto l) {
         l.insert(l.begin() + 3, "# " + std::string(600, 'a'));
         return l;
       }, "Header line length exceeds buffer length"},
      // The engines' checks: no more columns than they take, no NUL in a header line.
      {"nquan at the int limit", [](auto l) { return Edited(l, "# nquan", "# nquan = 2147483647"); },
       "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"nquan over the column limit", [](auto l) { return Edited(l, "# nquan", "# nquan = 100001"); },
       "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"more name lines than the column limit", [](auto l) {
         // 100001 names is one above the limit. The nquan line stays as it was, so this shows that
         // the name lines are counted on their own account.
         std::vector<std::string> names;
         for (int i = 0; i < 100001; ++i) names.push_back("# name " + std::to_string(i) + " = t068C: T");
         // The names go in before the first sound name line, which keeps them ahead of the spans.
         l.insert(std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind("# name", 0) == 0; }),
                  names.begin(), names.end());
         return l;
       }, "Header entries 'name' exceed the limit of 100000 columns"},
      {"NUL in a name line", [](auto l) { return Edited(l, "# name 1", std::string("# name 1 = t068C:\0T", 19)); },
       "Header line " + std::to_string(NameLine(1)) + " holds a NUL byte"},
  };
  TempHome home;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlotCnvContent content = ThreeScans();
    const auto path = home.root() / "broken.cnv";
    WritePlotCnv(path, content, c.edit(PlotCnvHeaderLines(content)));
    // A new object for each case: ReadHeader keeps earlier columns when it fails, so the column
    // count of 0 below holds only for a file never read before.
    CPlotDataFile file;
    // Open succeeds even though the header is broken; the contents are judged only in ReadHeader.
    ASSERT_TRUE(file.Open(path.string(), true));
    MessageBoxScript boxes;
    // Header messages end in the bare file name, not the whole path.
    boxes.Expect(kCaption, c.message + " in broken.cnv.");
    EXPECT_FALSE(file.ReadHeader());
    EXPECT_EQ(file.GetColumnCount(), 0);
  }
}

TEST(PlotHeaderTest, AFileWithoutItsEndOrNotThereIsReported) {
  TempHome home;
  // The header stops without an *END* line, so the reader runs into the end of the file while
  // still looking for entries.
  const auto path = home.WriteFile("cut.cnv", "# nvalues = 3\r\n# units = specified\r\n");
  CPlotDataFile file;
  ASSERT_TRUE(file.Open(path.string(), true));
  MessageBoxScript boxes;
  boxes.Expect(kCaption, "Unexpected end of file in cut.cnv.");
  EXPECT_FALSE(file.ReadHeader());
  const std::string missing = (home.root() / "none.cnv").string();
  // Here the message carries the full path, unlike the header messages.
  boxes.Expect(kCaption, missing + " could not be opened.");
  EXPECT_FALSE(file.Open(missing, true));
  // The second argument decides whether a failed open shows a box, so none is scripted for this
  // call.
  EXPECT_FALSE(file.Open(missing, false));  // no box
}

TEST(PlotHeaderTest, ColumnsAreTheNamedThenSyntheticThenDerivedOnes) {
  TempHome home;
  PlotCnvContent content = ThreeScans();
  content.nvalues = 3;
  const auto path = home.root() / "cast.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  ASSERT_TRUE(file.Open(path.string(), false));
  ASSERT_TRUE(file.ReadHeader());
  EXPECT_EQ(file.GetHeaderColumnCount(), 4);
  // scan count, elapsed seconds, minutes, hours, then salinity and sigma-theta of pair 0
  ASSERT_EQ(file.GetColumnCount(), 10);
  // Four columns from the file, four synthetic ones (72 for the scan count, 84 three times for the
  // elapsed time) and two derived ones, 70 and 15.
  const int ids[] = {65, 81, 12, 20, 72, 84, 84, 84, 70, 15};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(file.GetColumn(i)->GetCalcID(), ids[i]) << i;
  // The three elapsed time columns share calc id 84 and differ only in their unit.
  EXPECT_EQ(file.GetColumn(5)->GetUnitID(), 52);
  EXPECT_EQ(file.GetColumn(6)->GetUnitID(), 39);
  EXPECT_EQ(file.GetColumn(7)->GetUnitID(), 22);
  EXPECT_EQ(file.GetColumn(9)->GetUnitID(), 53);
  // The scan count has no span line of its own: it runs from 1 to the number of scans, 3 here.
  EXPECT_DOUBLE_EQ(file.GetSpanMin(4), 1.0);
  EXPECT_DOUBLE_EQ(file.GetSpanMax(4), 3.0);
  EXPECT_DOUBLE_EQ(file.GetSpanMax(5), 1.5);  // 3 scans x 0.5 s
  EXPECT_DOUBLE_EQ(file.GetSpanMax(6), 1.5 / 60);
  EXPECT_DOUBLE_EQ(file.GetSpanMin(1), 9.0);
  EXPECT_DOUBLE_EQ(file.GetSpanMax(1), 10.0);
  EXPECT_EQ(file.GetFileType(), kPlotFileAscii);
  EXPECT_FLOAT_EQ(file.GetBadFlag(), -9.990e-29f);
  EXPECT_TRUE(file.IsDerivedColumn(8));
  EXPECT_TRUE(file.IsDerivedColumn(9));
  // Column 4 is synthetic, not derived: it needs no seawater inputs.
  EXPECT_FALSE(file.IsDerivedColumn(4));
  EXPECT_EQ(file.GetDerivedSalinityColumn(0), 8);
  // The file has one set of pressure, temperature and conductivity, so there is a pair 0 but no
  // pair 1.
  EXPECT_EQ(file.GetDerivedSalinityColumn(1), -1);
  EXPECT_EQ(file.FindAxisColumn(70, -1, 0, 0, true), 8);
  // The last argument chooses between file columns and derived ones: temperature 81 is found at
  // column 1 with false, but gives -1 with true because the derived columns are 70 and 15.
  EXPECT_EQ(file.FindAxisColumn(81, 5, 0, 0, false), 1);
  EXPECT_EQ(file.FindAxisColumn(81, 5, 0, 0, true), -1);
  EXPECT_EQ(file.GetDisplayName(8).rfind("Derived ", 0), 0u);
  EXPECT_EQ(file.FindPressure(), 0);
  EXPECT_EQ(file.FindTemperature(0), 1);
  // Id 12 occurs once in this file, so asking for it with 1 finds nothing.
  EXPECT_EQ(file.FindColumn(12, 1), -1);
}

TEST(PlotHeaderTest, SyntheticColumnsOnlyWhereTheFileHasNone) {
  TempHome home;
  PlotCnvContent content;
  // The file brings its own scan count and elapsed time, so neither is added and the count stays
  // at 3.
  content.columns = {{"scan", "Scan Count"}, {"timeS", "Time, Elapsed [seconds]"}, {"t068C", "Temperature"}};
  content.rows = {{1, 0.0, 5.0}, {2, 0.5, 5.5}};
  WritePlotCnv(home.root() / "own.cnv", content);
  CPlotDataFile own;
  ASSERT_TRUE(own.Open((home.root() / "own.cnv").string(), false));
  ASSERT_TRUE(own.ReadHeader());
  EXPECT_EQ(own.GetColumnCount(), 3);  // no pressure: no derived pair either

  content.columns = {{"t068C", "Temperature"}};
  content.rows = {{5.0}, {5.5}};
  // A pressure interval says nothing about time: elapsed time cannot be worked out from it, and
  // GetInterval gives 0.
  content.interval = "decibars: 1";
  WritePlotCnv(home.root() / "binned.cnv", content);
  CPlotDataFile binned;
  ASSERT_TRUE(binned.Open((home.root() / "binned.cnv").string(), false));
  ASSERT_TRUE(binned.ReadHeader());
  ASSERT_EQ(binned.GetColumnCount(), 2);  // the scan count, no elapsed time
  EXPECT_EQ(binned.GetColumn(1)->GetCalcID(), 72);
  EXPECT_EQ(binned.GetInterval(), 0.0);
}

TEST(PlotHeaderTest, DuplicatesAreNumberedInDisplayNames) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"t068C", "a"}, {"t068C", "b"}, {"prDM", "p"}, {"t068C", "c"}, {"t068C", "d"}};
  content.rows = {{1, 2, 3, 4, 5}};
  WritePlotCnv(home.root() / "dup.cnv", content);
  CPlotDataFile file;
  ASSERT_TRUE(file.Open((home.root() / "dup.cnv").string(), false));
  ASSERT_TRUE(file.ReadHeader());
  // Display names are built on the calc's own full name, so the differing labels "a" to "d" in the
  // file play no part.
  const std::string base = file.GetColumn(0)->FullName();
  EXPECT_EQ(file.GetDisplayName(0), base + ", 1st");
  EXPECT_EQ(file.GetDisplayName(1), base + ", 2nd");
  // A quantity that occurs once gets no number. The pressure between the temperatures does not use
  // one up either, so column 3 is the third temperature.
  EXPECT_EQ(file.GetDisplayName(2), file.GetColumn(2)->FullName());
  EXPECT_EQ(file.GetDisplayName(3), base + ", 3rd");
  EXPECT_EQ(file.GetDisplayName(4), base + ", 4th");
  EXPECT_EQ(file.GetDuplicateNumber(4), 4);
  // The fourth argument is the duplicate number, counted from 1: 3 picks the third temperature,
  // which sits in column 3.
  EXPECT_EQ(file.FindAxisColumn(81, 5, 0, 3, false), 3);
}

TEST(PlotHeaderTest, StartTimesAreNormalisedInUtc) {
  struct Case {
    const char* text;
    int year, month, day, hour;
  };
  // The expected values are in struct tm terms: years count from 1900 and months from 0, so May
  // 2005 is 105 and 4. The 13th month of 2006 becomes January 2007 (107, 0), and hour 25 on
  // January 31 becomes 01:00 on February 1 (month 1, day 1, hour 1).
  const Case cases[] = {
      {"May 18 2005 10:00:00", 105, 4, 18, 10},
      {"May 18 05 10:00:00", 5, 4, 18, 10},
      {"Xyz 18 2006 10:00:00", 107, 0, 18, 10},  // an unknown month is the 13th
      {"Jan 31 2006 25:00:00", 106, 1, 1, 1},    // carried over
  };
  for (const Case& c : cases) {
    struct tm time = {};
    std::string error;
    ASSERT_TRUE(ParsePlotStartTime(c.text, &time, &error)) << c.text;
    EXPECT_EQ(time.tm_year, c.year) << c.text;
    EXPECT_EQ(time.tm_mon, c.month) << c.text;
    EXPECT_EQ(time.tm_mday, c.day) << c.text;
    EXPECT_EQ(time.tm_hour, c.hour) << c.text;
  }
  struct tm time = {};
  std::string error;
  EXPECT_FALSE(ParsePlotStartTime("sometime", &time, &error));
  EXPECT_EQ(error, "Header entry 'start_time' could not be read");
}

TEST(PlotHeaderTest, AFailedReReadKeepsTheEarlierColumns) {
  TempHome home;
  const PlotCnvContent content = ThreeScans();
  const auto path = home.root() / "cast.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  ASSERT_TRUE(file.Open(path.string(), false));
  ASSERT_TRUE(file.ReadHeader());
  const int columns = file.GetColumnCount();
  // The file is rewritten under the open object, and the next ReadHeader sees the new header
  // without another Open.
  WritePlotCnv(path, content, Edited(PlotCnvHeaderLines(content), "# bad_flag", ""));
  MessageBoxScript boxes;
  boxes.Expect(kCaption, "Header entry 'bad_flag' not found in cast.cnv.");
  EXPECT_FALSE(file.ReadHeader());
  // The columns of the first read are still there, so a failed read does not leave the object half
  // filled.
  EXPECT_EQ(file.GetColumnCount(), columns);
}

TEST(CnvVariableListTest, ReadsNamesWithPolynomialLabelsAndExclusions) {
  TempHome home;
  PlotCnvContent content = ThreeScans();
  content.columns.push_back({"upoly0", "upoly 0, Oxygen ratio"});
  // Every row needs a value for the added fifth column.
  for (auto& row : content.rows) row.push_back(1.0);
  const auto path = home.root() / "poly.cnv";
  WritePlotCnv(path, content);
  CCalcArray calcs;
  // The list of excluded calc ids ends with -1. Id 20 is the flag column, so five columns leave
  // four and the polynomial moves up to index 3.
  const int excluded[] = {20, -1};
  std::string error;
  ASSERT_TRUE(ReadCnvVariableList(path.string(), calcs, excluded, &error));
  ASSERT_EQ(calcs.GetSize(), 4);
  EXPECT_EQ(calcs.GetAt(3)->GetCalcID(), 87);
  // Only the part of the label after the comma becomes the name: "upoly 0, Oxygen ratio" gives
  // "Oxygen ratio".
  EXPECT_EQ(calcs.GetAt(3)->GetName(), "Oxygen ratio");

  WritePlotCnv(path, content, Edited(PlotCnvHeaderLines(content), "# units", ""));
  // A null list excludes nothing. The read fails on the header, and the array passed in must keep
  // its four entries.
  EXPECT_FALSE(ReadCnvVariableList(path.string(), calcs, nullptr, &error));
  EXPECT_EQ(error, "Header entry 'units' not found in poly.cnv.");
  EXPECT_EQ(calcs.GetSize(), 4);  // as it was
}

}  // namespace
}  // namespace castflow::test
