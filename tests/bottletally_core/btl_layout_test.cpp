// The .btl as a whole: header, column heads and bottle lines, byte for byte.
#include <filesystem>
#include <regex>

#include "tests/bottletally_core/ros_fixture.h"

namespace castflow::test {
namespace {

// Ends each line with CR LF, the line ending the layout tests compare byte for byte. An empty list
// gives an empty string.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Six rows of 11-character columns for three bottles: three scans for bottle 1, two for bottle 2
// and one for bottle 3, so the expected texts also cover a bottle whose deviation is zero. The nbf
// column says which bottle a row belongs to, and the scan column times 0.25 s gives its time after
// start_time. Changing a row, the interval or the start time changes the literals expected in
// every test below.
const std::string kCast1 = Crlf({
    "* Tidewell Data File:",
    "* FileName = cast1.hex",
    "# nquan = 6",
    "# nvalues = 6",
    "# units = specified",
    "# name 0 = prDM: Pressure, Digiquartz [db]",
    "# name 1 = t090C: Temperature [ITS-90, deg C]",
    "# name 2 = c0S/m: Conductivity [S/m]",
    "# name 3 = scan: scan number",
    "# name 4 = nbf: number of bottles fired",
    "# name 5 = flag:  0.000e+00",
    "# interval = seconds: 0.25",
    "# start_time = Mar 02 2006 10:00:00",
    "# bad_flag = -9.990e-29",
    "# rawdecode_bottle_scan_range_source = BL file",
    "*END*",
    "    100.000    10.0000   3.800000         99          1  0.000e+00",
    "    100.100    10.0010   3.800100        100          1  0.000e+00",
    "    100.200    10.0020   3.800200        101          1  0.000e+00",
    "    200.000     8.0000   3.600000        400          2  0.000e+00",
    "    200.500     8.0100   3.601000        401          2  0.000e+00",
    "    300.000     6.5000   3.450000       3601          3  0.000e+00",
});

class BtlLayoutTest : public BottleTallyTest {
 protected:
  // The base SetUp has to run first, because it sets the output and instrument paths that the run
  // reads. A test that needs another input calls WriteInputText again, which leaves the averaged
  // and derived lists as set here.
  void SetUp() override {
    BottleTallyTest::SetUp();
    WriteInputText(kCast1);
    // All six columns are named in file order, but just pressure and temperature are selected, so
    // conductivity gets no column in the output even though the file holds it.
    Average({"prDM", "t090C", "c0S/m", "scan", "nbf", "flag"}, {"prDM", "t090C"});
    // This adds the one derived column, headed Sal00, which the output places before the averaged
    // ones.
    Derive(70, 0, 1);
  }
};

// Bottle 2 shows the arithmetic: pressures 200.000 and 200.500 average 200.250, and with the n - 1
// divisor deviate by 0.5 / sqrt(2) = 0.354. The times are scan times: scan 100 at 0.25 s is 25 s
// after 10:00:00, and scan 3601 is 900.25 s, printed as 10:15:00.
TEST_F(BtlLayoutTest, WithoutLogOrSerialNumbersTimesComeFromTheScans) {
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(page.errors.empty());
  // The counts, units, name lines, bad_flag and end mark of the input are absent here; the
  // remaining header lines keep their order.
  const std::string expected_head = Crlf({
      "* Tidewell Data File:",
      "* FileName = cast1.hex",
      "# interval = seconds: 0.25",
      "# start_time = Mar 02 2006 10:00:00",
      "# rawdecode_bottle_scan_range_source = BL file",
  });
  // With no log beside the input, the bottletally_in line ends after the instrument path. The
  // deviation lines leave the salinity field blank, since the derived value has an average only.
  const std::string expected_bottles =
      "# bottletally_in = " + data.InputPath + " " + data.InstrumentPath + "\r\n" +
      Crlf({
          "    Bottle        Date      Sal00       PrDM      T090C",
          "  Position        Time                                 ",
          "      1    Mar 02 2006    34.8619    100.100    10.0010 (avg)",
          "              10:00:25                 0.100     0.0010 (sdev)",
          "      2    Mar 02 2006    34.6757    200.250     8.0050 (avg)",
          "              10:01:40                 0.354     0.0071 (sdev)",
          "      3    Mar 02 2006    34.4874    300.000     6.5000 (avg)",
          "              10:15:00                 0.000     0.0000 (sdev)",
      });
  std::string text = Output();
  // Fatal on purpose: the substr below throws if the output is shorter than the head.
  ASSERT_EQ(text.substr(0, expected_head.size()), expected_head);
  std::string rest = text.substr(expected_head.size());
  std::smatch date;
  // The run's own time differs on every run, so this line is matched by its shape and then cut off
  // by its length, leaving text that can be compared exactly.
  ASSERT_TRUE(std::regex_search(rest, date,
                                std::regex("^# bottletally_date = [A-Z][a-z]{2} \\d{2} \\d{4} \\d{2}:\\d{2}:\\d{2}, "
                                           "[^\r\n]+\r\n")));
  EXPECT_EQ(rest.substr(static_cast<std::size_t>(date.length(0))), expected_bottles);
}

// A log line holds the firing number, the bottle position, the time and the scan range. Bottle 1
// is therefore printed as position 5 at 10:15:30, not at its scan time 10:00:25. Serial numbers
// are looked up by position, not by firing number: position 5 gives 0455.
TEST_F(BtlLayoutTest, LogAndSerialNumbersGivePositionsTimesAndSerials) {
  // The RESET line and the mix of LF and CR LF endings must not disturb the reading of the bottle
  // lines around them.
  home.WriteFile("cast1.bl", "cast1.bl\n1, 5, Mar 02 2006 10:15:30, 99, 101\nRESET Mar 02 2006\n"
                             "2, 7, Mar 02 2006 10:21:10, 400, 401\r\n3, 9, Mar 02 2006 10:30:45, 3601, 3601\n");
  // Found whatever the letter case of its extension.
  home.WriteFile("cast1.SN", "5, 0455\r\n7, 1234\n40, 9999\n");
  data.OutputMinMaxValues = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(page.errors.empty());
  std::string text = Output();
  EXPECT_NE(text.find("# bottletally_in = " + data.InputPath + " " + data.InstrumentPath + " " +
                      (home.root() / "cast1.bl").string() + "\r\n"),
            std::string::npos);
  auto lines = BottleLines();
  // Two head lines plus four lines for each of three bottles: average, deviation, minimum and
  // maximum.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "    Bottle     Bottle        Date      Sal00       PrDM      T090C");
  // With serial numbers the leading part is 33 characters instead of 22; the 33 blanks after it
  // pad the three value columns.
  EXPECT_EQ(lines[1], "  Position       S/N         Time" + std::string(33, ' '));
  EXPECT_EQ(lines[2], "      5          0455 Mar 02 2006    34.8619    100.100    10.0010 (avg)");
  EXPECT_EQ(lines[3], std::string(25, ' ') + "10:15:30" + std::string(17, ' ') + "0.100     0.0010 (sdev)");
  // The 44 blanks are the 33 of the leading part and the 11 of the salinity column, which has no
  // minimum or maximum.
  EXPECT_EQ(lines[4], std::string(44, ' ') + "    100.000    10.0000 (min)");
  EXPECT_EQ(lines[5], std::string(44, ' ') + "    100.200    10.0020 (max)");
  EXPECT_EQ(lines[6].substr(0, 33), "      7          1234 Mar 02 2006");
  EXPECT_EQ(lines[7].substr(0, 33), std::string(25, ' ') + "10:21:10");
  // The serial number file has no line for position 9, so that field stays blank and the date
  // keeps its place.
  EXPECT_EQ(lines[10].substr(0, 33), "      9" + std::string(14, ' ') + " Mar 02 2006");
  EXPECT_EQ(lines[11].substr(0, 33), std::string(25, ' ') + "10:30:45");
}

// A bottle falls back on its own number and scan time separately from the others: bottle 2 still
// gets position 7 and its log time although the lines before it fail.
TEST_F(BtlLayoutTest, BottlesWithoutAReadableLogLineKeepTheirNumberAndScanTimes) {
  // Bottle 1's lines are unreadable: the first lacks its time, the second has a month
  // text far longer than any month (read with its bound). The log has no line of bottle 3.
  home.WriteFile("cast1.BL", "cast1.bl\n1, 5, Mar 02 2006\n" + std::string("1, 6, ") + std::string(300, 'M') +
                                 " 02 2006 10:21:10, 99, 101\n2, 7, Mar 02 2006 10:21:10, 400, 401\n");
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2].substr(0, 22), "      1    Mar 02 2006");
  EXPECT_EQ(lines[3].substr(0, 22), std::string(14, ' ') + "10:00:25");
  EXPECT_EQ(lines[4].substr(0, 22), "      7    Mar 02 2006");
  EXPECT_EQ(lines[5].substr(0, 22), std::string(14, ' ') + "10:21:10");
  EXPECT_EQ(lines[6].substr(0, 22), "      3    Mar 02 2006");
  EXPECT_EQ(lines[7].substr(0, 22), std::string(14, ' ') + "10:15:00");
}

// A bottle file whose first bottle was skipped in the conversion: its scans count bottles
// 2 and 3. Each bottle takes the log line of its own number, and without a log it is
// named by that number; the salinity of each stays with its bottle.
TEST_F(BtlLayoutTest, BottlesTakeTheirOwnNumbersLogLinesWhenTheFirstWasSkipped) {
  std::string text = kCast1;
  // The 7 is the length of the end mark with its CR LF, so the cut falls exactly where the data
  // rows begin.
  const std::size_t rows = text.find("*END*\r\n") + 7;
  text = text.substr(0, rows) + Crlf({
                                    "    200.000     8.0000   3.600000        400          2  0.000e+00",
                                    "    200.500     8.0100   3.601000        401          2  0.000e+00",
                                    "    300.000     6.5000   3.450000       3601          3  0.000e+00",
                                });
  // The row count in the header has to follow the rows, now three; 13 is the length of the
  // replaced text.
  text.replace(text.find("# nvalues = 6"), 13, "# nvalues = 3");
  WriteInputText(text);
  // The log keeps its line for bottle 1. If lines were matched by their order instead of their
  // number, bottle 2 would come out as position 5 at 10:15:30.
  const std::string log = "cast1.bl\n1, 5, Mar 02 2006 10:15:30, 99, 101\nRESET Mar 02 2006\n"
                          "2, 7, Mar 02 2006 10:21:10, 400, 401\n3, 9, Mar 02 2006 10:30:45, 3601, 3601\n";
  const struct {
    bool with_log;
    const char* bottle2;
    const char* time2;
    const char* bottle3;
    const char* time3;
  } cases[] = {
      {true, "      7    Mar 02 2006", "10:21:10", "      9    Mar 02 2006", "10:30:45"},
      {false, "      2    Mar 02 2006", "10:01:40", "      3    Mar 02 2006", "10:15:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with_log ? "with the log" : "without a log");
    // Removing a file that does not exist is no error, so this also works on the first pass; on
    // the second it takes away the log of the pass before.
    std::filesystem::remove(home.root() / "cast1.bl");
    if (c.with_log) home.WriteFile("cast1.bl", log);
    ASSERT_EQ(Run(), 1);
    auto lines = BottleLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].substr(0, 22), c.bottle2);
    EXPECT_EQ(lines[3].substr(0, 22), std::string(14, ' ') + c.time2);
    EXPECT_EQ(lines[4].substr(0, 22), c.bottle3);
    EXPECT_EQ(lines[5].substr(0, 22), std::string(14, ' ') + c.time3);
    // Characters 22 to 32 are the first value column after the 22-character leading part.
    EXPECT_EQ(lines[2].substr(22, 11), "    34.6757");  // bottle 2's water
    EXPECT_EQ(lines[4].substr(22, 11), "    34.4874");
  }
}

TEST_F(BtlLayoutTest, WithoutStartTimeScanTimesCountFrom1970) {
  std::string text = kCast1;
  // Erases from the start_time line up to the next header line, CR LF included, so no blank line
  // is left in the header.
  text.erase(text.find("# start_time"), text.find("# bad_flag") - text.find("# start_time"));
  WriteInputText(text);
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2].substr(0, 22), "      1    Jan 01 1970");
  // Scan 100 at 0.25 s is 25 s, counted here from midnight on Jan 01 1970.
  EXPECT_EQ(lines[3].substr(0, 22), std::string(14, ' ') + "00:00:25");
}

TEST_F(BtlLayoutTest, SerialNumbersAreReadWithBoundsAndOnlyForPositionsOneTo36) {
  const std::string long_serial(60, 'X');
  // Positions 37 and 0 lie just outside the accepted range, and the last line has no number at
  // all; the run must still succeed with them present.
  home.WriteFile("cast1.sn", "1, " + long_serial + "\n2, 77\n36, 3636\n37, 3737\n0, 0000\nnot a line\n");
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 8u);
  // Cut to 39 characters: it overflows its 11 places, as long serials do.
  EXPECT_EQ(lines[2].substr(0, 10 + 39), "      1   " + std::string(39, 'X'));
  // Without a log the bottle number serves as the position. The serial is right-aligned in 11
  // places after three blanks, and the overlong one before it leaves this line unharmed.
  EXPECT_EQ(lines[4].substr(0, 33), "      2            77 Mar 02 2006");
}

TEST_F(BtlLayoutTest, ProcessingLinesAreCopiedWithoutBadFlagAndScansMarked) {
  std::string text = kCast1;
  // A replacement of length zero inserts the lines before the rawdecode line and removes nothing.
  text.replace(text.find("# rawdecode_bottle"), 0,
               "# extra = kept\r\n\r\n# scans_marked = 12\r\n# marked_detail = dropped\r\n");
  WriteInputText(text);
  ASSERT_EQ(Run(), 1);
  std::string out = Output();
  // The date line follows the kept blank line directly. So copying stops at scans_marked for the
  // rest of the header: even the rawdecode line, copied in the other tests, is gone here.
  EXPECT_NE(out.find("# start_time = Mar 02 2006 10:00:00\r\n# extra = kept\r\n\r\n# bottletally_date"),
            std::string::npos);
  EXPECT_EQ(out.find("scans_marked"), std::string::npos);
  EXPECT_EQ(out.find("marked_detail"), std::string::npos);
  EXPECT_EQ(out.find("bad_flag"), std::string::npos);
  EXPECT_EQ(out.find("# name"), std::string::npos);
  EXPECT_EQ(out.find("*END*"), std::string::npos);
}

}  // namespace
}  // namespace castflow::test
