#include "engines/ExtraVarsCore/scan_window.h"

#include <cmath>

#include "platform/equation/bad_value.h"

namespace castflow::derive {

int WindowScans(double seconds, double interval) {
  if (!(interval > 0.0)) return 1;
  const double n = seconds / interval + 1.0;
  if (!(n >= 1.0)) return 1;
  if (n >= kMaxWindowScans) return kMaxWindowScans;
  return static_cast<int>(n);
}

void ScanRing::Reset(int places, const std::vector<int>& tracked) {
  scans_.assign(static_cast<std::size_t>(places), CnvScan());
  times_.assign(static_cast<std::size_t>(places), 0.0);
  track_of_column_.clear();
  tracks_.clear();
  for (int column : tracked) {
    if (column < 0) continue;
    if (static_cast<int>(track_of_column_.size()) <= column) track_of_column_.resize(column + 1, -1);
    if (track_of_column_[column] >= 0) continue;
    track_of_column_[column] = static_cast<int>(tracks_.size());
    // A place no scan has reached holds the bad value, which the slope leaves out.
    tracks_.emplace_back(static_cast<std::size_t>(places), kBadValue);
  }
}

void ScanRing::Take(int place, double seconds) {
  times_[static_cast<std::size_t>(place)] = seconds;
  const std::vector<double>& values = scans_[static_cast<std::size_t>(place)].values;
  for (std::size_t c = 0; c < track_of_column_.size() && c < values.size(); ++c)
    if (track_of_column_[c] >= 0) tracks_[static_cast<std::size_t>(track_of_column_[c])][place] = values[c];
}

double ScanRing::Slope(int place, int n, int column) const {
  if (column < 0 || column >= static_cast<int>(track_of_column_.size()) || track_of_column_[column] < 0) return 0.0;
  const double* y = tracks_[static_cast<std::size_t>(track_of_column_[column])].data();
  const double* t = times_.data();
  const int places = Places();
  const double t0 = t[place];
  double k = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
  int p = (places + place - n / 2) % places;
  for (int i = 0; i < n; ++i) {
    const double v = y[p];
    if (!IsBadValue(v)) {
      const double x = t[p] - t0;
      k += 1;
      sx += x;
      sy += v;
      sxy += x * v;
      sxx += x * x;
    }
    if (++p == places) p = 0;
  }
  const double denominator = k * sxx - sx * sx;
  return denominator != 0.0 ? (k * sxy - sx * sy) / denominator : 0.0;
}

}  // namespace castflow::derive
