#include "framework/cnv/column_spans.h"

#include <cstring>

#include "platform/equation/bad_value.h"
#include "platform/toolbox/vector_types.h"

namespace castflow {

namespace {

// One column at a time.
void WidenEach(const double* values, std::size_t count, double* minimum, double* maximum) {
  for (std::size_t j = 0; j < count; ++j) {
    const double v = values[j];
    if (IsBadValue(v)) continue;
    if (v < minimum[j]) minimum[j] = v;
    if (v > maximum[j]) maximum[j] = v;
  }
}

#if defined(__x86_64__)
// Columns j on, as many as a vector holds: in each lane the scalar steps
// `if (v < m) m = v` and `if (v > m) m = v` as selections, for every v, NaN, -0 and equal
// values included (the processor's vector minimum and maximum). A bad value is made a NaN
// (all its bits set), which neither takes in.
template <class Values, class Lanes>
CASTFLOW_FOUR_WIDE_FORM void WidenBlock(const double* values, std::size_t j,
                                        double* minimum, double* maximum) {
  Values v, low, high;
  Load(v, values + j);
  Load(low, minimum + j);
  Load(high, maximum + j);
  const Lanes bad = (v < kBadValueAbove) & (v > kBadValueBelow);
  v = reinterpret_cast<Values>(reinterpret_cast<Lanes>(v) | bad);
  low = v < low ? v : low;
  high = v > high ? v : high;
  std::memcpy(minimum + j, &low, sizeof low);
  std::memcpy(maximum + j, &high, sizeof high);
}

// Four columns at a time, then two, then one. (Blocks that overlap would read spans just
// stored in part, and wait for those stores.)
CASTFLOW_FOUR_WIDE_FORM void WidenInFours(const double* values, std::size_t count, double* minimum,
                                          double* maximum) {
  std::size_t j = 0;
  for (; j + 4 <= count; j += 4) WidenBlock<Quad, QuadLanes>(values, j, minimum, maximum);
  if (j + 2 <= count) {
    WidenBlock<Pair, PairLanes>(values, j, minimum, maximum);
    j += 2;
  }
  if (j < count) WidenEach(values + j, 1, minimum + j, maximum + j);
}

// Asked once as the library loads (a flag read before that is false: one at a time).
const bool kFours = HasAvx();
#endif

}  // namespace

void WidenSpans(const double* values, std::size_t count, double* minimum, double* maximum) {
#if defined(__x86_64__)
  if (kFours) return WidenInFours(values, count, minimum, maximum);
#endif
  WidenEach(values, count, minimum, maximum);
}

}  // namespace castflow
