// The vector forms of a full window's weighed sum must give the very bits of the four
// partial sums added one product at a time: a change in the order of the additions
// shows in the last bit of smoothed values, and so in the written texts.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/KernelSmoothCore/processor_vectors.h"
#include "engines/KernelSmoothCore/weighed_sum.h"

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
        ASSERT_EQ(Bits(WeighedSumInFours(&w[start], &x[start], length)), Bits(want)) << at;
      }
      ASSERT_EQ(Bits(WeighedSum(&w[start], &x[start], length)), Bits(want)) << at;
    }
  }
}

}  // namespace
}  // namespace castflow::kernelsmooth
