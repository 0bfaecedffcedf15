// The engines' view of a configuration: the CFG and COEFF records.
#include <gtest/gtest.h>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/rdcon.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

// The configuration goes through a real file: WriteConFile stores it and RdCon fills both records
// from that path. The expected values are read from the model in memory wherever possible.
TEST(RdCon, FillsSettingsSlotsAndTheCoefficientSetsByRole) {
  test::TempHome home;
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  ctd->Sensors().back() = CSensor(SensorKind::OxygenCurrent, 1);  // the spare becomes a second oxygen sensor
  ctd->GetSensor(12).GetCoefficients<OXY_COEFF>()->soc = 1.75;
  ctd->Data().depthInFeet = 1;
  const std::string path = (home.root() / "deck.con").string();
  std::string error;
  ASSERT_TRUE(WriteConFile(path, *ctd, &error)) << error;

  CFG cfg;
  // A nonzero value set before the call shows that RdCon leaves this field alone instead of
  // resetting the whole record.
  cfg.voltRange0to10 = 1;  // the converter's own setting
  COEFF coeff;
  ASSERT_NE(RdCon(&coeff, &cfg, path.c_str()), 0) << LastRdConError();
  EXPECT_EQ(cfg.voltRange0to10, 1);
  EXPECT_EQ(cfg.instrumentType, 8);
  EXPECT_EQ(cfg.pressureSensorType, 241);
  EXPECT_EQ(cfg.frequencyChannels, 5);
  EXPECT_EQ(cfg.voltageChannels, 8);
  // Five frequency and eight voltage channels make thirteen, which equals the sensor count because
  // unused channels keep a spare slot.
  EXPECT_EQ(cfg.channelCount, 13);
  EXPECT_EQ(cfg.sensorCount, 13);
  EXPECT_EQ(cfg.bytesPerScan, ctd->Data().bytesPerScan);
  EXPECT_EQ(cfg.scanRate, 24.0);
  EXPECT_EQ(cfg.depthUnit, 24);
  EXPECT_EQ(cfg.latitude, 54.32);
  EXPECT_EQ(cfg.temperatureSerialNumber, ctd->GetSensor(0).serialNumber);
  EXPECT_EQ(cfg.conductivitySerialNumber, ctd->GetSensor(1).serialNumber);

  // Slots in the calculator's numbering: T, C, P, T2, C2, oxygen current and temperature
  // of sensor 0 (3/0, 3/1), ..., membrane oxygen 0 (86), the second current sensor (56/0).
  const int types[] = {0, 1, 116, 0, 1, 3, 3, 5, 6, 7, 12, 86, 56};
  // The two arrays are read in pairs by slot. Slot 6, for example, is 3/1, the temperature channel
  // of the first oxygen sensor.
  const int ks[] = {0, 0, 0, 1, 1, 0, 1, 0, 2, 0, 0, 0, 0};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(cfg.sensor[i].type, types[i]) << i;
    EXPECT_EQ(cfg.sensor[i].ordinal, ks[i]) << i;
  }
  EXPECT_EQ(FindCfgSensor(cfg, 0, 1), 3);
  EXPECT_EQ(FindCfgSensor(cfg, 3, 1), 6);

  // The second temperature arrives twice: by role, indexed by ordinal 1, and by slot, indexed by
  // 3. Both copies must agree.
  const auto& t1 = *ctd->GetSensor(3).GetCoefficients<TEMP_COEFF>();
  EXPECT_EQ(coeff.temperature[1].g, t1.g);
  EXPECT_EQ(std::get<TEMP_COEFF>(coeff.sensor[3]).g, t1.g);
  EXPECT_EQ(coeff.conductivity[0].cpcor, -9.57e-8);
  // One pressure slot holds a set of two parts, and these end up in separate records for pressure
  // and its temperature.
  const auto& quartz = *ctd->GetSensor(2).GetCoefficients<QUARTZ_PRESSURE_SET>();
  EXPECT_EQ(coeff.quartzPressure.t1, quartz.pressure.t1);
  EXPECT_EQ(coeff.pressureTemperature.a1, quartz.temperature.a1);
  // Oxygen sets in the order the derived-variables engine reads them.
  EXPECT_EQ(coeff.oxygen[0].soc, ctd->GetSensor(5).GetCoefficients<OXY_COEFF>()->soc);
  // Index 0 comes from slot 5 and index 1 from slot 12, whose soc was set to 1.75 above. The
  // voltage sensor of slot 11 follows at index 2, and index 3 has no sensor, so it keeps the
  // defaults.
  EXPECT_EQ(coeff.oxygen[1].soc, 1.75);
  EXPECT_EQ(coeff.oxygen[2].voffset, ctd->GetSensor(11).GetCoefficients<OXY_COEFF>()->voffset);
  EXPECT_EQ(coeff.oxygen[3].soc, OXY_COEFF{}.soc);
}

// GetCalcData fills the records straight from the model, so no file is needed here.
TEST(RdCon, CarriesTheMooredSettingOfTheTarrowFamily) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(2501);
  static_cast<CTarrowFamilyCTD&>(*ctd).SetMoored(1);
  CFG cfg;
  COEFF coeff;
  GetCalcData(*ctd, &coeff, &cfg);
  EXPECT_EQ(cfg.moored, 1);
  EXPECT_EQ(cfg.pressureSensorType, 141);
  EXPECT_EQ(coeff.strainPressure.pa1, ctd->GetSensor(2).GetCoefficients<STRAIN_PRESSURE_SET>()->pressure.pa1);
  // The strain gauge's temperature part goes to the same record that the quartz sensor's
  // temperature part fills.
  EXPECT_EQ(coeff.pressureTemperature.a0, -41.1733);
}

}  // namespace
}  // namespace castflow
