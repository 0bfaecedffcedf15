// Least-squares slope over a sliding window of scans.
#include "platform/equation/running_slope.h"

#include <algorithm>

namespace castflow {

RunningSlope::RunningSlope(int window, double interval)
    : values_(static_cast<size_t>(std::max(window, 2)), 0.0), interval_(interval > 0.0 ? interval : 1.0) {}

double RunningSlope::Add(double value) {
  const int size = static_cast<int>(values_.size());
  values_[next_] = value;
  next_ = (next_ + 1) % size;
  count_ = std::min(count_ + 1, size);
  if (count_ < 2) return 0.0;
  // Oldest value first; x is the scan time relative to the oldest.
  const int oldest = (next_ - count_ + size) % size;
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  for (int k = 0; k < count_; ++k) {
    const double x = k * interval_;
    const double y = values_[(oldest + k) % size];
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double m = count_;
  const double denominator = m * sxx - sx * sx;
  return denominator != 0.0 ? (m * sxy - sx * sy) / denominator : 0.0;
}

void RunningSlope::Reset() {
  std::fill(values_.begin(), values_.end(), 0.0);
  next_ = 0;
  count_ = 0;
}

}  // namespace castflow

double CalcDzDt(castflow::RunningSlope& window, double pressure) { return window.Add(pressure); }

double CalcDoxDt(castflow::RunningSlope& window, double signal) { return window.Add(signal); }
