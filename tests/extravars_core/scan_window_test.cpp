// The slope of a ring of scans against the plain least-squares fit of the same window,
// bit for bit, while bad values enter the ring and leave it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/ExtraVarsCore/scan_window.h"
#include "platform/equation/bad_value.h"

namespace castflow::test {
namespace {

// The fit of the n values centred on `middle` of a series (times i * interval), taken
// one value after the other in window order, times relative to the middle one.
double PlainSlope(const std::vector<double>& y, long middle, int n, double interval) {
  const double t0 = static_cast<double>(middle) * interval;
  double k = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (long i = middle - n / 2; i < middle - n / 2 + n; ++i) {
    const double v = i >= 0 && i < static_cast<long>(y.size()) ? y[static_cast<std::size_t>(i)] : kBadValue;
    if (i < 0 || IsBadValue(v)) continue;
    const double x = static_cast<double>(i) * interval - t0;
    k += 1;
    sx += x;
    sy += v;
    sxy += x * v;
    sxx += x * x;
  }
  const double d = k * sxx - sx * sx;
  return d != 0.0 ? (k * sxy - sx * sy) / d : 0.0;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ScanRingTest, SlopeMatchesThePlainFitAsBadValuesComeAndGo) {
  constexpr double kInterval = 1.0 / 24.0;
  // Pressure rising unevenly; a bad value at 20, a run of them at 40..43, one at the end.
  std::vector<double> series;
  for (int i = 0; i < 120; ++i) series.push_back(0.37 * i + 0.011 * std::sin(i * 0.7));
  for (int i : {20, 40, 41, 42, 43, 119}) series[static_cast<std::size_t>(i)] = kBadValue;

  struct Case {
    int places, n;
  } cases[] = {{9, 9}, {9, 5}, {10, 10}, {10, 3}, {1, 1}, {13, 2}};
  for (const Case& c : cases) {
    derive::ScanRing ring;
    ring.Reset(c.places, {1});
    const int half = c.n / 2;
    for (long i = 0; i < static_cast<long>(series.size()); ++i) {
      const int place = static_cast<int>(i % c.places);
      ring.Scan(place).values = {0.0, series[static_cast<std::size_t>(i)]};
      ring.Take(place, static_cast<double>(i) * kInterval);
      // The scan whose window ends with the one just taken, once it is in the ring.
      const long middle = i - (c.n - 1 - half);
      if (middle < 0 || i - middle >= c.places) continue;
      const double slope = ring.Slope(static_cast<int>(middle % c.places), c.n, 1);
      const double plain = PlainSlope(series, middle, c.n, kInterval);
      ASSERT_TRUE(SameBits(slope, plain)) << "places " << c.places << ", n " << c.n << ", scan " << middle
                                          << ": " << slope << " against " << plain;
    }
  }
}

// Two or eight windows summed side by side give what single slopes give, wherever the
// group sits in the ring (any window wrapping round its end, or only the later ones),
// with and without bad values in the ring, rings just long enough for eight windows,
// and a window longer than the ring itself.
TEST(ScanRingTest, SlopePairAndQuadMatchSingleSlopes) {
  constexpr double kInterval = 0.0416667;
  struct Case {
    int places, n;
    bool withBad;
  } cases[] = {{10, 9, false}, {10, 9, true}, {11, 10, false}, {6, 5, false}, {8, 3, false}, {4, 3, true},
               {2, 1, false}, {5, 7, false}, {16, 9, false}, {16, 9, true}, {17, 10, false}, {12, 6, false},
               {7, 1, false}, {20, 9, false}};
  for (const Case& c : cases) {
    derive::ScanRing ring;
    ring.Reset(c.places, {0, 2});
    for (long i = 0; i < 60; ++i) {
      const int place = static_cast<int>(i % c.places);
      const double p = 1.37 * i + 0.2 * std::sin(i * 1.3);
      ring.Scan(place).values = {p, 1.0, c.withBad && i % 7 == 3 ? kBadValue : -0.5 * p};
      ring.Take(place, static_cast<double>(i) * kInterval);
      if (i < c.places) continue;  // every place holds a scan
      for (int column : {0, 1, 2}) {
        for (int at = 0; at < c.places; ++at) {
          double first = -1.0, second = -1.0;
          ring.SlopePair(at, c.n, column, &first, &second);
          const double one = ring.Slope(at, c.n, column);
          const double two = ring.Slope((at + 1) % c.places, c.n, column);
          ASSERT_TRUE(SameBits(first, one) && SameBits(second, two))
              << "places " << c.places << ", n " << c.n << ", scan " << i << ", column " << column << ", place " << at
              << ": " << first << ", " << second << " against " << one << ", " << two;
          double eight[8];
          std::fill(eight, eight + 8, -1.0);
          ring.SlopeEight(at, c.n, column, eight);
          for (int j = 0; j < 8; ++j) {
            const double single = ring.Slope((at + j) % c.places, c.n, column);
            ASSERT_TRUE(SameBits(eight[j], single)) << "places " << c.places << ", n " << c.n << ", scan " << i
                                                    << ", column " << column << ", place " << at << ", window " << j
                                                    << ": " << eight[j] << " against " << single;
          }
        }
      }
    }
  }
}

TEST(ScanRingTest, UntrackedColumnHasNoSlope) {
  derive::ScanRing ring;
  ring.Reset(3, {-1, 2});
  for (int i = 0; i < 3; ++i) {
    ring.Scan(i).values = {1.0 * i, 2.0 * i, 3.0 * i};
    ring.Take(i, i);
  }
  EXPECT_EQ(ring.Slope(1, 3, 0), 0.0);
  EXPECT_DOUBLE_EQ(ring.Slope(1, 3, 2), 3.0);
}

}  // namespace
}  // namespace castflow::test
