// The weighed sum of a full smoothing window: sum of w·x over a run of values in four
// partial sums, sum j taking the products i ≡ j modulo 4 in order (sum 0 also those
// left over at the end), then (sum 0 + sum 1) + (sum 2 + sum 3). That order decides the
// last bit of a smoothed value, so every form below adds the very same numbers in it.
#pragma once

#include <cstddef>

namespace castflow::kernelsmooth {

// The form for this processor.
double WeighedSum(const double* w, const double* x, std::size_t length);
using WeighedSumForm = double (*)(const double* w, const double* x, std::size_t length);
WeighedSumForm WeighedSumFunction();

// The forms themselves: two sums to a vector, and four (only where HasAvx).
double WeighedSumInPairs(const double* w, const double* x, std::size_t length);
double WeighedSumInFours(const double* w, const double* x, std::size_t length);

}  // namespace castflow::kernelsmooth
