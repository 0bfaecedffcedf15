// The calculator on hand-made scans: unknown ids, the value of every id on sensors of
// every kind, unit conversions, the modulo text and the gas tension exports.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engines/RawDecodeCore/conversion_run.h"
#include "engines/RawDecodeCore/gas_tension.h"
#include "engines/RawDecodeCore/variable_calculator.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"
#include "platform/rigsetup/cfg_sensor_types.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/sensor_kinds.h"
#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

using rawdecode::ActiveRun;
using rawdecode::Calculate;

// Each test runs against the process-wide ActiveRun, loaded from the type 8 sample configuration,
// with a cleared scan and a page that collects error messages. Value then evaluates one id through
// Calculate, and the tests check its return value, the formatted text, calcError and the page's
// messages.
class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssignMsgWnd(&page);
    std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
    rawdecode::Run& run = ActiveRun();
    run.cfg.voltRange0to10 = 0;
    GetCalcData(*ctd, &run.coeff, &run.cfg);
    // The driver's state as a new conversion starts it, whatever other tests left.
    run.settings = DecodeSettings{};
    run.start = StartTime{};
    run.scanLength = 0;
    run.averagedScans = 1;
    // ActiveRun outlives every test in the process, so counters and accumulated quantities go back
    // to zero here; otherwise a result could depend on which test ran before.
    run.scanNumber = run.bottlesFired = run.modErrors = 0;
    run.acceleration = run.descentRate = run.geopotential = run.t1pcor = 0.0;
    for (double& slope : run.oxygenSlope) slope = 0.0;
    run.columnAverage = nullptr;
    run.interval = 0.5;
    run.columns.clear();
    run.calcError = false;
    // The length comes from the configuration, so this has to follow GetCalcData.
    scan.Clear(run.cfg.bytesPerScan);
    // The run only borrows the fixture's scan. TearDown takes the pointer back, because the
    // fixture is destroyed after each test while ActiveRun lives on.
    run.scan = &scan;
  }
  void TearDown() override {
    ActiveRun().scan = nullptr;
    AssignMsgWnd(nullptr);
  }
  // Evaluates one id for the same water each time: temperature 10, salinity 35, pressure 100. The
  // call writes into the shared text member, so an expectation on text concerns the latest call
  // only.
  double Value(int id, int ordinal, int unit) { return Calculate(10.0, 35.0, 100.0, id, ordinal, unit, text); }

  ConverterPage page;
  ScanBuffer scan;
  char text[kValueTextCapacity] = {};
};

TEST_F(CalculatorTest, UnknownIdsEndTheConversionWithTheirMessage) {
  // Eight of these ids are gaps inside the range 0 to 119, and 120 is the first id past its end.
  // The same eight are skipped by the tests that walk the whole range, so a newly supported id has
  // to be changed in all three places.
  for (int id : {10, 20, 38, 73, 80, 86, 88, 99, 120}) {
    SCOPED_TRACE(id);
    // Both records are cleared for each id. Without that, the flag would stay set from the
    // previous id and the second id would already find two messages.
    ActiveRun().calcError = false;
    page.errors.clear();
    EXPECT_EQ(Value(id, 1, 5), -9.99e-29);
    EXPECT_TRUE(ActiveRun().calcError);
    // An ASSERT rather than an EXPECT, since the next check indexes errors[0] and must not run on
    // an empty list.
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], "Error --> did not know how to convert id = " + std::to_string(id) +
                                  ", ordinal = 1, units = 5");
  }
}

// Walks the range with ordinal 0 and no unit and checks only that no error is raised and that the
// text fills its 11-character column. A sensor absent from the sample configuration passes too,
// because the bad value text is also 11 characters wide.
TEST_F(CalculatorTest, EveryOtherIdOfTheTableIsComputedAndFormatted) {
  for (int id = 0; id <= 119; ++id) {
    if (id == 10 || id == 20 || id == 38 || id == 73 || id == 80 || id == 86 || id == 88 || id == 99) continue;
    SCOPED_TRACE(id);
    ActiveRun().calcError = false;
    Value(id, 0, -1);
    EXPECT_FALSE(ActiveRun().calcError);
    EXPECT_EQ(std::strlen(text), 11u) << "'" << text << "'";
  }
  // The messages are not cleared inside the loop, so this one check covers all the ids.
  EXPECT_TRUE(page.errors.empty());
}

// The voltage channels of the sample deck unit hold these sensors (CFG type, k) instead of
// its own, each coefficient of a sensor's set 0.5, 0.75, 1.0, ... in the set's order; the
// scan's bytes are i * 37 + 11. Every id the converter computes, at ordinal 0 without a
// unit, gives the 11-character texts in `texts`, in the order of the ids.
struct SensorSet {
  // Listed in slot order: the first pair goes into the first slot after the frequency channels.
  std::vector<std::pair<int, int>> sensors;
  // Holds 112 computed ids times 11 characters, 1232 in all, without separators. One character too
  // many or too few shifts every later field.
  std::string texts;
};

constexpr std::size_t kField = 11;

// Must agree with the ids the calculator rejects, since the position of a text in SensorSet::texts
// counts only the ids accepted here.
bool ComputedId(int id) {
  return id != 10 && id != 20 && id != 38 && id != 73 && id != 80 && id != 86 && id != 88 && id != 99;
}

// For each set the test restores the sample configuration, installs the sensors with made-up
// coefficients, fills the scan with a fixed pattern and compares the text of each computed id with
// the next 11-character field. The expected texts therefore depend on the coefficient order, the
// byte pattern and the fixture's water together; changing one of them changes the table.
TEST_F(CalculatorTest, EveryIdOnSensorsOfEveryKindGivesItsKnownValue) {
  // Each row of texts holds eight fields, and its trailing comment gives the id range with the
  // skipped ids included. Id 17, for example, has 16 computed ids before it because 10 is left
  // out, so its field starts at 16 * 11 = 176 and reads 101.972.
  const std::vector<SensorSet> sets = {
      {{{kCfgOxygenCurrent, 0}, {kCfgOxygenCurrent, 1}, {kCfgOxygenVoltage, 0}, {kCfgPh, 0}, {kCfgTransmissometer, 0},
        {kCfgPar, 0}, {kCfgSurfacePar, 0}, {kCfgFluorometer, kSeatechChannel}, {kCfgFluorometer, kChelseaChannel},
        {kCfgFluorometer, kTurnerRangeChannel}, {kCfgFluorometer, kTurnerChannel},
        {kCfgFluorometer, kTurner10AuChannel}, {kCfgObs, 0}, {kCfgOrp, 0}, {kCfgAltimeter, 0}},
       "       0.00    2257.89       0.00     3.4891 -9.990e-29     3.0528 -9.990e-29 -9.990e-29"  // 0-7
       "          0          0          0  70.536004 184.172126 2.4202e+01     0.0000  3659.7154"  // 8-16
       "    101.972      0.000     0.0000 -9.990e-29 -9.990e-29 -9.990e-29     0.8855 -9.990e-29"  // 17-25
       " -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 1.8745e+00 2.2976e-03 2.2079e+00 -9.990e-29"  // 26-33
       " -9.990e-29 -9.990e-29   2864.332      0.000    0.00000    0.00000          0        118"  // 34-42
       "          0     1.0000     1.2091 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 43-50
       " 2.2633e+57   10.12790 -9.990e-29    6.31477 6.4101e+59    6.26343     1.7619     2.4527"  // 51-58
       " 5.5079e+11     36.633 9.9885e+00     9.9885     9.9885    100.000    100.000 -9.990e-29"  // 59-66
       "    100.000      -1.14          1    35.0000  2482.0485          1    1491.47 -9.990e-29"  // 67-75
       " -9.990e-29 2.8448e+12 1.0077e+06    111.447    10.0000   103.2199    109.496      0.000"  // 76-84
       " -9.990e-29 -9.990e-29     3.9389 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 85-94
       "    100.000    82.2254    10.0000    346.231 -9.990e-29 -9.990e-29 2.3605e+04     11.149"  // 95-103
       " 2.3605e+04     11.149 -9.990e-29 -9.990e-29   11.39889 -9.990e-29 -9.990e-29 -9.990e-29"  // 104-111
       " -9.990e-29 -9.990e-29   1026.015   -99.0000    10.0000          0 -9.990e-29 1.1458e+06"},  // 112-119
      {{{kCfgDiffusion, 0}, {kCfgDiffusion, 1}, {kCfgNephelometerChelsea, 0}, {kCfgZaps, 0}, {kCfgUserPolynomial, 0},
        {kCfgHaardt, 0}, {kCfgHaardt, 1}, {kCfgHaardt, 2}, {kCfgHaardt, 3}, {kCfgNaturalFluorometer, 0},
        {kCfgPar, 0}, {kCfgLs6000, 0}, {kCfgBottleClosure, 0}, {kCfgWetLabs, kWetLabsAc3},
        {kCfgWetLabs, kWetLabsCStar}},
       "       0.00 -9.990e-29       0.00 -9.990e-29    -2.5686 -9.990e-29    1304.76 -9.990e-29"  // 0-7
       "          0          0          0  70.536004 184.172126 -9.990e-29     0.0000  3659.7154"  // 8-16
       "    101.972      0.000     0.0000 4.1093e+02 6.7047e-12 2.5186e+16 -9.990e-29 -9.990e-29"  // 17-25
       "     1.7860     1.9643     0.8855 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29     2.1790"  // 26-33
       "     2.1790 -9.990e-29   2864.332      0.000    0.00000    0.00000          0        118"  // 34-42
       "          0     1.0000 -9.990e-29     1.6310      1.875     -0.517 -9.990e-29     2.0934"  // 43-50
       " -9.990e-29 -9.990e-29 -9.990e-29    6.31477 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 51-58
       " 6.1290e+13 -9.990e-29 9.9885e+00     9.9885     9.9885    100.000    100.000 -9.990e-29"  // 59-66
       "    100.000      -1.14          1    35.0000  2482.0485          1    1491.47 -9.990e-29"  // 67-75
       " -9.990e-29 -9.990e-29 1.0077e+06    111.447    10.0000   103.2199    109.496      0.000"  // 76-84
       " -9.990e-29  147.28214     3.9389      1.541 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 85-94
       "    100.000    82.2254    10.0000    346.231 -9.990e-29 -9.990e-29 2.3605e+04     11.149"  // 95-103
       " 2.3605e+04     11.149 -9.990e-29 -9.990e-29   11.39889 -9.990e-29 -9.990e-29 -9.990e-29"  // 104-111
       " -9.990e-29 -9.990e-29   1026.015   -99.0000    10.0000          0 -9.990e-29 1.1458e+06"},  // 112-119
      {{{kCfgIow, kHbBottleCounter}, {kCfgIow, kIowOxygenTemperature}, {kCfgIow, kIowOxygen},
        {kCfgIow, kIowSoundVelocity}, {kCfgFgp, 0}, {kCfgSeaTurbidityMeter, 0}, {kCfgChelseaMinitracka, 0},
        {kCfgFluorometerSeapoint, 0}, {kCfgScufaFluorometer, 0}, {kCfgScufaTurbidity, 0}, {kCfgEcoAfl, 0},
        {kCfgMethaneConcentration, 0}, {kCfgMethaneTemperature, 0}, {kCfgWetLabsCdom, 0},
        {kCfgSeapointRhodamine, 0}},
       "       0.00 -9.990e-29       0.00 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29          0"  // 0-7
       "          0          0          0  70.536004 184.172126 -9.990e-29     0.0000  3659.7154"  // 8-16
       "    101.972      0.000     0.0000 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29     1.9643"  // 17-25
       " -9.990e-29 -9.990e-29 -9.990e-29 1.8745e+00 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 26-33
       " -9.990e-29 -9.990e-29   2864.332      0.000    0.00000    0.00000          0        118"  // 34-42
       "          0     1.0000 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29    690.680 -9.990e-29"  // 43-50
       " -9.990e-29 -9.990e-29    7.39931    6.31477 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 51-58
       " -9.990e-29 -9.990e-29 9.9885e+00     9.9885     9.9885    100.000    100.000      3.053"  // 59-66
       "    100.000      -1.14          1    35.0000  2482.0485          1    1491.47    1490.97"  // 67-75
       "       0.50 -9.990e-29 1.0077e+06    111.447    10.0000   103.2199    109.496      0.000"  // 76-84
       " -9.990e-29 -9.990e-29     3.9389 -9.990e-29     0.8855    -1.2338     1.9464     2.1194"  // 85-94
       "    100.000    82.2254    10.0000    346.231 2.6310e+00     2.4527 2.3605e+04     11.149"  // 95-103
       " 2.3605e+04     11.149    50.0990      1.209   11.39889 -9.990e-29 -9.990e-29 -9.990e-29"  // 104-111
       " -9.990e-29 -9.990e-29   1026.015   -99.0000    10.0000          0 -9.990e-29 1.1458e+06"},  // 112-119
      {{{kCfgGtdDissolvedOxygen, 0}, {kCfgGtdNitrogen, 0}, {kCfgLisstVolume, 0}, {kCfgLisstTransmission, 0},
        {kCfgFluorometerCuva, 0}, {kCfgObs3Plus, 0}, {kCfgWetLabs, kWetStar}, {kCfgSecondOxygenCurrent, 0},
        {kCfgSecondOxygenCurrent, 1}, {kCfgSecondOxygenVoltage, 0}},
       "       0.00 -9.990e-29       0.00 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 0-7
       "          0          0          0  70.536004 184.172126 -9.990e-29     0.0000  3659.7154"  // 8-16
       "    101.972      0.000     0.0000 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 17-25
       " -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 26-33
       " -9.990e-29     1.4464   2864.332      0.000    0.00000    0.00000          0        118"  // 34-42
       "          0     1.0000 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 43-50
       " -9.990e-29 -9.990e-29 -9.990e-29    6.31477 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 51-58
       " -9.990e-29 -9.990e-29 9.9885e+00     9.9885     9.9885    100.000    100.000 -9.990e-29"  // 59-66
       "    100.000      -1.14          1    35.0000  2482.0485          1    1491.47 -9.990e-29"  // 67-75
       " -9.990e-29 -9.990e-29 1.0077e+06    111.447    10.0000   103.2199    109.496      0.000"  // 76-84
       " -9.990e-29 -9.990e-29     3.9389 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29 -9.990e-29"  // 85-94
       "    100.000     7.2034    10.0000    218.545 -9.990e-29 -9.990e-29 4403.62121    104.575"  // 95-103
       " 4908.91148    106.549 -9.990e-29 -9.990e-29   11.39889    -8.6513     1.5412 -9.990e-29"  // 104-111
       "     1.0582     3.0528    762.843   -99.0000    10.0000          0     1.7860 882580.800"},  // 112-119
  };
  rawdecode::Run& run = ActiveRun();
  // A copy, not a reference, because the loop overwrites sensor slots and channel counts in
  // run.cfg and needs the original back for each set.
  const CFG sample = run.cfg;
  for (std::size_t n = 0; n < sets.size(); ++n) {
    SCOPED_TRACE(n);
    run.cfg = sample;
    // Frequency sensors keep the leading slots and their sample coefficients; only the slots
    // behind them are replaced.
    int slot = run.cfg.frequencyChannels;
    for (const auto& [type, k] : sets[n].sensors) {
      run.cfg.sensor[slot] = CFG_SENSOR{type, k, "", ""};
      SensorKind kind{};
      int ordinal = 0;
      // Stops the test if a type and k pair has no sensor kind, since the kind selects the form of
      // the coefficients on the next line.
      ASSERT_TRUE(SensorKindFromCfgType(type, k, &kind, &ordinal));
      // The defaults supply the right coefficient form for the kind; the values in it are then
      // replaced one by one.
      run.coeff.sensor[slot] = DefaultCoefficients(GetSensorKindInfo(kind).form, run.cfg.pressureSensorType);
      double value = 0.5;
      // The callback gets each coefficient by reference, so the assignment changes run.coeff
      // itself. The order of the visits decides which coefficient gets which number: the fourth
      // one visited gets 1.25.
      ForEachCoefficient(run.coeff.sensor[slot], [&](std::string_view, double& v) {
        v = value;
        value += 0.25;
      });
      ++slot;
    }
    // The counts follow the number of sensors installed. The last set has 10 sensors where the
    // others have 15, so coefficients from the previous set remain in the slots behind it, but
    // sensorCount ends before them.
    run.cfg.voltageChannels = slot - run.cfg.frequencyChannels;
    run.cfg.sensorCount = run.cfg.channelCount = slot;
    scan.Clear(80);
    // The cast keeps the low eight bits, so the pattern wraps: byte 7 is 270 - 256 = 14. The last
    // byte, number 79, is 2934 modulo 256 = 118, which is the text expected for id 42 in the first
    // three sets and the fourth alike.
    for (int i = 0; i < scan.length; ++i) scan.bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    std::size_t at = 0;
    for (int id = 0; id <= 119; ++id) {
      if (!ComputedId(id)) continue;
      Value(id, 0, -1);
      const std::string& expected = sets[n].texts;
      // The bounds check keeps substr from throwing when the table is too short; the missing field
      // then compares as an empty string and fails with its id.
      EXPECT_EQ(text, at < expected.size() ? expected.substr(at, kField) : "") << "id " << id;
      at += kField;
    }
    // Catches a table with texts left over, which the comparisons inside the loop would not
    // notice.
    EXPECT_EQ(at, sets[n].texts.size());
  }
  EXPECT_TRUE(page.errors.empty());
}

TEST_F(CalculatorTest, UnitsOfTemperaturePressureDepthAndOxygen) {
  // 10 deg C IPTS-68.
  EXPECT_DOUBLE_EQ(Value(81, 0, 5), 10.0);
  // The ITS-90 value is the IPTS-68 one divided by 1.00024: 10 / 1.00024 = 9.9976006.
  EXPECT_NEAR(Value(81, 0, 6), 9.99760057586, 1e-10);
  // Fahrenheit from the IPTS-68 temperature, 1.8 * 10 + 32 = 50. Unit 9 below starts from the
  // ITS-90 value instead and gives about 49.9957, so the tolerances are tight enough to tell the
  // two scales apart.
  EXPECT_NEAR(Value(81, 0, 8), 50.0, 1e-12);
  EXPECT_NEAR(Value(81, 0, 9), 1.8 * 9.99760057586 + 32.0, 1e-9);
  // 100 decibars times 1.450377 is 145.0377 psi.
  EXPECT_NEAR(Value(65, 0, 48), 145.0377, 1e-9);
  EXPECT_NEAR(Value(17, 0, 30), Depth(0, 100.0, 0.0), 1e-12);
  EXPECT_NEAR(Value(17, 0, 14), Depth(0, 100.0, 0.0) * 3.28084, 1e-12);
  // 1.4291 turns millilitres of oxygen per litre into milligrams per litre; the nitrogen line
  // below does the same with 1.25043.
  EXPECT_NEAR(Value(54, 0, 37), OxS(10.0, 35.0) * 1.4291, 1e-12);
  EXPECT_NEAR(Value(108, 0, 37), N2_SaturationCalc(10.0, 35.0) * 1.25043, 1e-12);
  // SndVelC takes salinity before temperature, the reverse of OxS and N2_SaturationCalc above. The
  // factor converts metres per second to feet per second.
  EXPECT_NEAR(Value(74, 0, 17), SndVelC(35.0, 10.0, 100.0) * 3.28084, 1e-9);
}

TEST_F(CalculatorTest, ModuloColumnIsTheModuloByteAsANumber) {
  // The last three bytes all differ, so reading a neighbour of the final byte would give 3 or 12
  // instead of 201.
  scan.bytes[scan.length - 3] = 12;
  scan.bytes[scan.length - 2] = 3;
  scan.bytes[scan.length - 1] = 201;
  EXPECT_EQ(Value(42, 0, -1), 201.0);
  EXPECT_STREQ(text, "        201");
}

// A known id without its sensor is not an unknown id: the column is still written, holding the bad
// value at normal width.
TEST_F(CalculatorTest, SensorsTheConfigurationLacksGiveTheBadValue) {
  EXPECT_EQ(Value(90, 0, -1), kBadValue);  // no Zaps sensor
  EXPECT_STREQ(text, " -9.990e-29");
}

TEST_F(CalculatorTest, GasTensionDevicesFollowTheVoltageWords) {
  rawdecode::Run& run = ActiveRun();
  // Two devices after the slots of the channels: nitrogen first, dissolved oxygen second.
  run.cfg.sensor[13] = CFG_SENSOR{102, 0, "", ""};
  run.cfg.sensor[14] = CFG_SENSOR{101, 0, "", ""};
  run.cfg.sensorCount = 15;
  scan.Clear(80);
  // Three bytes per frequency channel and two per voltage channel come first in the scan; the gas
  // tension records start right behind them.
  const int base = 3 * run.cfg.frequencyChannels + 2 * run.cfg.voltageChannels;
  // Four pressure bytes and then three temperature bytes, most significant first, both in steps of
  // 1e-5. 0x00989680 is 10,000,000 and gives 100.0; 0x100000 is 1,048,576 and gives 10.48576 - 10
  // = 0.48576.
  const unsigned char first[7] = {0x00, 0x98, 0x96, 0x80, 0x10, 0x00, 0x00};  // 100.0, 0x100000 * 1e-5 - 10
  // 0x004C4B40 is 5,000,000 and gives 50.0; 0x0F4240 is 1,000,000 and gives 10 - 10 = 0.
  const unsigned char second[7] = {0x00, 0x4C, 0x4B, 0x40, 0x0F, 0x42, 0x40};  // 50.0, 10.0 - 10
  std::memcpy(scan.bytes + base, first, 7);
  std::memcpy(scan.bytes + base + 7, second, 7);
  // The argument order matters: the answer is 1 when the types are named in the order of their
  // slots, 102 before 101, and 0 the other way round.
  EXPECT_EQ(SecondGTD(102, 101), 1);
  EXPECT_EQ(SecondGTD(101, 102), 0);
  EXPECT_NEAR(CalcGTDPressure(0), 100.0, 1e-9);
  EXPECT_NEAR(CalcGTDPressure(1), 50.0, 1e-9);
  EXPECT_NEAR(CalcGTDTemperature(0), 0x100000 * 1e-5 - 10.0, 1e-9);
  EXPECT_NEAR(CalcGTDTemperature(1), 0.0, 1e-9);
  // The nitrogen device comes first, so the oxygen columns read the second device.
  EXPECT_NEAR(Value(102, 0, -1), 50.0, 1e-9);
  // Id 104 reads nitrogen, so it gets the first record's pressure although its id is the higher
  // one.
  EXPECT_NEAR(Value(104, 0, -1), 100.0, 1e-9);
  // A scan too short for the device gives the bad value.
  scan.length = base + 5;
  // The second record's bytes are still in the buffer and only the length was cut, so the bad
  // value has to come from a length check and not from the data.
  EXPECT_EQ(CalcGTDPressure(1), kBadValue);
}

}  // namespace
}  // namespace castflow::test
