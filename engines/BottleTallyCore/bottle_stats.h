// The running statistics of one column over the scans of one bottle: count, mean,
// standard deviation, minimum and maximum of its good values.
#pragma once

#include <cmath>

#include "platform/equation/bad_value.h"

namespace castflow::bottletally {

class ColumnStats {
 public:
  // Takes one value; the bad value and values that are not finite are passed over.
  // Inline: the scan loop takes every value of every scan.
  void Add(double value) {
    if (IsBadValue(value) || !std::isfinite(value)) return;
    if (count_ == 0) {
      reference_ = value;
      minimum_ = value;
      maximum_ = value;
    } else {
      if (value < minimum_) minimum_ = value;
      if (value > maximum_) maximum_ = value;
    }
    const double d = value - reference_;
    sum_ += d;
    sum_of_squares_ += d * d;
    ++count_;
  }
  void Reset();

  long Count() const { return count_; }
  // Each is the bad value when the bottle had no good value in the column.
  double Mean() const;
  double StandardDeviation() const;
  double Minimum() const;
  double Maximum() const;

 private:
  // Sums are taken of the differences from the bottle's first good value, so that large
  // values (times in seconds) keep the digits of their spread.
  long count_ = 0;
  double reference_ = 0.0;
  double sum_ = 0.0;
  double sum_of_squares_ = 0.0;
  double minimum_ = 0.0;
  double maximum_ = 0.0;
};

}  // namespace castflow::bottletally
