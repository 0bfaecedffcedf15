#include "engines/KernelSmoothCore/weighed_sum.h"

#include "platform/toolbox/vector_types.h"

namespace castflow::kernelsmooth {

// Sums 0 and 1 in one vector, sums 2 and 3 in another: lane by lane the same additions.
double WeighedSumInPairs(const double* w, const double* x, std::size_t length) {
  Pair low = {0.0, 0.0}, high = {0.0, 0.0};
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    Pair wl, wh, xl, xh;
    Load(wl, w + i);
    Load(wh, w + i + 2);
    Load(xl, x + i);
    Load(xh, x + i + 2);
    low += wl * xl;
    high += wh * xh;
  }
  double sum0 = low[0];
  for (; i < length; ++i) sum0 += w[i] * x[i];
  return (sum0 + low[1]) + (high[0] + high[1]);
}

}  // namespace castflow::kernelsmooth
