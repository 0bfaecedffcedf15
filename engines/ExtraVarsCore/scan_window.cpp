#include "engines/ExtraVarsCore/scan_window.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/equation/bad_value.h"
#include "platform/toolbox/processor_features.h"

namespace castflow::derive {

namespace {

// The least-squares sums of a window, added up in window order.
struct SlopeSums {
  double k = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;

  // Adds places from..to - 1 (one contiguous stretch of the ring). `checked`: bad values
  // may occur and are left out.
  template <bool checked>
  void Add(const double* y, const double* t, double t0, int from, int to) {
    // The count is a whole number, exact whichever way it is added up.
    if (!checked) k += to - from;
#pragma GCC unroll 4
    for (int p = from; p < to; ++p) {
      const double v = y[p];
      if (checked) {
        if (IsBadValue(v)) continue;
        k += 1;
      }
      const double x = t[p] - t0;
      sx += x;
      sy += v;
      sxy += x * v;
      sxx += x * x;
    }
  }
};

// The least-squares slope of the sums.
double SlopeOf(const SlopeSums& s) {
  const double denominator = s.k * s.sxx - s.sx * s.sx;
  return denominator != 0.0 ? (s.k * s.sxy - s.sx * s.sy) / denominator : 0.0;
}

#if defined(__x86_64__)
// SlopeOf's operations on four windows' sums, lane by lane, into out[0..3].
__attribute__((target("avx"))) inline void StoreSlopes(__m256d k, __m256d sx, __m256d sy, __m256d sxy, __m256d sxx,
                                                       double* out) {
  const __m256d denominator = _mm256_sub_pd(_mm256_mul_pd(k, sxx), _mm256_mul_pd(sx, sx));
  const __m256d numerator = _mm256_sub_pd(_mm256_mul_pd(k, sxy), _mm256_mul_pd(sx, sy));
  // A lane whose denominator is 0 has no slope: its quotient (a division by 0) is dropped.
  const __m256d fits = _mm256_cmp_pd(denominator, _mm256_setzero_pd(), _CMP_NEQ_UQ);
  _mm256_storeu_pd(out, _mm256_and_pd(fits, _mm256_div_pd(numerator, denominator)));
}

// The slopes of eight windows of n places, window j starting at from + j with its times
// taken relative to origin[j]: each lane adds its own window in window order and takes
// SlopeOf's operations on its sums, no fused multiply-add. Two vectors of four windows
// each, added side by side so that neither waits for its own last sum.
__attribute__((target("avx"))) void SlopesOfEightWindows(const double* y, const double* t, const double* origin,
                                                         int from, int n, double* out) {
  const __m256d o = _mm256_loadu_pd(origin), p = _mm256_loadu_pd(origin + 4);
  __m256d sx = _mm256_setzero_pd(), sy = sx, sxy = sx, sxx = sx;
  __m256d rx = sx, ry = sx, rxy = sx, rxx = sx;
#pragma GCC unroll 2
  for (int i = from; i < from + n; ++i) {
    const __m256d x = _mm256_sub_pd(_mm256_loadu_pd(t + i), o);
    const __m256d v = _mm256_loadu_pd(y + i);
    const __m256d w = _mm256_sub_pd(_mm256_loadu_pd(t + i + 4), p);
    const __m256d u = _mm256_loadu_pd(y + i + 4);
    sx = _mm256_add_pd(sx, x);
    rx = _mm256_add_pd(rx, w);
    sy = _mm256_add_pd(sy, v);
    ry = _mm256_add_pd(ry, u);
    sxy = _mm256_add_pd(sxy, _mm256_mul_pd(x, v));
    rxy = _mm256_add_pd(rxy, _mm256_mul_pd(w, u));
    sxx = _mm256_add_pd(sxx, _mm256_mul_pd(x, x));
    rxx = _mm256_add_pd(rxx, _mm256_mul_pd(w, w));
  }
  // The count is a whole number, exact whichever way it is added up.
  const __m256d k = _mm256_set1_pd(static_cast<double>(n));
  StoreSlopes(k, sx, sy, sxy, sxx, out);
  StoreSlopes(k, rx, ry, rxy, rxx, out + 4);
}
#endif

}  // namespace

int WindowScans(double seconds, double interval) {
  if (!(interval > 0.0)) return 1;
  const double n = seconds / interval + 1.0;
  if (!(n >= 1.0)) return 1;
  if (n >= kMaxWindowScans) return kMaxWindowScans;
  return static_cast<int>(n);
}

void ScanRing::Reset(int places, const std::vector<int>& tracked) {
  scans_.assign(static_cast<std::size_t>(places), CnvScan());
  times_.assign(2 * static_cast<std::size_t>(places), 0.0);
  track_of_column_.clear();
  tracked_columns_.clear();
  tracks_.clear();
  bad_places_.clear();
  for (int column : tracked) {
    if (column < 0) continue;
    if (static_cast<int>(track_of_column_.size()) <= column) track_of_column_.resize(column + 1, -1);
    if (track_of_column_[column] >= 0) continue;
    track_of_column_[column] = static_cast<int>(tracks_.size());
    tracked_columns_.push_back(column);
    // A place no scan has reached holds the bad value, which the slope leaves out.
    tracks_.emplace_back(2 * static_cast<std::size_t>(places), kBadValue);
    bad_places_.push_back(places);
  }
}

void ScanRing::Take(int place, double seconds) {
  const std::size_t at = static_cast<std::size_t>(place);
  const std::size_t mirror = at + scans_.size();
  times_[at] = seconds;
  times_[mirror] = seconds;
  const std::vector<double>& values = scans_[at].values;
  for (std::size_t track = 0; track < tracked_columns_.size(); ++track) {
    const std::size_t c = static_cast<std::size_t>(tracked_columns_[track]);
    if (c >= values.size()) continue;
    std::vector<double>& kept = tracks_[track];
    bad_places_[track] += (IsBadValue(values[c]) ? 1 : 0) - (IsBadValue(kept[at]) ? 1 : 0);
    kept[at] = values[c];
    kept[mirror] = values[c];
  }
}

double ScanRing::Slope(int place, int n, int column) const {
  if (column < 0 || column >= static_cast<int>(track_of_column_.size()) || track_of_column_[column] < 0) return 0.0;
  const std::size_t track = static_cast<std::size_t>(track_of_column_[column]);
  const double* y = tracks_[track].data();
  const double* t = times_.data();
  const int places = Places();
  const double t0 = t[place];
  // The window in ring order: one stretch, running on into the mirror past the ring's end.
  const int from = (places + place - n / 2) % places;
  SlopeSums s;
  if (n > places) {
    // A window longer than the ring goes round it more than once, a place at a time.
    for (int i = 0; i < n; ++i) s.Add<true>(y, t, t0, (from + i) % places, (from + i) % places + 1);
  } else if (bad_places_[track] != 0) {
    s.Add<true>(y, t, t0, from, from + n);
  } else {
    s.Add<false>(y, t, t0, from, from + n);
  }
  return SlopeOf(s);
}

void ScanRing::SlopePair(int place, int n, int column, double* first, double* second) const {
  const int places = Places();
  const int after = (place + 1) % places;
#if defined(__SSE2__)
  const bool tracked = column >= 0 && column < static_cast<int>(track_of_column_.size()) && track_of_column_[column] >= 0;
  if (tracked && n <= places && bad_places_[static_cast<std::size_t>(track_of_column_[column])] == 0) {
    const double* y = tracks_[static_cast<std::size_t>(track_of_column_[column])].data();
    const double* t = times_.data();
    // Lane 0 sums the window of `place`, lane 1 that of `after`, one place further on.
    const __m128d origin = _mm_set_pd(t[after], t[place]);
    __m128d sx = _mm_setzero_pd(), sy = sx, sxy = sx, sxx = sx;
    // The later window ends at most one place past the earlier one, still inside the mirror.
    const int from = (places + place - n / 2) % places;
#pragma GCC unroll 4
    for (int i = from; i < from + n; ++i) {
      const __m128d x = _mm_sub_pd(_mm_loadu_pd(t + i), origin);
      const __m128d v = _mm_loadu_pd(y + i);
      sx = _mm_add_pd(sx, x);
      sy = _mm_add_pd(sy, v);
      sxy = _mm_add_pd(sxy, _mm_mul_pd(x, v));
      sxx = _mm_add_pd(sxx, _mm_mul_pd(x, x));
    }
    double lanes[4][2];
    _mm_storeu_pd(lanes[0], sx);
    _mm_storeu_pd(lanes[1], sy);
    _mm_storeu_pd(lanes[2], sxy);
    _mm_storeu_pd(lanes[3], sxx);
    // The count is a whole number, exact whichever way it is added up.
    *first = SlopeOf({static_cast<double>(n), lanes[0][0], lanes[1][0], lanes[2][0], lanes[3][0]});
    *second = SlopeOf({static_cast<double>(n), lanes[0][1], lanes[1][1], lanes[2][1], lanes[3][1]});
    return;
  }
#endif
  *first = Slope(place, n, column);
  *second = Slope(after, n, column);
}

void ScanRing::SlopeEight(int place, int n, int column, double out[8]) const {
  const int places = Places();
#if defined(__x86_64__)
  const bool tracked = column >= 0 && column < static_cast<int>(track_of_column_.size()) && track_of_column_[column] >= 0;
  // The last window ends seven places past the first, still inside the mirror.
  if (HasAvx() && tracked && n + 6 <= places &&
      bad_places_[static_cast<std::size_t>(track_of_column_[column])] == 0) {
    const double* y = tracks_[static_cast<std::size_t>(track_of_column_[column])].data();
    const double* t = times_.data();
    // Times are kept twice over, so the seven places after `place` are read straight on.
    SlopesOfEightWindows(y, t, t + place, (places + place - n / 2) % places, n, out);
    return;
  }
#endif
  for (int j = 0; j < 8; j += 2) SlopePair((place + j) % places, n, column, &out[j], &out[j + 1]);
}

}  // namespace castflow::derive
