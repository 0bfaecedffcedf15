// Geopotential, acceleration and the average sound velocity over a series of scans.
#include <gtest/gtest.h>

#include "engines/ExtraVarsCore/running_quantities.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "tests/extravars_core/scan_builder.h"

namespace castflow::test {
namespace {

double GeopotentialOf(std::initializer_list<std::pair<double, double>> scans) {
  derive::Geopotential g;
  for (auto [p, sva] : scans) g.Next(p, sva);
  return g.Value();
}

TEST(GeopotentialTest, TrapezoidsBelowTheDeepestPressure) {
  EXPECT_NEAR(GeopotentialOf({{0.0, 200.0}, {1.0, 210.0}}), 0.0205, 1e-15);
  EXPECT_EQ(GeopotentialOf({{1.0, 200.0}, {0.0, 210.0}}), 0.0);  // rising adds nothing
  // Down to 2, up to 1, down to 3: only 0..3 counts, once.
  EXPECT_NEAR(GeopotentialOf({{0, 100}, {1, 100}, {2, 100}, {1, 100}, {2, 100}, {3, 100}}), 0.03, 1e-15);
  // A bad pair repeats the last increment.
  EXPECT_NEAR(GeopotentialOf({{0, 100}, {1, 100}, {2, kBadValue}}), 0.02, 1e-15);
}

TEST(AccelerationTest, ChangeOfDescentRatePerSecond) {
  derive::Acceleration a;
  EXPECT_DOUBLE_EQ(a.Next(1.0, 0.5), 2.0);
  EXPECT_DOUBLE_EQ(a.Next(2.0, 0.5), 2.0);
  EXPECT_DOUBLE_EQ(a.Next(5.0, 0.0), 0.0);  // no interval: no division by zero
}

TEST(AverageSoundVelocityTest, StartsAtTheFirstQualifyingScanAndStepsByHalfMetres) {
  ScanBuilder b;
  b.Add("t068C", 10.0).Add("prDM", 0.0).Add("sal00", 35.0);
  derive::ScanQuantities q = b.Build();
  derive::DerivedVariable v = Var(2, 0, 33);
  v.minPressure = 10.0;
  v.minSalinity = 20.0;
  derive::AverageSoundVelocity avg;
  avg.Next(v, q);
  EXPECT_EQ(avg.Value(), 0.0);  // above the minimum pressure
  b.values[1] = 10.0;
  q.Set(b.values.data());
  avg.Next(v, q);
  const double first = SndVelC(35.0, 10.0, 10.0);
  EXPECT_DOUBLE_EQ(avg.Value(), first);
  b.values[1] = 10.3;  // less than half a metre deeper
  b.values[0] = 2.0;
  q.Set(b.values.data());
  avg.Next(v, q);
  EXPECT_DOUBLE_EQ(avg.Value(), first);
  b.values[1] = 20.0;
  q.Set(b.values.data());
  avg.Next(v, q);
  EXPECT_LT(avg.Value(), first);  // colder water below slows the average
}

}  // namespace
}  // namespace castflow::test
