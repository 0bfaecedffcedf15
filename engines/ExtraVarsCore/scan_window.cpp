#include "engines/ExtraVarsCore/scan_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/equation/bad_value.h"
#include "platform/toolbox/vector_types.h"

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

// The least-squares sums of windows side by side, a window to a lane: each lane adds its
// own window in window order, the count (a whole number, exact whichever way it is added
// up) apart.
template <class Values>
struct SlopeSumLanes {
  Values sx{}, sy{}, sxy{}, sxx{};

  // Adds the values at `at` (a lane each), their times relative to `origin`.
  void Add(const double* y, const double* t, const Values& origin, int at) {
    Values x, v;
    Load(x, t + at);
    Load(v, y + at);
    x -= origin;
    sx += x;
    sy += v;
    sxy += x * v;
    sxx += x * x;
  }

  // SlopeOf's operations on each lane's sums, into out[0], out[1], ...
  void StoreSlopes(double k, double* out) const {
    const Values denominator = k * sxx - sx * sx;
    const Values numerator = k * sxy - sx * sy;
    // A lane whose denominator is 0 has no slope: its quotient (a division by 0) is dropped.
    const Values slopes = denominator != 0.0 ? numerator / denominator : Values{};
    std::memcpy(out, &slopes, sizeof slopes);
  }
};

// The slopes of eight windows of n places, window j starting at from + j with its times
// taken relative to origin[j]: two vectors of four windows each, added side by side so
// that neither waits for its own last sum.
CASTFLOW_FOUR_WIDE_FORM void SlopesOfEightWindows(const double* y, const double* t, const double* origin,
                                                  int from, int n, double* out) {
  Quad low, high;
  Load(low, origin);
  Load(high, origin + 4);
  SlopeSumLanes<Quad> first, second;
#pragma GCC unroll 2
  for (int i = from; i < from + n; ++i) {
    first.Add(y, t, low, i);
    second.Add(y, t, high, i + 4);
  }
  first.StoreSlopes(n, out);
  second.StoreSlopes(n, out + 4);
}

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
  const bool tracked = column >= 0 && column < static_cast<int>(track_of_column_.size()) && track_of_column_[column] >= 0;
  if (tracked && n <= places && bad_places_[static_cast<std::size_t>(track_of_column_[column])] == 0) {
    const double* y = tracks_[static_cast<std::size_t>(track_of_column_[column])].data();
    const double* t = times_.data();
    // Lane 0 sums the window of `place`, lane 1 that of `after`, one place further on.
    const Pair origin = {t[place], t[after]};
    SlopeSumLanes<Pair> sums;
    // The later window ends at most one place past the earlier one, still inside the mirror.
    const int from = (places + place - n / 2) % places;
#pragma GCC unroll 4
    for (int i = from; i < from + n; ++i) sums.Add(y, t, origin, i);
    double slopes[2];
    sums.StoreSlopes(n, slopes);
    *first = slopes[0];
    *second = slopes[1];
    return;
  }
  *first = Slope(place, n, column);
  *second = Slope(after, n, column);
}

void ScanRing::SlopeEight(int place, int n, int column, double out[8]) const {
  const int places = Places();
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
  for (int j = 0; j < 8; j += 2) SlopePair((place + j) % places, n, column, &out[j], &out[j + 1]);
}

}  // namespace castflow::derive
