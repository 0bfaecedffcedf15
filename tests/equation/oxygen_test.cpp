// Gas solubilities against published check values and independently worked values,
// and the two oxygen sensor equations.
#include "platform/equation/oxygen.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct SolubilityCase {
  double t, s, oxygen, nitrogen;
};

TEST(Solubility, OxygenAndNitrogenInMillilitresPerLitre) {
  // Oxygen: Garcia & Gordon (1992) check value 6.315 ml/l at 10 deg C, S = 35; the rest
  // and nitrogen (Weiss 1970) worked independently from the published coefficients.
  const SolubilityCase cases[] = {
      {10, 35, 6.314767278130201, 11.398885212341858},
      {0, 0, 10.231425833916564, 18.423854101968995},
      {25, 35, 4.7379934518046225, 8.785289305647618},
      {2, 34.5, 7.6368619860209375, 13.585253346128557},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << ", " << c.s);
    EXPECT_NEAR(OxS(c.t, c.s), c.oxygen, 1e-9);
    EXPECT_NEAR(N2_SaturationCalc(c.t, c.s), c.nitrogen, 1e-9);
  }
  EXPECT_NEAR(OxS(10, 35), 6.315, 5e-4);
}

OXY_COEFF CurrentSensor() {
  OXY_COEFF c;
  c.soc = 2.5;
  c.boc = -0.03;
  c.tcor = -0.033;
  c.pcor = 1.5e-4;
  c.tau = 2.0;
  c.wt = 0.67;
  c.currentSlope = 0.25;
  c.currentOffset = -0.01;
  c.tempSlope = 8.9;
  c.tempOffset = -6.2;
  return c;
}

TEST(OxygenSensors, CurrentSensorEquation) {
  const OXY_COEFF c = CurrentSensor();
  EXPECT_DOUBLE_EQ(OxCur(c, 2.0), 0.49);
  EXPECT_DOUBLE_EQ(OxTemp(c, 2.0), 11.6);
  // Worked by hand: (2.5 (0.49 + 2 * 0.01) - 0.03) * 6.0 * exp(-0.033 (10 + 0.67 (11.6 - 10)))
  //                 * exp(1.5e-4 * 1000)
  EXPECT_NEAR(Oxygen(c, 1000, 10, 0.49, 11.6, 6.0, 0.01), 6.022599634883028, 1e-12);
  // A sensor at the water's temperature, at the surface, with no lag, reads
  // (soc * current + boc) * exp(tcor * T) of saturation.
  EXPECT_NEAR(Oxygen(c, 0, 0, 0.412, 0, 1.0, 0.0), 1.0, 1e-12);
}

TEST(OxygenSensors, MembraneVoltageSensorEquation) {
  OXY_COEFF c;
  c.soc = 0.45;
  c.voffset = -0.5;
  c.tau = 5.0;
  c.tcor = 0.0013;
  c.pcor = 1.35e-4;
  // Worked by hand: 0.45 (2.7 - 0.5 + 5 * -0.002) * 6.315 * exp(0.0013 * 10) * exp(1.35e-4 * 500)
  EXPECT_NEAR(OxygenTDW(c, 500, 10, 2.7, 6.315, -0.002), 6.745135668630902, 1e-12);
  // At the offset voltage the sensor reads no oxygen.
  EXPECT_EQ(OxygenTDW(c, 500, 10, 0.5, 6.315, 0.0), 0.0);
}

}  // namespace
