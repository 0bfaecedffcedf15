// The calculator on hand-made scans: unknown ids, unit conversions, the modulo text and
// the gas tension exports.
#include <cstring>

#include "engines/RawDecodeCore/conversion_run.h"
#include "engines/RawDecodeCore/gas_tension.h"
#include "engines/RawDecodeCore/variable_calculator.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

using rawdecode::ActiveRun;
using rawdecode::Calculate;

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssignMsgWnd(&page);
    std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
    rawdecode::Run& run = ActiveRun();
    GetCalcData(*ctd, &run.coeff, &run.cfg);
    run.interval = 0.5;
    run.columns.clear();
    run.calcError = false;
    scan.Clear(run.cfg.bytesPerScan);
    run.scan = &scan;
  }
  void TearDown() override {
    ActiveRun().scan = nullptr;
    AssignMsgWnd(nullptr);
  }
  double Value(int id, int ordinal, int unit) { return Calculate(10.0, 35.0, 100.0, id, ordinal, unit, text); }

  ConverterPage page;
  ScanBuffer scan;
  char text[kValueTextCapacity] = {};
};

TEST_F(CalculatorTest, UnknownIdsEndTheConversionWithTheirMessage) {
  for (int id : {10, 20, 38, 73, 80, 86, 88, 99, 120}) {
    SCOPED_TRACE(id);
    ActiveRun().calcError = false;
    page.errors.clear();
    EXPECT_EQ(Value(id, 1, 5), -9.99e-29);
    EXPECT_TRUE(ActiveRun().calcError);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], "Error --> did not know how to convert id = " + std::to_string(id) +
                                  ", ordinal = 1, units = 5");
  }
}

TEST_F(CalculatorTest, EveryOtherIdOfTheTableIsComputedAndFormatted) {
  for (int id = 0; id <= 119; ++id) {
    if (id == 10 || id == 20 || id == 38 || id == 73 || id == 80 || id == 86 || id == 88 || id == 99) continue;
    SCOPED_TRACE(id);
    ActiveRun().calcError = false;
    Value(id, 0, -1);
    EXPECT_FALSE(ActiveRun().calcError);
    EXPECT_EQ(std::strlen(text), 11u) << "'" << text << "'";
  }
  EXPECT_TRUE(page.errors.empty());
}

TEST_F(CalculatorTest, UnitsOfTemperaturePressureDepthAndOxygen) {
  // 10 deg C IPTS-68.
  EXPECT_DOUBLE_EQ(Value(81, 0, 5), 10.0);
  EXPECT_NEAR(Value(81, 0, 6), 9.99760057586, 1e-10);
  EXPECT_NEAR(Value(81, 0, 8), 50.0, 1e-12);
  EXPECT_NEAR(Value(81, 0, 9), 1.8 * 9.99760057586 + 32.0, 1e-9);
  EXPECT_NEAR(Value(65, 0, 48), 145.0377, 1e-9);
  EXPECT_NEAR(Value(17, 0, 30), Depth(0, 100.0, 0.0), 1e-12);
  EXPECT_NEAR(Value(17, 0, 14), Depth(0, 100.0, 0.0) * 3.28084, 1e-12);
  EXPECT_NEAR(Value(54, 0, 37), OxS(10.0, 35.0) * 1.4291, 1e-12);
  EXPECT_NEAR(Value(108, 0, 37), N2_SaturationCalc(10.0, 35.0) * 1.25043, 1e-12);
  EXPECT_NEAR(Value(74, 0, 17), SndVelC(35.0, 10.0, 100.0) * 3.28084, 1e-9);
}

TEST_F(CalculatorTest, ModuloColumnIsTheModuloByteAsANumber) {
  scan.bytes[scan.length - 3] = 12;
  scan.bytes[scan.length - 2] = 3;
  scan.bytes[scan.length - 1] = 201;
  EXPECT_EQ(Value(42, 0, -1), 201.0);
  EXPECT_STREQ(text, "        201");
}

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
  const int base = 3 * run.cfg.frequencyChannels + 2 * run.cfg.voltageChannels;
  const unsigned char first[7] = {0x00, 0x98, 0x96, 0x80, 0x10, 0x00, 0x00};  // 100.0, 0x100000 * 1e-5 - 10
  const unsigned char second[7] = {0x00, 0x4C, 0x4B, 0x40, 0x0F, 0x42, 0x40};  // 50.0, 10.0 - 10
  std::memcpy(scan.bytes + base, first, 7);
  std::memcpy(scan.bytes + base + 7, second, 7);
  EXPECT_EQ(SecondGTD(102, 101), 1);
  EXPECT_EQ(SecondGTD(101, 102), 0);
  EXPECT_NEAR(CalcGTDPressure(0), 100.0, 1e-9);
  EXPECT_NEAR(CalcGTDPressure(1), 50.0, 1e-9);
  EXPECT_NEAR(CalcGTDTemperature(0), 0x100000 * 1e-5 - 10.0, 1e-9);
  EXPECT_NEAR(CalcGTDTemperature(1), 0.0, 1e-9);
  // The nitrogen device comes first, so the oxygen columns read the second device.
  EXPECT_NEAR(Value(102, 0, -1), 50.0, 1e-9);
  EXPECT_NEAR(Value(104, 0, -1), 100.0, 1e-9);
  // A scan too short for the device gives the bad value.
  scan.length = base + 5;
  EXPECT_EQ(CalcGTDPressure(1), kBadValue);
}

}  // namespace
}  // namespace castflow::test
