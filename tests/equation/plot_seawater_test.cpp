// The plotting module's seawater rules: clamping, substitutions and scale conversion.
#include "platform/equation/plot_seawater.h"

#include <gtest/gtest.h>

#include "platform/equation/seawater.h"

namespace {

TEST(PlotSalinity, FollowsPss78WithThePlottingRules) {
  EXPECT_EQ(CalcPracticalSalinity(0, 15, 0.0), 0.0);
  EXPECT_EQ(CalcPracticalSalinity(0, 15, -2.0), 0.0);
  // Conductivity is in S/m: standard seawater, 4.2914 S/m, is salinity 35.
  EXPECT_NEAR(CalcPracticalSalinity(0, 15, 4.2914), 35.000, 1e-4);
  EXPECT_NEAR(CalcPracticalSalinity(2000, 20, 1.2 * 4.2914), 37.245628, 1e-5);
  EXPECT_NEAR(CalcPracticalSalinity(1500, 5, 3.5), Salinity(3.5, 5, 1500), 1e-9);
  // An absurd conductivity gives a salinity beyond 99, which is clamped.
  EXPECT_EQ(CalcPracticalSalinity(0, 15, 40.0), 99.0);
  EXPECT_EQ(CalcPracticalSalinity(0, 15, 4000.0), 99.0);
}

TEST(PlotSigma, ClampsAndReplacesNonPositiveSalinity) {
  EXPECT_NEAR(CalcSigma(0, 0, 35), 28.106, 1e-3);
  EXPECT_DOUBLE_EQ(CalcSigma(0, 5, 0), CalcSigma(0, 5, 1e-6));
  EXPECT_DOUBLE_EQ(CalcSigma(0, 5, -3), CalcSigma(0, 5, 1e-6));
  EXPECT_NEAR(CalcSigma(10000, 40, 40), 59.82037, 1e-5);
  EXPECT_EQ(CalcSigma(0, 0, 5000), 99.0);
  EXPECT_EQ(ClampToLimit(-150.0, 99.0), -99.0);
  EXPECT_EQ(ClampToLimit(12.5, 99.0), 12.5);
}

TEST(PlotContours, TakeItsNinetyTemperatures) {
  EXPECT_DOUBLE_EQ(CalcContourSigma(35, 10.0, 0), Density(35, 10.0 * 1.00024, 0));
  EXPECT_DOUBLE_EQ(CalcContourSigma(0, 10.0, 0), Density(1e-6, 10.0 * 1.00024, 0));
  // Beyond the plotting clamp: not limited.
  EXPECT_GT(CalcContourSigma(0, 0, 100000), 99.0);
  // Zero at salinity 35 and 0 deg C but for the specific volume rounding in 0.97266.
  EXPECT_NEAR(CalcThermostericAnomaly(35, 0), 0.0, 0.25);
  EXPECT_GT(CalcThermostericAnomaly(35, 20), 200.0);
}

TEST(PlotPotentialTemperature, UsesTheUnescoScheme) {
  EXPECT_DOUBLE_EQ(CalcPotentialTemp(35, 12.5, 800, 800), 12.5);
  EXPECT_NEAR(CalcPotentialTemp(40, 40, 10000, 0), 36.89073, 1e-5);
  EXPECT_NEAR(CalcAdiabaticLapse(40, 40, 10000), 3.255976e-4, 1e-10);
}

}  // namespace
