#include "framework/cnv/column_spans.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/equation/bad_value.h"
#include "platform/toolbox/processor_features.h"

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
// The values IsBadValue takes lie strictly between these two.
constexpr double kBadValueBelow = -9.9901e-29;
constexpr double kBadValueAbove = -9.9899e-29;

// Columns j to j + 3, then j and j + 1. The vector minimum of (v, m) is `v < m ? v : m`
// lane by lane, the maximum `v > m ? v : m`: the scalar steps for every v, NaN, -0 and
// equal values included. A bad value is made a NaN (all its bits set), which neither takes in.
[[gnu::always_inline]] __attribute__((target("avx"))) inline void WidenFour(const double* values, std::size_t j,
                                                                            double* minimum, double* maximum) {
  __m256d v = _mm256_loadu_pd(values + j);
  const __m256d bad = _mm256_and_pd(_mm256_cmp_pd(v, _mm256_set1_pd(kBadValueAbove), _CMP_LT_OQ),
                                    _mm256_cmp_pd(v, _mm256_set1_pd(kBadValueBelow), _CMP_GT_OQ));
  v = _mm256_or_pd(v, bad);
  _mm256_storeu_pd(minimum + j, _mm256_min_pd(v, _mm256_loadu_pd(minimum + j)));
  _mm256_storeu_pd(maximum + j, _mm256_max_pd(v, _mm256_loadu_pd(maximum + j)));
}
[[gnu::always_inline]] __attribute__((target("avx"))) inline void WidenTwo(const double* values, std::size_t j,
                                                                           double* minimum, double* maximum) {
  __m128d v = _mm_loadu_pd(values + j);
  const __m128d bad = _mm_and_pd(_mm_cmp_pd(v, _mm_set1_pd(kBadValueAbove), _CMP_LT_OQ),
                                 _mm_cmp_pd(v, _mm_set1_pd(kBadValueBelow), _CMP_GT_OQ));
  v = _mm_or_pd(v, bad);
  _mm_storeu_pd(minimum + j, _mm_min_pd(v, _mm_loadu_pd(minimum + j)));
  _mm_storeu_pd(maximum + j, _mm_max_pd(v, _mm_loadu_pd(maximum + j)));
}

// Four columns at a time, then two, then one. (Blocks that overlap would read spans just
// stored in part, and wait for those stores.)
__attribute__((target("avx"))) void WidenInFours(const double* values, std::size_t count, double* minimum,
                                                 double* maximum) {
  std::size_t j = 0;
  for (; j + 4 <= count; j += 4) WidenFour(values, j, minimum, maximum);
  if (j + 2 <= count) {
    WidenTwo(values, j, minimum, maximum);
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
