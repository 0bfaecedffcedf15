// The powers of ten a double holds exactly (up to 10^22). Scaling by one of them rounds
// once, so a decimal integer scaled by one is the correctly rounded decimal value: the
// quick value readers and writers rest on this.
#pragma once

namespace castflow {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kLargestExactPowerOfTen = 22;

// a times 10^k, rounded once; k from -22 to 22.
inline double ScaleByExactPowerOfTen(double a, int k) {
  return k >= 0 ? a * kExactPowersOfTen[k] : a / kExactPowersOfTen[-k];
}

}  // namespace castflow
