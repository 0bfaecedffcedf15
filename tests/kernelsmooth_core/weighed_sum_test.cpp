// The vector forms of a full window's weighed sum must give the very bits of the four
// partial sums added one product at a time: a change in the order of the additions
// shows in the last bit of smoothed values, and so in the written texts.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/KernelSmoothCore/weighed_sum.h"
#include "platform/toolbox/processor_features.h"
#include "tests/kernelsmooth_core/single_filter.h"

namespace castflow::kernelsmooth {
namespace {

double FourSumsOneByOne(const double* w, const double* x, std::size_t length) {
  double sum[4] = {0.0, 0.0, 0.0, 0.0};
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4)
    for (int j = 0; j < 4; ++j) sum[j] += w[i + j] * x[i + j];
  for (; i < length; ++i) sum[0] += w[i] * x[i];
  return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// The four-wide sum, in code built for four-wide vectors as the loops that take it are.
CASTFLOW_FOUR_WIDE_FORM double SumOfFours(const double* w, const double* x, std::size_t length) {
  return SumInFours(w, x, length);
}

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST(WeighedSumTest, VectorFormsAddInTheSameOrderAsFourScalarSums) {
  // Values of very different sizes and signs, so that any other order of additions
  // rounds differently somewhere; weights as the window types give them, normalised.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  std::vector<double> x(1100), w(1100);
  for (double& v : x) v = (next() - 0.5) * (next() < 0.1 ? 1e12 : next() < 0.5 ? 1.0 : 1e-6);
  for (double& v : w) v = next() / 7.0;
  for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 24u, 25u, 101u, 513u}) {
    for (std::size_t start = 0; start + length <= x.size(); start += 37) {
      const double want = FourSumsOneByOne(&w[start], &x[start], length);
      const std::string at = "length " + std::to_string(length) + " from " + std::to_string(start);
      ASSERT_EQ(Bits(WeighedSumInPairs(&w[start], &x[start], length)), Bits(want)) << at;
      if (HasAvx()) {
        ASSERT_EQ(Bits(SumOfFours(&w[start], &x[start], length)), Bits(want)) << at;
      }
    }
  }
}

// A full window is weighed with the normalised weights only while none of the scans the
// filter holds is unusable; while one is held, even outside the window, the window is
// weighed by its usable values' own weights, summed apart. Both give the same value up
// to the last bit, where they differ: the texts written rest on which one is taken, scan
// by scan, as an unusable value enters and leaves what the filter holds.
TEST(WeighedSumTest, FullWindowsUseNormalisedWeightsOnlyWhileNoUnusableValueIsHeld) {
  const int window = 5, h = window / 2;
  const long ring = RingScans(window);
  ColumnFilter filter = SingleFilter(FILTER_COSINE, window);
  const std::vector<double> normalised = filter.NormalisedWeights();
  std::vector<double> weights;
  for (int k = -h; k <= h; ++k) weights.push_back(std::cos(std::numbers::pi * k / (2.0 * h + 2.0)));
  const std::vector<double> ones(weights.size(), 1.0);
  std::uint64_t seed = 777;
  std::vector<double> x;
  int told_apart = 0;
  for (long long i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    x.push_back(i % 9 == 0 ? NAN : static_cast<double>(seed >> 11) / 9007199254740992.0 * 1e3 - 500.0);
    filter.Load(i, i % ring, x.back());
    const long long n = i - h, count = i + 1;
    if (n < h || x[static_cast<std::size_t>(n)] != x[static_cast<std::size_t>(n)]) continue;
    const double* run = &x[static_cast<std::size_t>(n - h)];
    bool windowUsable = true, ringUsable = true;
    for (long long j = count - ring; j < count; ++j) {
      const bool usable = j < 0 || x[static_cast<std::size_t>(j)] == x[static_cast<std::size_t>(j)];
      ringUsable = ringUsable && usable;
      if (j >= n - h && j <= n + h) windowUsable = windowUsable && usable;
    }
    if (!windowUsable) continue;
    const double byNormalised = FourSumsOneByOne(normalised.data(), run, normalised.size());
    const double byOwnWeights = FourSumsOneByOne(weights.data(), run, weights.size()) /
                                FourSumsOneByOne(weights.data(), ones.data(), weights.size());
    if (!ringUsable && Bits(byNormalised) != Bits(byOwnWeights)) ++told_apart;
    ASSERT_EQ(Bits(filter.Value(n, n % ring, count)), Bits(ringUsable ? byNormalised : byOwnWeights)) << "scan " << n;
  }
  EXPECT_GT(told_apart, 0);  // the two ways of weighing differ somewhere in the stream
}

}  // namespace
}  // namespace castflow::kernelsmooth
