// The median's sorted window, followed scan by scan as the engine follows it, against the
// median of each window's usable values sorted afresh: windows short enough to be
// searched by counting and long ones searched by halving, on values with many ties,
// signed zeros and unusable stretches.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kernelsmooth_core/single_filter.h"

namespace castflow::kernelsmooth {
namespace {

double DirectMedian(const std::vector<double>& x, long long n, int h) {
  std::vector<double> usable;
  const long long last = std::min<long long>(n + h, static_cast<long long>(x.size()) - 1);
  for (long long i = std::max<long long>(n - h, 0); i <= last; ++i)
    if (!std::isnan(x[static_cast<std::size_t>(i)])) usable.push_back(x[static_cast<std::size_t>(i)]);
  if (usable.empty()) return NAN;
  std::sort(usable.begin(), usable.end());
  const std::size_t m = usable.size();
  return m % 2 == 1 ? usable[m / 2] : 0.5 * (usable[m / 2 - 1] + usable[m / 2]);
}

// Every output scan's median, the scans loaded one by one (the ring as the engine sizes it).
std::vector<double> FollowedMedians(const std::vector<double>& x, int window) {
  const int h = window / 2;
  const long ring = RingScans(window);
  ColumnFilter filter = SingleFilter(FILTER_MEDIAN, window);
  std::vector<double> medians;
  const long long count = static_cast<long long>(x.size());
  long long next = 0;
  for (long long i = 0; i < count; ++i) {
    filter.Load(i, i % ring, x[static_cast<std::size_t>(i)]);
    if (next + h < i + 1) {
      medians.push_back(filter.Value(next, next % ring, i + 1));
      ++next;
    }
  }
  for (; next < count; ++next) medians.push_back(filter.Value(next, next % ring, count));
  return medians;
}

std::vector<double> Values(std::size_t n, std::uint64_t seed, int levels, double unusableShare) {
  std::vector<double> x;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double r = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const int level = static_cast<int>(r * 1e6) % levels - levels / 2;  // few distinct values: ties
    const bool unusable = static_cast<double>((seed >> 7) % 1000) < unusableShare * 1000.0;
    x.push_back(unusable ? NAN : level == 0 && (seed & 1) ? -0.0 : 0.25 * level);
  }
  // A stretch with no usable value at all, longer than any window here.
  for (std::size_t i = n / 2; i < n / 2 + 300 && i < n; ++i) x[i] = NAN;
  return x;
}

std::vector<double> Start(std::vector<double> x, std::size_t n) {
  x.resize(n);
  return x;
}

TEST(MedianWindowTest, FollowedWindowMatchesSortingAfresh) {
  struct Case {
    std::string name;
    int window;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"window 5, many ties", 5, Values(3000, 1, 5, 0.05)},
      {"window 25, ties and gaps", 25, Values(4000, 2, 9, 0.2)},
      {"window 24 (even), ties", 24, Values(4000, 3, 7, 0.1)},
      {"window 129, longer than a counted window", 129, Values(5000, 4, 11, 0.1)},
      {"window 512, mostly unusable", 512, Values(5000, 5, 41, 0.6)},
      {"window 25, all distinct", 25, Values(3000, 6, 1000003, 0.0)},
      // Files that end before the first window is full, or soon after.
      {"window 25, file of 7 scans", 25, Start(Values(2000, 7, 5, 0.1), 7)},
      {"window 25, file of 13 scans", 25, Start(Values(2000, 8, 5, 0.1), 13)},
      {"window 25, file of 30 scans", 25, Start(Values(2000, 9, 5, 0.1), 30)},
      {"window 3, file of 2 scans", 3, Start(Values(2000, 10, 5, 0.0), 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> followed = FollowedMedians(c.values, c.window);
    ASSERT_EQ(followed.size(), c.values.size());
    for (std::size_t n = 0; n < followed.size(); ++n) {
      const double direct = DirectMedian(c.values, static_cast<long long>(n), c.window / 2);
      if (std::isnan(direct)) {
        ASSERT_TRUE(std::isnan(followed[n])) << "scan " << n;
      } else {
        ASSERT_EQ(followed[n], direct) << "scan " << n;
      }
    }
  }
}

}  // namespace
}  // namespace castflow::kernelsmooth
