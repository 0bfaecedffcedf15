// The conductivity cell thermal correction engine: the filter's response to a
// temperature step against its closed form, units of conductivity and temperature,
// alpha and tau of 0, bad values, header lines, refused records and files, output onto
// input.
#include <cmath>
#include <functional>

#include "engines/WallHeatCore/wall_heat.h"
#include "engines/WallHeatCore/wall_heat_filter.h"
#include "platform/equation/seawater.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

using wallheat::ConductivitySlope;
using wallheat::ThermalMassFilter;

// Checks the thermal correction at two levels: ThermalMassFilter alone, fed one temperature per
// scan through Next, and DoWallHeat run on whole .cnv files. Both are compared with StepResponse,
// the closed form for a single temperature step, which holds only when scans are kInterval seconds
// apart. The file tests adjust the fixture's data, write an input, run the engine and then read
// back columns, header lines, reported errors or the files left in the folder.
constexpr double B = kBad;
constexpr double kInterval = 0.5;

// The correction a step of `step` degrees to `to` degrees gives j scans later.
double StepResponse(double alpha, double tau, double to, double step, int j) {
  // After the step the temperature is constant, so each later scan only multiplies the correction
  // by -b. With alpha 0.03 and tau 7, a is 0.42 / 14.5 = 0.02897 and b is -13.5 / 14.5 = -0.931,
  // so about 93 % is kept per scan.
  const double a = 2 * alpha * tau / (kInterval + 2 * tau);
  const double b = (kInterval - 2 * tau) / (kInterval + 2 * tau);
  // The slope is taken at the temperature reached, not at the one before the step.
  return a * ConductivitySlope(to) * step * std::pow(-b, j);
}

TEST(ThermalMassFilter, StepResponseAndItsSum) {
  const double alpha = 0.03, tau = 7.0;
  ThermalMassFilter filter(alpha, tau, kInterval);
  // The papers' coefficients, with f_n = 1 / (2 dt) and beta = 1 / tau.
  const double fn = 1.0 / (2 * kInterval), beta = 1.0 / tau;
  // The same value as in StepResponse by another route: fn is 1, so a = 0.84 / 29 = 0.02897, and b
  // = 1 - 2a / 0.03 = -0.931.
  const double a = 4 * fn * alpha / beta / (1 + 4 * fn / beta);
  EXPECT_NEAR(filter.a(), a, 1e-15);
  EXPECT_NEAR(filter.b(), 1 - 2 * a / alpha, 1e-15);

  // The first call has no earlier temperature, and must not treat 10 as a step up from nothing.
  for (int n = 0; n < 5; ++n) EXPECT_EQ(filter.Next(10.0, false), 0.0);
  // The corrections form a geometric series: 0.5 * 0.02897 / (1 - 0.931) = 0.21, which is alpha *
  // tau.
  double sum = 0.0;
  // After 2000 scans the correction has shrunk to about 1e-62 of its first value, so the cut-off
  // tail does not affect the sum.
  for (int j = 0; j < 2000; ++j) {
    const double error = filter.Next(12.0, false);
    // The tolerance scales with the value, so the tiny late corrections are checked as strictly as
    // the first ones.
    EXPECT_NEAR(error, StepResponse(alpha, tau, 12.0, 2.0, j), 1e-12 * std::fabs(error) + 1e-300) << j;
    sum += error;
  }
  // dt * sum of C_T = alpha * tau * gamma * dT.
  EXPECT_NEAR(kInterval * sum, alpha * tau * ConductivitySlope(12.0) * 2.0, 1e-12);
}

TEST(ThermalMassFilter, AlphaOrTauZeroCorrectNothing) {
  // Written as 1 - 2a / alpha, b would be 0 / 0 for alpha 0, and 1 / tau is infinite for tau 0.
  // Neither may reach the result as NaN.
  for (auto [alpha, tau] : {std::pair{0.0, 7.0}, std::pair{0.03, 0.0}, std::pair{0.0, 0.0}}) {
    ThermalMassFilter filter(alpha, tau, kInterval);
    for (double t : {10.0, 14.0, 2.0, 30.0}) {
      double error = filter.Next(t, false);
      EXPECT_EQ(error, 0.0);
      EXPECT_FALSE(std::isnan(error));
    }
  }
}

TEST(ThermalMassFilter, BadTemperatureAddsNothingAndIsNotRemembered) {
  ThermalMassFilter filter(0.03, 7.0, kInterval);
  filter.Next(10.0, false);
  filter.Next(10.0, false);
  // The correction is still 0 from the constant start, so a nonzero result could only come from
  // using the flagged 99.
  EXPECT_EQ(filter.Next(99.0, true), 0.0);
  // The step is measured from the last good temperature, 10.
  EXPECT_NEAR(filter.Next(12.0, false), StepResponse(0.03, 7.0, 12.0, 2.0, 0), 1e-15);
}

// The line is 2.24 % above PSS-78 at 0 degrees C and within 1.6 % from 2.5 to 30.
TEST(ConductivitySlope, WithinTwoAndAQuarterPercentOfPss78From0To30Degrees) {
  for (double t = 0.0; t <= 30.0; t += 2.5) {
    // Central difference over 0.02 degrees at salinity 35 and pressure 0.
    const double slope =
        (ConductivityFromSalinity(35.0, t + 0.01, 0.0) - ConductivityFromSalinity(35.0, t - 0.01, 0.0)) / 0.02;
    // Only the point at 0 degrees gets the wider bound.
    EXPECT_NEAR(ConductivitySlope(t), slope, (t < 1.0 ? 0.0225 : 0.016) * slope) << t;
  }
}

// Fixture for whole runs. Index 0 of the settings is the primary sensor and 1 the secondary. Tests
// rely on data starting with both corrected, alpha 0.03 and 1/beta 7.
class WallHeatTest : public EngineTest<SWallHeat_Data> {
 protected:
  // Gives 0 for a refused run, but 1 also for a run the user stopped, so 1 alone does not prove
  // that output was written.
  int Run() { return DoWallHeat(&data); }

  // Columns: t090C (primary), t190C (secondary), c0S/m, c1S/m, flag.
  static CnvContent Cast(const std::vector<double>& t0, const std::vector<double>& c0, bool binary = false) {
    CnvContent content;
    content.columns = {{"t090C", "Temperature [ITS-90, deg C]"},
                       {"t190C", "Temperature, 2 [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"c1S/m", "Conductivity, 2 [S/m]"},
                       {"flag", "0.000e+00"}};
    // c0 must be at least as long as t0. The secondary temperature stays at 20, so it never causes
    // a correction by itself.
    for (std::size_t n = 0; n < t0.size(); ++n) content.rows.push_back({t0[n], 20.0, c0[n], 3.5, 0.0});
    content.binary = binary;
    return content;
  }
  // With the secondary off, its columns may be missing from the input, as in the units test.
  void OnlyPrimary() { data.Correct[1] = 0; }
};

TEST_F(WallHeatTest, StepInTemperatureCorrectsTheConductivity) {
  OnlyPrimary();
  std::vector<double> t(40, 10.0), c(40, 3.0);
  for (int n = 10; n < 40; ++n) t[n] = 12.0;
  WriteInput(Cast(t, c));
  ASSERT_EQ(Run(), 1);
  auto out = OutputColumn(2);
  ASSERT_EQ(out.size(), 40u);
  for (int n = 0; n < 40; ++n) {
    double want = 3.0 + (n < 10 ? 0.0 : StepResponse(0.03, 7.0, 12.0, 2.0, n - 10));
    // Rounding to 6 decimals alone can be off by 5e-7.
    EXPECT_NEAR(out[n], want, 6e-7) << n;  // written with 6 decimals
  }
  // The secondary sensor is not corrected.
  EXPECT_EQ(OutputColumn(3), std::vector<double>(40, 3.5));
}

TEST_F(WallHeatTest, UnitsOfConductivityAndTemperature) {
  // One sensor in S/m, mS/cm and uS/cm, its temperature in degrees F.
  CnvContent content;
  content.columns = {{"t090F", "Temperature [ITS-90, deg F]"},
                     {"c0S/m", "Conductivity [S/m]"},
                     {"c0mS/cm", "Conductivity [mS/cm]"},
                     {"c0uS/cm", "Conductivity [uS/cm]"},
                     {"flag", "0.000e+00"}};
  // 50 F = 10 C, 53.6 F = 12 C.
  content.rows = {{50.0, 3.0, 30.0, 30000.0, 0.0}, {53.6, 3.0, 30.0, 30000.0, 0.0}, {53.6, 3.0, 30.0, 30000.0, 0.0}};
  content.binary = true;
  WriteInput(content);
  OnlyPrimary();
  ASSERT_EQ(Run(), 1);
  auto rows = OutputRows();
  ASSERT_EQ(rows.size(), 3u);
  for (int n = 1; n < 3; ++n) {
    // The step must be taken in degrees C, 2 and not 3.6, and the correction e is in S/m, hence
    // the factors 10 for mS/cm and 10000 for uS/cm.
    const double e = StepResponse(0.03, 7.0, 12.0, 2.0, n - 1);
    EXPECT_NEAR(rows[n][1], 3.0 + e, 1e-6);
    EXPECT_NEAR(rows[n][2], 30.0 + 10 * e, 1e-5);
    EXPECT_NEAR(rows[n][3], 30000.0 + 10000 * e, 4e-3);
  }
  const std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# wallheat_primary = alpha = 0.03, 1/beta = 7, temperature = t090F\r\n"
                      "# wallheat_secondary = no\r\n# file_type = binary\r\n"),
            std::string::npos);
}

TEST_F(WallHeatTest, BadValuesAndAlphaZero) {
  // The temperature steps in the scan whose conductivity is bad. The filter must still advance
  // there, so the last scan is one scan after the step (j = 1).
  std::vector<double> t = {10, 10, B, 12, 12}, c = {3, 3, 3, B, 3};
  WriteInput(Cast(t, c));
  OnlyPrimary();
  ASSERT_EQ(Run(), 1);
  auto out = OutputColumn(2);
  EXPECT_NEAR(out[2], 3.0, 1e-9);  // a bad temperature adds nothing
  EXPECT_TRUE(IsBadValue(out[3]));  // a bad conductivity stays bad
  EXPECT_NEAR(out[4], 3.0 + StepResponse(0.03, 7.0, 12.0, 2.0, 1), 6e-7);

  data.Alpha[0] = 0.0;
  ASSERT_EQ(Run(), 1);
  auto unchanged = OutputColumn(2);
  EXPECT_EQ(unchanged[4], 3.0);
  // Alpha 0 still counts as corrected in the header; "no" is kept for a sensor that is switched
  // off.
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# wallheat_primary = alpha = 0, 1/beta = 7, temperature = t090C"),
            std::string::npos);
}

TEST_F(WallHeatTest, SecondaryUsesThePrimaryTemperatureWhenAsked) {
  data.Correct[0] = 0;
  // Primary temperature for the secondary conductivity. The two are easy to tell apart, as the
  // constant t190C would give no correction.
  data.TempSensor[1] = 0;
  std::vector<double> t = {10, 12, 12};
  WriteInput(Cast(t, {3, 3, 3}));
  ASSERT_EQ(Run(), 1);
  EXPECT_NEAR(OutputColumn(3)[1], 3.5 + StepResponse(0.03, 7.0, 12.0, 2.0, 0), 6e-7);
  EXPECT_EQ(OutputColumn(2), (std::vector<double>{3, 3, 3}));
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# wallheat_primary = no\r\n"
                                                "# wallheat_secondary = alpha = 0.03, 1/beta = 7, temperature = t090C"),
            std::string::npos);
}

TEST_F(WallHeatTest, RefusedRecordsAndFilesLeaveNoOutput) {
  // One refused run: change edits the settings, and an empty interval means that the header has no
  // interval line at all.
  struct Case {
    const char* what;
    std::vector<CnvColumn> columns;
    std::function<void(SWallHeat_Data&)> change;
    std::string interval;
    std::string error;  // <in>: the input path
  };
  const std::vector<CnvColumn> all = {{"t090C", "T"}, {"t190C", "T2"}, {"c0S/m", "C"}, {"c1S/m", "C2"}, {"flag", "f"}};
  const std::vector<CnvColumn> no_c1 = {{"t090C", "T"}, {"t190C", "T2"}, {"c0S/m", "C"}, {"flag", "f"}};
  const std::vector<CnvColumn> no_t1 = {{"t090C", "T"}, {"c0S/m", "C"}, {"c1S/m", "C2"}, {"flag", "f"}};
  auto none = [](SWallHeat_Data&) {};
  const std::vector<Case> cases = {
      {"no secondary conductivity", no_c1, none, "seconds: 0.5", "Error, secondary conductivity not found in <in>"},
      {"no secondary temperature", no_t1, none, "seconds: 0.5", "Error, secondary temperature not found in <in>"},
      {"negative alpha", all, [](SWallHeat_Data& d) { d.Alpha[0] = -0.1; }, "seconds: 0.5",
       "Error, primary thermal anomaly amplitude must be 0 or more.  Alpha is -0.1"},
      {"tau not a number", all, [](SWallHeat_Data& d) { d.Tau[1] = NAN; }, "seconds: 0.5",
       "Error, secondary thermal anomaly time constant must be 0 or more.  1/beta is nan"},
      {"temperature sensor 2", all, [](SWallHeat_Data& d) { d.TempSensor[0] = 2; }, "seconds: 0.5",
       "Error, primary conductivity has no temperature sensor 2"},
      {"no interval", all, none, "", "Error, # interval line missing in header of <in>"},
      {"interval in scans", all, none, "scans: 1", "Error, sample interval must be seconds.  Interval is scans"},
      {"negative interval", all, none, "seconds: -0.5", "Error, sample interval must be greater than 0 in <in>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh structure drops the previous case's change and also what the fixture had filled in,
    // so SetUp runs again before the new change.
    data = SWallHeat_Data();
    SetUp();
    c.change(data);
    CnvContent content;
    content.columns = c.columns;
    content.rows = {std::vector<double>(c.columns.size(), 1.0)};
    content.interval = c.interval;
    std::string text = CnvText(content);
    // Removes the whole 15-character line, line end included. An interval line left with no value
    // would be a different case.
    if (c.interval.empty()) text.erase(text.find("# interval = \r\n"), 15);
    data.InputPath = home.WriteFile("in.cnv", text).string();
    page.errors.clear();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], NamingInput(c.error));
    // Neither an output nor a temporary file may remain after a refusal.
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
  }
}

TEST_F(WallHeatTest, OutputOntoInputReplacesItOnlyWhenDone) {
  OnlyPrimary();
  auto input = WriteInput(Cast({10, 12, 12}, {3, 3, 3}));
  data.OutputPath = data.InputPath;
  const std::string before = ReadWholeFile(input);
  // The stopped run must leave the input byte for byte as it was, although the output path names
  // the same file.
  StopAtFirstProgress();
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  page.on_message = nullptr;
  // The stop flag outlives the run, so both it and the callback that raises it must be cleared
  // before the second run can finish.
  stop = 0;
  ASSERT_EQ(Run(), 1);
  EXPECT_GT(OutputColumn(2)[1], 3.0);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

}  // namespace
}  // namespace castflow::test
