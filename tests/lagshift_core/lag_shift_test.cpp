// The sensor alignment engine on small generated casts: whole-scan and fractional
// advances and delays against values worked out by hand, bad values at the ends and
// beside bad inputs, the header lines, refused records and files, output onto input.
#include <cmath>

#include "engines/LagShiftCore/lag_shift.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

// Each test fills the engine's data record with variables and their advances in seconds, writes a
// small cast as the input file, runs the engine and reads the output file back column by column.
// AdvanceValues runs parallel to CalcArray, so Advance adds to both, and the table tests empty
// both before each case. B marks a value that must come out bad, either because the shifted scan
// would lie outside the cast or because an input it needs is bad. A refused record or file shows
// as return value 0 with one message on the page.
constexpr double B = kBad;

class LagShiftTest : public EngineTest<SLagShift_Data> {
 protected:
  int Run() { return DoLagShift(&data); }

  void Advance(int calcId, int ordinal, int unit, double seconds) {
    auto calc = CreateCalcObject(calcId);
    calc->SetOrdinal(ordinal);
    calc->SetUnitID(unit);
    data.CalcArray.Add(std::move(calc));
    data.AdvanceValues.push_back(seconds);
  }
  void AdvanceTemperature(double seconds) { Advance(81, 0, 6, seconds); }
  void AdvanceConductivity(double seconds) { Advance(12, 0, 4, seconds); }

  // Pressure n, the given temperatures, conductivity 30 + n, flag 0; interval 0.5 s.
  static CnvContent Cast(const std::vector<double>& temperatures, bool binary = false) {
    CnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                       {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"flag", "0.000e+00"}};
    // Pressure equals the row number, so an untouched pressure column can be compared with Ramp of
    // the same length.
    for (std::size_t n = 0; n < temperatures.size(); ++n)
      content.rows.push_back({static_cast<double>(n), temperatures[n], 30.0 + static_cast<double>(n), 0.0});
    content.binary = binary;
    return content;
  }

  static std::vector<double> Ramp(int count) {
    std::vector<double> v;
    for (int n = 0; n < count; ++n) v.push_back(n);
    return v;
  }
};

void ExpectColumn(const std::vector<double>& got, const std::vector<double>& want) {
  // The size check ends this helper on a mismatch, which keeps the loop from reading past the end
  // of got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("scan " + std::to_string(i));
    // Bad values are compared by kind, since a nearness check is meant for real readings only.
    if (IsBadValue(want[i]))
      EXPECT_TRUE(IsBadValue(got[i])) << got[i];
    else
      EXPECT_NEAR(got[i], want[i], 1e-4);
  }
}

TEST_F(LagShiftTest, AdvancesAndDelaysAgainstHandValues) {
  struct Case {
    const char* what;
    double seconds;  // interval 0.5 s
    std::vector<double> in;
    std::vector<double> out;
  };
  // The shift in scans is the advance divided by 0.5 s, and a fraction is interpolated linearly:
  // 0.125 s is 0.25 scan, so {0, 4} gives 0 + 0.25 * 4 = 1. A delay of 0.75 s is 1.5 scans, so row
  // 2 lies midway between rows 0 and 1 and gets 0.5. For 0.50004 s, or 1.00008 scans, the 3 in row
  // 2 shows the rounding: interpolation would need the absent row 4 and give B.
  const std::vector<Case> cases = {
      {"two scans ahead", 1.0, Ramp(6), {2, 3, 4, 5, B, B}},
      {"one scan behind", -0.5, Ramp(5), {B, 0, 1, 2, 3}},
      {"half a scan ahead", 0.25, {0, 1, 4, 9}, {0.5, 2.5, 6.5, B}},
      {"one and a half behind", -0.75, {0, 1, 4, 9, 16}, {B, B, 0.5, 2.5, 6.5}},
      {"a quarter ahead", 0.125, {0, 4, 8}, {1, 5, B}},
      {"within 1e-4 of a whole scan", 0.50004, Ramp(4), {1, 2, 3, B}},
      {"bad input spreads to its neighbours", 0.25, {0, 1, B, 3, 4}, {0.5, B, B, 3.5, B}},
      {"bad input moved whole", 0.5, {0, B, 2, 3}, {B, 2, 3, B}},
      {"more than the file", 5.0, Ramp(3), {B, B, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.CalcArray.RemoveAll();
    data.AdvanceValues.clear();
    AdvanceTemperature(c.seconds);
    WriteInput(Cast(c.in));
    page.errors.clear();
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(page.errors.empty());
    ExpectColumn(OutputColumn(1), c.out);
    // The other columns and the row count stay as they were.
    ExpectColumn(OutputColumn(0), Ramp(static_cast<int>(c.in.size())));
  }
}

// Two columns move in opposite directions in the same run, so neither shift may disturb the rows
// the other still has to read.
TEST_F(LagShiftTest, AdvanceAndDelayTogetherInBinary) {
  AdvanceTemperature(1.5);     // 3 scans ahead
  AdvanceConductivity(-1.0);   // 2 scans behind
  WriteInput(Cast(Ramp(8), true));
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  auto rows = OutputRows(&header);
  EXPECT_TRUE(header.binary);
  EXPECT_EQ(header.nvalues, 8);
  ExpectColumn(OutputColumn(1), {3, 4, 5, 6, 7, B, B, B});
  // Conductivity starts at 30, so with a delay of 2 scans the first reading arrives in row 2, and
  // the last two, 36 and 37, drop off the end.
  ExpectColumn(OutputColumn(2), {B, B, 30, 31, 32, 33, 34, 35});
  ExpectColumn(OutputColumn(3), std::vector<double>(8, 0.0));
}

TEST_F(LagShiftTest, HeaderNamesEachNonzeroAdvance) {
  AdvanceTemperature(0.073);
  AdvanceConductivity(0.0);
  WriteInput(Cast(Ramp(4)));
  ASSERT_EQ(Run(), 1);
  const std::string text = ReadWholeFile(data.OutputPath);
  const std::size_t in_line = text.find("# lagshift_in = " + data.InputPath + "\r\n");
  ASSERT_NE(in_line, std::string::npos);
  EXPECT_NE(text.find("# lagshift_date = "), std::string::npos);
  EXPECT_LT(text.find("# lagshift_date = "), in_line);
  // Both lines are searched as one string, so nothing may stand between them: the advance line
  // comes right before file_type, and the zero advance of conductivity adds no line there.
  EXPECT_NE(text.find("# lagshift_advance = t090C, 0.073 seconds\r\n# file_type = ascii\r\n"), std::string::npos);
  EXPECT_EQ(text.find("c0S/m, 0 seconds"), std::string::npos);
  // The unchanged conductivity keeps its input text.
  EXPECT_NE(text.find("    30.0000"), std::string::npos);
}

TEST_F(LagShiftTest, RefusedRecordsAndFilesLeaveNoOutput) {
  struct Case {
    const char* what;
    int calc_id, ordinal, unit;
    double seconds;
    std::string interval;
    std::string error;  // <in> stands for the input path
  };
  // The bound counts scans and ignores the sign: -50000.5 s at 0.5 s is 100001 scans backwards,
  // one too many. Ordinal 1 asks for a second temperature, which Cast does not write.
  const std::vector<Case> cases = {
      {"huge advance", 81, 0, 6, 1e9, "seconds: 0.5", "Error, advance of 1e+09 seconds for t090C is more than 100000 scans"},
      {"just over the bound", 81, 0, 6, -50000.5, "seconds: 0.5",
       "Error, advance of -50000.5 seconds for t090C is more than 100000 scans"},
      {"not a number", 81, 0, 6, NAN, "seconds: 0.5", "Error, advance of nan seconds for t090C is not a number in <in>"},
      {"missing variable", 81, 1, 6, 1.0, "seconds: 0.5",
       "Error, variable Temperature, 2 [ITS-90, deg C] not found in <in>"},
      {"interval in decibars", 81, 0, 6, 1.0, "decibars: 1",
       "Error, sample interval must be seconds.  Interval is decibars"},
      {"interval 0", 81, 0, 6, 1.0, "seconds: 0", "Error, sample interval must be greater than 0 in <in>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.CalcArray.RemoveAll();
    data.AdvanceValues.clear();
    Advance(c.calc_id, c.ordinal, c.unit, c.seconds);
    CnvContent content = Cast(Ramp(3));
    content.interval = c.interval;
    WriteInput(content);
    // Messages pile up on the page across cases, so the count of one below needs an empty list
    // here.
    page.errors.clear();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], NamingInput(c.error));
    // The input must be the only file left, which rules out a partial output as well as a leftover
    // working file.
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
  }
}

TEST_F(LagShiftTest, AdvanceValuesMustMatchTheVariables) {
  AdvanceTemperature(1.0);
  // The second value has no variable to go with, so the engine must refuse on the counts instead
  // of pairing what it can.
  data.AdvanceValues.push_back(2.0);
  WriteInput(Cast(Ramp(3)));
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, the data setup holds 2 advance values for 1 variables");
}

TEST_F(LagShiftTest, OutputOntoInputReplacesItOnlyWhenDone) {
  AdvanceTemperature(0.5);
  auto input = WriteInput(Cast(Ramp(5)));
  data.OutputPath = data.InputPath;
  const std::string before = ReadWholeFile(input);
  StopAtFirstProgress();
  // A stopped run also returns 1, so only the comparison of the file's text shows that the input
  // was not replaced.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  // Both the message hook and the stop flag are reset, so that the second run can go to its end.
  page.on_message = nullptr;
  stop = 0;
  ASSERT_EQ(Run(), 1);
  ExpectColumn(OutputColumn(1), {1, 2, 3, 4, B});
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

}  // namespace
}  // namespace castflow::test
