// Sensor calibration forms against values worked independently from the published
// forms, and their physical anchor points.
#include "platform/equation/sensors.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/equation/seawater.h"

namespace {

using castflow::kBadValue;

TEST(FrequencyTemperature, ItsNinetyFormAndIpts68Result) {
  TEMP_COEFF c;
  c.g = 4.3e-3;
  c.h = 6.4e-4;
  c.i = 2.2e-5;
  c.j = 2.1e-6;
  const struct {
    double f, t90, t68;
  } cases[] = {{3000.0, 3.0430070399964393, 3.0437373616860386}, {6000.0, 38.19965832170925, 38.20882623970646}};
  for (const auto& k : cases) {
    EXPECT_NEAR(Temp90(c, k.f), k.t90, 1e-9);
    EXPECT_NEAR(Temp68(c, k.f, 139), k.t68, 1e-9);
  }
  c.slope = 1.001;
  c.offset = -0.002;
  EXPECT_NEAR(Temp90(c, 3000.0), 1.001 * 3.0430070399964393 - 0.002, 1e-9);
}

TEST(FrequencyTemperature, UnusableFrequencyGivesTheBadValue) {
  TEMP_COEFF c;
  c.g = 4.3e-3;
  EXPECT_EQ(Temp68(c, 0.0), kBadValue);
  EXPECT_EQ(Temp68(c, -5.0), kBadValue);
  EXPECT_EQ(Temp68(TEMP_COEFF{}, 3000.0), kBadValue);  // all coefficients 0
}

TEST(FrequencyConductivity, KilohertzPolynomialWithCellCorrections) {
  COND_COEFF c;
  c.g = -4.0;
  c.h = 0.5;
  c.i = -1.2e-3;
  c.j = 1.5e-4;
  EXPECT_NEAR(Conductivity(c, 8000.0, 10.0, 1000.0), 2.8001769711845785, 1e-12);
  EXPECT_NEAR(Conductivity(c, 2500.0, 0.0, 0.0), -0.0887890625, 1e-12);
  // In air (no frequency) the cell reads g / 10.
  EXPECT_DOUBLE_EQ(Conductivity(c, 0.0, 0.0, 0.0), -0.4);
  // Compressing the cell (negative cpcor) raises the reading at depth.
  EXPECT_GT(Conductivity(c, 8000.0, 10.0, 5000.0), Conductivity(c, 8000.0, 10.0, 0.0));
}

TEST(QuartzPressure, PeriodFormInDecibarsAboveTheAtmosphere) {
  PRESS_QUARTZ_COEFF c;
  c.c1 = -4.5e4;
  c.c2 = -0.2;
  c.c3 = 1.2e-2;
  c.d1 = 3.6e-2;
  c.t1 = 30.0;
  c.t2 = -3.0e-4;
  c.t3 = 4.1e-6;
  c.t4 = 3.3e-9;
  EXPECT_NEAR(QuartzPressure(c, 34000.0, 20.0), 1235.7805747173784, 1e-9);
  // At the frequency whose period is T0 the sensor reads 0 psia, one atmosphere below 0 dbar.
  EXPECT_NEAR(QuartzPressure(c, 33338.149140103786, 20.0), -14.7 * castflow::kDecibarsPerPsi, 1e-6);
  EXPECT_EQ(QuartzPressure(c, 0.0, 20.0), kBadValue);
}

TEST(StrainGaugePressure, TemperatureCompensatedCounts) {
  PRESS_STRAIN_COEFF c;
  c.pa0 = -50.0;
  c.pa1 = 0.01;
  c.pa2 = 1e-9;
  c.ptca0 = 500.0;
  c.ptca1 = 2.0;
  c.ptcb0 = 25.0;
  c.ptcb1 = 0.01;
  // t = 10: x = 10520 - 520 = 10000; n = 10000 * 25 / 25.1; psi = -50 + 0.01 n + 1e-9 n^2.
  const double n = 10000.0 * 25.0 / 25.1;
  EXPECT_NEAR(StrainGaugePressure(c, 10520.0, 10.0), (-50.0 + 0.01 * n + 1e-9 * n * n) * 0.6894759086775369,
              1e-9);
  // Without compensation terms the counts go straight into the polynomial.
  PRESS_STRAIN_COEFF plain;
  plain.pa1 = 0.1;
  EXPECT_NEAR(StrainGaugePressure(plain, 1000.0, 25.0), 100.0 * castflow::kDecibarsPerPsi, 1e-12);
}

TEST(VoltageSensors, PublishedFormsAndTheirAnchors) {
  EXPECT_DOUBLE_EQ(LinearSensor({2.0, -0.5}, 1.5), 2.5);
  EXPECT_DOUBLE_EQ(UserPoly({1.0, 2.0, 3.0, 4.0}, 2.0), 1.0 + 4.0 + 12.0 + 32.0);
  EXPECT_DOUBLE_EQ(Altimeter({15.0, 0.5}, 2.5), 50.5);
  EXPECT_EQ(Altimeter({0.0, 0.0}, 2.5), kBadValue);

  const TRANSMISSOMETER_COEFF xmiss{20.0, 0.0, 0.25};
  EXPECT_DOUBLE_EQ(Transmission(xmiss, 4.5), 90.0);
  EXPECT_NEAR(BeamAttenuation(xmiss, 4.5), -std::log(0.9) / 0.25, 1e-12);
  EXPECT_EQ(BeamAttenuation(xmiss, 0.0), kBadValue);
  EXPECT_NEAR(WETBeamAttn({0.05, 4.65, 0.25}, 4.65), 0.0, 1e-12);
  EXPECT_EQ(WETBeamAttn({0.05, 4.65, 0.25}, 0.05), kBadValue);

  // Log PAR sensor: each volt per m is a decade.
  PAR_COEFF par;
  par.m = 1.0;
  par.b = 0.0;
  par.calibrationConstant = 1e10;
  EXPECT_NEAR(LightPar(par, 1.0), 1.0, 1e-12);
  EXPECT_NEAR(LightPar(par, 2.0), 10.0, 1e-11);

  // pH: 7 at the offset voltage, one unit per 59.16 mV at 25 deg C.
  const PH_COEFF ph{1.0, 2.5};
  EXPECT_DOUBLE_EQ(pH(ph, 2.5, 25.0), 7.0);
  EXPECT_NEAR(pH(ph, 2.5 + 0.05916, 25.0), 8.0, 1e-3);
}

TEST(AuxiliarySensors, BottleCounterAndRangedFluorometer) {
  // 100 Hz per bottle closed, to the nearest bottle.
  const struct {
    double hz, bottles;
  } counts[] = {{0.0, 0.0}, {-5.0, 0.0}, {49.0, 0.0}, {100.0, 1.0}, {349.9, 3.0}, {350.0, 4.0}, {1049.0, 10.0}};
  for (const auto& c : counts) EXPECT_EQ(HBBottlesClosed(c.hz), c.bottles) << c.hz;

  // Gain 1, 10, 100 or 1000 from the range voltage nearest 0, 1, 2 or 3 V.
  const LINEAR_COEFF fluorometer{2.0, 0.1};
  const struct {
    double rangeVolts, value;
  } ranges[] = {{-1.0, 3.1}, {0.1, 3.1}, {1.1, 0.31}, {2.2, 0.031}, {3.4, 0.0031}, {5.0, 0.0031}};
  for (const auto& r : ranges) EXPECT_NEAR(FluorescT(fluorometer, 1.5, r.rangeVolts), r.value, 1e-12) << r.rangeVolts;
}

TEST(AuxiliarySensors, TemperatureCorrectedAndCombinedChannels) {
  const LINEAR_COEFF tenDegreesPerVolt{10.0, 0.0};
  // IOW oxygen: 1 + 2 V at 2 V is 5; +2 % per degree above 20 deg C.
  EXPECT_NEAR(IowOxygen({1.0, 2.0, 0.0, 0.0}, tenDegreesPerVolt, 2.0, 2.0), 5.0, 1e-12);
  EXPECT_NEAR(IowOxygen({1.0, 2.0, 0.0, 0.0}, tenDegreesPerVolt, 2.0, 2.5), 5.5, 1e-12);
  // Methane: 10 per volt at 2 V is 20; -1 % per degree above 20 deg C.
  EXPECT_NEAR(MethaneConc({0.0, 10.0, 0.0, 0.0}, tenDegreesPerVolt, 2.0, 3.0), 18.0, 1e-12);
  EXPECT_NEAR(MethaneConc({0.0, 10.0, 0.0, 0.0}, tenDegreesPerVolt, 2.0, 1.0), 22.0, 1e-12);
  EXPECT_NEAR(IowSndVel({1400.0, 0.01, 0.0, 0.0}, 5000.0), 1450.0, 1e-9);
  // Diffusion: the difference of the channels, calibrated.
  EXPECT_DOUBLE_EQ(Diffusion({2.0, 1.0}, 3.0, 1.0), 5.0);
  // Scufa: fluorescence less what the turbidity channel calls turbidity.
  EXPECT_DOUBLE_EQ(ScufaCC({2.0, 0.0}, {1.0, 0.5}, 1.0, 3.0), 4.5);
}

TEST(AuxiliarySensors, SurfaceParReferredToALevelSensor) {
  PAR_COEFF par;  // a decade per volt, 1 at 0 V
  par.calibrationConstant = 1e9;
  EXPECT_NEAR(SLightPar(par, 4095, 0.0), 1e5, 1e-6);   // full scale is 5 V
  EXPECT_NEAR(SLightPar(par, 4095, 60.0), 2e5, 1e-6);  // tilted 60 degrees: half the light
  EXPECT_NEAR(SLightPar(par, 0, 0.0), 1.0, 1e-12);
  EXPECT_EQ(SLightPar(par, 4095, 90.0), kBadValue);  // on its side: no level to refer to
  EXPECT_EQ(SLightPar(par, 4095, -90.0), kBadValue);
  par.m = 0.0;
  EXPECT_EQ(SLightPar(par, 4095, 0.0), kBadValue);
}

TEST(AuxiliarySensors, ParticleSensorOverItsFivePercentMetrePath) {
  const LINEAR_COEFF transmission{0.2, 0.0}, volume{10.0, 0.0};
  EXPECT_DOUBLE_EQ(SuspSedOpticalTrans(transmission, 4.0), 0.8);
  EXPECT_NEAR(SuspSedBeamC(transmission, 4.0), 4.462871026284194, 1e-12);
  // 20 ul/l seen through 80 % transmission.
  EXPECT_NEAR(SuspSedTotalVolConc(volume, transmission, 2.0, 4.0), 25.0, 1e-12);
  EXPECT_NEAR(SuspSedSauterMeanDiameter(volume, transmission, 2.0, 4.0), 16.805325441467065, 1e-9);
  // No light through the path, or nothing in the water: no attenuation to go by.
  EXPECT_EQ(SuspSedBeamC(transmission, 0.0), kBadValue);
  EXPECT_EQ(SuspSedTotalVolConc(volume, transmission, 2.0, 0.0), kBadValue);
  EXPECT_EQ(SuspSedSauterMeanDiameter(volume, transmission, 2.0, 0.0), kBadValue);
  EXPECT_EQ(SuspSedSauterMeanDiameter(volume, transmission, 2.0, 5.0), kBadValue);
}

}  // namespace
