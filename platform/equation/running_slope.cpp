// Least-squares slope over a sliding window of scans.
//
// With x_k = k * interval for the m values in the window (k = 0 the oldest), the slope
// of the least-squares line is
//   12 * (sum k y_k - (m - 1) / 2 * sum y_k) / (interval * m * (m^2 - 1)),
// which holds for y relative to any reference value. When the oldest value leaves, every
// other value moves one place down: sum k y_k loses sum y_k of the values that stay.
#include "platform/equation/running_slope.h"

#include <algorithm>
#include <cmath>

namespace castflow {

RunningSlope::RunningSlope(int window, double interval)
    : values_(static_cast<size_t>(std::max(window, 2)), 0.0), interval_(interval > 0.0 ? interval : 1.0) {}

double RunningSlope::Add(double value) {
  const int size = static_cast<int>(values_.size());
  // A value that is not finite spoils the sums while it is in the window; they are made
  // again as soon as it has left.
  bool recompute = count_ == 0;
  if (count_ == size) {
    const double leaving = values_[next_];
    recompute = !std::isfinite(leaving);
    sum_ -= leaving - reference_;
    weightedSum_ -= sum_;
    --count_;
  }
  values_[next_] = value;
  next_ = (next_ + 1) % size;
  const double y = value - reference_;
  weightedSum_ += count_ * y;
  sum_ += y;
  ++count_;
  if (++sinceRecompute_ >= size || recompute) Recompute();
  if (count_ < 2) return 0.0;
  const double m = count_;
  return 12.0 * (weightedSum_ - 0.5 * (m - 1.0) * sum_) / (interval_ * m * (m * m - 1.0));
}

void RunningSlope::Recompute() {
  const int size = static_cast<int>(values_.size());
  const int oldest = (next_ - count_ + size) % size;
  reference_ = 0.0;
  for (int k = 0; k < count_; ++k) {
    const double y = values_[(oldest + k) % size];
    if (std::isfinite(y)) {
      reference_ = y;
      break;
    }
  }
  sum_ = 0.0;
  weightedSum_ = 0.0;
  for (int k = 0; k < count_; ++k) {
    const double y = values_[(oldest + k) % size] - reference_;
    sum_ += y;
    weightedSum_ += k * y;
  }
  sinceRecompute_ = 0;
}

void RunningSlope::Reset() {
  std::fill(values_.begin(), values_.end(), 0.0);
  next_ = 0;
  count_ = 0;
  sinceRecompute_ = 0;
  reference_ = 0.0;
  sum_ = 0.0;
  weightedSum_ = 0.0;
}

}  // namespace castflow

double CalcDzDt(castflow::RunningSlope& window, double pressure) { return window.Add(pressure); }

double CalcDoxDt(castflow::RunningSlope& window, double signal) { return window.Add(signal); }
