// The running statistics of one column over the scans of one bottle: count, mean,
// standard deviation, minimum and maximum of its good values.
#pragma once

namespace castflow::bottletally {

class ColumnStats {
 public:
  // Takes one value; the bad value and values that are not finite are passed over.
  void Add(double value);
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
