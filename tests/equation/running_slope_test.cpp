// The least-squares slope over a sliding window: against a direct fit of the window at
// every scan, over long series, and through values that leave the window.
#include "platform/equation/running_slope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The least-squares slope of the last `window` values of series up to index `last`,
// fitted directly against their scan times.
double DirectSlope(const std::vector<double>& series, std::size_t last, int window, double interval) {
  const std::size_t count = std::min<std::size_t>(last + 1, static_cast<std::size_t>(window));
  if (count < 2) return 0.0;
  const std::size_t first = last + 1 - count;
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    const double x = k * interval, y = series[first + k];
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double m = static_cast<double>(count);
  return (m * sxy - sx * sy) / (m * sxx - sx * sx);
}

TEST(RunningSlope, LeastSquaresOverTheLastScans) {
  castflow::RunningSlope slope(5, 0.5);
  EXPECT_EQ(CalcDzDt(slope, 10.0), 0.0);  // one value: no slope yet
  EXPECT_DOUBLE_EQ(CalcDzDt(slope, 11.0), 2.0);
  // A steady descent of 1 dbar per scan at 0.5 s is 2 dbar/s, whatever the window holds.
  double rate = 0.0;
  for (int k = 2; k < 20; ++k) rate = CalcDzDt(slope, 10.0 + k);
  EXPECT_NEAR(rate, 2.0, 1e-12);
  // Only the last five values count: a jump ages out of the window.
  for (double v : {100.0, 100.0, 100.0, 100.0, 100.0}) rate = CalcDzDt(slope, v);
  EXPECT_NEAR(rate, 0.0, 1e-12);
  // Noisy line: slope of y = 3 + 0.2 t plus symmetric noise is the line's slope.
  castflow::RunningSlope oxygen(4, 1.0);
  for (double v : {3.0 + 0.1, 3.2 - 0.1, 3.4 - 0.1, 3.6 + 0.1}) rate = CalcDoxDt(oxygen, v);
  EXPECT_NEAR(rate, 0.2, 1e-12);
  oxygen.Reset();
  EXPECT_EQ(CalcDoxDt(oxygen, 7.0), 0.0);
}

// A cast: descent at about 1 dbar/s from deep water, heave of the ship's roll, sensor
// noise, and stops at the bottles where the rate passes through 0.
std::vector<double> CastPressures(std::size_t scans, double interval, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-0.02, 0.02);
  std::vector<double> p(scans);
  double depth = 3000.0;
  for (std::size_t i = 0; i < scans; ++i) {
    const double t = i * interval;
    const bool stopped = std::fmod(t, 600.0) > 540.0;
    depth += stopped ? 0.0 : interval * (0.9 + 0.2 * std::sin(t / 50.0));
    p[i] = depth + 0.4 * std::sin(2.0 * 3.141592653589793 * t / 8.0) + noise(random);
  }
  return p;
}

TEST(RunningSlope, SameSlopesAsADirectFitOverALongCast) {
  const struct {
    int window;
    double interval;
  } cases[] = {{2, 1.0 / 24}, {5, 0.5}, {48, 1.0 / 24}, {97, 0.25}, {240, 1.0 / 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const std::vector<double> p = CastPressures(200000, c.interval, 7u + c.window);
    castflow::RunningSlope slope(c.window, c.interval);
    double worst = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double direct = DirectSlope(p, i, c.window, c.interval);
      const double difference = std::fabs(slope.Add(p[i]) - direct) / std::max(std::fabs(direct), 1.0);
      worst = std::max(worst, difference);
    }
    EXPECT_LT(worst, 1e-9);
  }
}

TEST(RunningSlope, NoDriftOverMillionsOfScans) {
  // Three million wild values, then a window of an exact line: the slope is the line's,
  // as if the window had only ever held it.
  for (int window : {7, 48}) {
    SCOPED_TRACE(window);
    castflow::RunningSlope slope(window, 0.5);
    std::mt19937 random(11u);
    std::uniform_real_distribution<double> wild(-6000.0, 6000.0);
    for (int i = 0; i < 3000000; ++i) slope.Add(wild(random));
    double rate = 0.0;
    for (int k = 0; k < window; ++k) rate = slope.Add(5000.0 + 0.75 * k);
    EXPECT_NEAR(rate, 1.5, 1.5e-12);
    for (int k = window; k < window + 5; ++k) EXPECT_NEAR(slope.Add(5000.0 + 0.75 * k), 1.5, 1.5e-12) << k;
  }
}

TEST(RunningSlope, ValuesThatAreNotFiniteCountOnlyWhileInTheWindow) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    castflow::RunningSlope slope(4, 1.0);
    for (int k = 0; k < 10; ++k) slope.Add(100.0 + k);
    EXPECT_FALSE(std::isfinite(slope.Add(bad)));
    for (int k = 11; k < 14; ++k) EXPECT_FALSE(std::isfinite(slope.Add(100.0 + k))) << k;
    // Out of the window with the next value: the slope is the line's again.
    for (int k = 14; k < 20; ++k) EXPECT_NEAR(slope.Add(100.0 + k), 1.0, 1e-12) << k;
  }
}

}  // namespace
