// The weighed sum of a full smoothing window: sum of w·x over a run of values in four
// partial sums, sum j taking the products i ≡ j modulo 4 in order (sum 0 also those
// left over at the end), then (sum 0 + sum 1) + (sum 2 + sum 3). That order decides the
// last bit of a smoothed value, so every form below adds the very same numbers in it.
#pragma once

#include <cstddef>

#include "platform/toolbox/vector_types.h"

namespace castflow::kernelsmooth {

// Sums 0 and 1 in one two-wide vector, sums 2 and 3 in another.
double WeighedSumInPairs(const double* w, const double* x, std::size_t length);

// The four sums as one four-wide vector, for code built for four-wide vectors: the loops
// over many windows.
inline double SumInFours(const double* w, const double* x, std::size_t length) {
  Quad sum = {0.0, 0.0, 0.0, 0.0};
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {  // two steps a turn, one after the other
    Quad wq, xq, wr, xr;
    Load(wq, w + i);
    Load(xq, x + i);
    Load(wr, w + i + 4);
    Load(xr, x + i + 4);
    sum += wq * xq;
    sum += wr * xr;
  }
  for (; i + 4 <= length; i += 4) {
    Quad wq, xq;
    Load(wq, w + i);
    Load(xq, x + i);
    sum += wq * xq;
  }
  double sum0 = sum[0];
  for (; i < length; ++i) sum0 += w[i] * x[i];
  return (sum0 + sum[1]) + (sum[2] + sum[3]);
}

}  // namespace castflow::kernelsmooth
