// The sorted window against a plain sorted vector taking each value out at the first
// equal one and putting the new one after the last one not above it: the same values in
// the same places, bit for bit (0 and -0 compare equal but are written differently), over
// windows rising, falling and jumping about, with ties, through many recentrings.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/KernelSmoothCore/sorted_window.h"

namespace castflow::kernelsmooth {
namespace {

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST(SortedWindowTest, HoldsTheValuesInTheirPlacesBitForBit) {
  struct Case {
    std::string name;
    std::size_t window;
    double trend;  // per value: a rising or falling window moves its ends
    int levels;    // few levels: many ties
  };
  const std::vector<Case> cases = {
      {"rising, window 25", 25, 1.0, 3},      {"falling, window 25", 25, -1.0, 3},
      {"jumping, window 25, ties", 25, 0.0, 5}, {"jumping, window 4", 4, 0.0, 3},
      {"rising slowly, window 101", 101, 0.05, 7}, {"window 1", 1, 0.0, 3},
      // Windows at a whole number of vectors and one past, and on either side of the
      // longest window moved in one pass.
      {"jumping, window 5", 5, 0.0, 9},         {"jumping, window 8", 8, 0.0, 9},
      {"jumping, window 9", 9, 0.0, 4},         {"rising slowly, window 64", 64, 0.05, 9},
      {"jumping, window 65", 65, 0.0, 9},       {"falling slowly, window 33", 33, -0.05, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t seed = 77;
    auto next = [&seed] {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      return seed >> 20;
    };
    SortedWindow window(c.window);
    std::vector<double> want;
    std::deque<double> held;  // in the order they came
    for (int i = 0; i < 20000; ++i) {
      const int level = static_cast<int>(next() % static_cast<std::uint64_t>(c.levels)) - c.levels / 2;
      const double in = level == 0 ? ((next() & 1) ? -0.0 : 0.0) : c.trend * i + 0.5 * level;
      // Now and then the window shrinks or grows by one, as at a file's ends.
      const std::uint64_t step = next() % 16;
      if (!held.empty() && (held.size() == c.window || step == 0)) {
        const double out = held.front();
        held.pop_front();
        want.erase(std::lower_bound(want.begin(), want.end(), out));
        if (step == 1 || held.size() + 1 > c.window) {
          window.Erase(out);
        } else {
          window.Replace(out, in);
          want.insert(std::upper_bound(want.begin(), want.end(), in), in);
          held.push_back(in);
        }
      } else {
        window.Insert(in);
        want.insert(std::upper_bound(want.begin(), want.end(), in), in);
        held.push_back(in);
      }
      ASSERT_EQ(window.size(), want.size()) << "step " << i;
      for (std::size_t k = 0; k < want.size(); ++k)
        ASSERT_EQ(Bits(window.data()[k]), Bits(want[k])) << "step " << i << ", place " << k;
    }
  }
}

}  // namespace
}  // namespace castflow::kernelsmooth
