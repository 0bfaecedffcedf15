// The window sums against a direct least-squares fit of each window, with the windows'
// ends moving as the engine moves them on a heaving cast: a little back and forth every
// scan, now and then far back or far on, long windows and windows of a few scans.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engines/StabilityCore/window_finder.h"
#include "engines/StabilityCore/window_sums.h"
#include "tests/stability_core/replayable_noise.h"

namespace castflow::stability {
namespace {

// The slope and mean of the window's volumes levelled to its mean pressure, summed in
// long double straight from the parabolas.
bool DirectSlope(const std::vector<LevelledScan>& scans, long long left, long long right, double* beta,
                 double* mean) {
  const long double n = right - left + 1;
  long double sp = 0;
  for (long long u = left; u <= right; ++u) sp += scans[u].pressure;
  const long double m = sp / n;
  // Volumes relative to the first one's, so that the rounding of the mean pressure does
  // not weigh with the whole volume.
  const long double v0 = scans[left].a;
  long double sx = 0, sy = 0, spp = 0, spy = 0;
  for (long long u = left; u <= right; ++u) {
    const LevelledScan& s = scans[u];
    const long double d = m - s.pressure;
    const long double y = (s.a - v0) + s.b * d + s.c * d * d;
    const long double x = s.pressure - m;
    sx += x, sy += y, spp += x * x, spy += x * y;
  }
  spp -= sx * sx / n;
  spy -= sx * sy / n;
  bool onePressure = true;
  for (long long u = left; u <= right; ++u) onePressure = onePressure && scans[u].pressure == scans[left].pressure;
  if (right - left + 1 < 2 || onePressure) return false;
  *beta = static_cast<double>(spy / spp);
  *mean = static_cast<double>(v0 + sy / n);
  return true;
}

TEST(WindowSumsTest, SlopesMatchADirectFitAsTheEndsMove) {
  Noise random(99);
  WindowFinder finder(1e9);  // only the store of the scans here
  WindowSums sums;
  std::vector<LevelledScan> scans;
  long long left = 0, length = 3000;
  int checked = 0;
  for (long long u = 0; u < 40000; ++u) {
    // A descending, heaving cast near 1000 decibars; volumes near 9.7e-4 m^3/kg, falling
    // faster with depth than compression alone makes them (a stable cast), and noisy.
    // A stop at one pressure from scan 20000 to 22000 (windows of a few scans there, far
    // from the scans the sums were last started from).
    const bool stop = u >= 20000 && u < 22000;
    const double p = stop ? 1060.0 : 1000.0 + 0.003 * u + 0.05 * std::sin(0.7 * u);
    const LevelledScan scan{std::round(p * 1000.0) / 1000.0, 9.7e-4 - 6e-9 * p + 1e-9 * random.Next(), -4e-9,
                            1e-14 * random.Next()};
    scans.push_back(scan);
    finder.Add(u, scan);
    sums.Append(u, scan);
    // Windows ending at the newest scan: their lengths change now and then, from a few
    // scans to thousands, and their starts jitter.
    if (random.Next() < 0.001) length = random.Next() < 0.3 ? 2 + static_cast<long long>(random.Next() * 40) : 500 + static_cast<long long>(random.Next() * 5000);
    if (u == 20040) length = 2;
    if (u == 21000) length = 37;
    left = std::max(finder.FirstKept(), u - length + 1 + static_cast<long long>(30 * (random.Next() - 0.5)));
    if (left > u) left = u;
    double beta = 0, mean = 0, directBeta = 0, directMean = 0;
    const bool found = sums.Slope(left, u, finder, &beta, &mean);
    const bool direct = DirectSlope(scans, left, u, &directBeta, &directMean);
    ASSERT_EQ(found, direct) << "scan " << u << ", window from " << left;
    if (found) {
      ASSERT_NEAR(beta, directBeta, 1e-8 * std::fabs(directBeta) + 1e-20) << "scan " << u << ", window from " << left;
      ASSERT_NEAR(mean, directMean, 1e-12 * directMean) << "scan " << u;
      ++checked;
    }
    finder.Forget(left, u - kMaxWindowScans);
  }
  EXPECT_GT(checked, 36000);  // all but the windows within the stop
}

TEST(WindowSumsTest, WindowsOfOneScanKeepFewSums) {
  // Pressures too far apart for any window to take two scans: the sums kept must not grow
  // with the file.
  WindowFinder finder(1.0);
  WindowSums sums;
  for (long long u = 0; u < 200000; ++u) {
    const LevelledScan scan{u % 2 == 0 ? 10.0 : 50.0, 9.7e-4, -4e-9, 0.0};
    finder.Add(u, scan);
    sums.Append(u, scan);
    double beta = 0, mean = 0;
    ASSERT_FALSE(sums.Slope(u, u, finder, &beta, &mean));
    finder.Forget(u, u - kMaxWindowScans);
  }
  EXPECT_LE(sums.Kept(), 4);
}

}  // namespace
}  // namespace castflow::stability
