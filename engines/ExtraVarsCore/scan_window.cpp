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

void ScanRing::Reset(int places) {
  scans_.resize(static_cast<std::size_t>(places));
  times_.assign(static_cast<std::size_t>(places), 0.0);
}

double ScanRing::Slope(int place, int n, int column) const {
  if (column < 0) return 0.0;
  const int places = Places();
  const double t0 = times_[static_cast<std::size_t>(place)];
  double k = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
  int p = (places + place - n / 2) % places;
  for (int i = 0; i < n; ++i, p = (p + 1) % places) {
    const std::vector<double>& values = scans_[static_cast<std::size_t>(p)].values;
    if (static_cast<int>(values.size()) <= column) continue;
    const double y = values[static_cast<std::size_t>(column)];
    if (IsBadValue(y)) continue;
    const double x = times_[static_cast<std::size_t>(p)] - t0;
    k += 1;
    sx += x;
    sy += y;
    sxy += x * y;
    sxx += x * x;
  }
  const double denominator = k * sxx - sx * sx;
  return denominator != 0.0 ? (k * sxy - sx * sy) / denominator : 0.0;
}

}  // namespace castflow::derive
