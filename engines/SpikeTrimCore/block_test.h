// The two-pass test of one column over one block of scans. Pass one takes the mean m1
// and standard deviation s1 of the usable values; pass two those (m2, s2) of the values
// within StdDevPassOne·s1 of m1; a usable value further than StdDevPassTwo·s2 and than
// MinDelta from m2 is wild. Sums are of (x - r) and (x - r)², r the first value taken,
// so that large offsets lose no digits; fewer than two values edit nothing.
#pragma once

#include "engines/SpikeTrimCore/spike_trim_settings.h"

namespace castflow::spiketrim {

// Mean and sample standard deviation from sums about the first value.
class ShiftedSums {
 public:
  void Add(double x) {
    if (count_ == 0) reference_ = x;
    const double d = x - reference_;
    sum_ += d;
    squares_ += d * d;
    ++count_;
  }
  long long Count() const { return count_; }
  double Mean() const { return reference_ + sum_ / static_cast<double>(count_); }
  double StandardDeviation() const;

 private:
  double reference_ = 0.0, sum_ = 0.0, squares_ = 0.0;
  long long count_ = 0;
};

struct PassLimits {
  double pass_one = SSpikeTrimSettings{}.StdDevPassOne;
  double pass_two = SSpikeTrimSettings{}.StdDevPassTwo;
  double min_delta = SSpikeTrimSettings{}.MinDelta;
};

// One column's test: feed every usable value to PassOne, then again to PassTwo, then ask
// IsWild of each.
class BlockTest {
 public:
  explicit BlockTest(const PassLimits& limits) : limits_(limits) {}

  void Reset() { *this = BlockTest(limits_); }
  void PassOne(double x) { one_.Add(x); }
  // Ends pass one; false when nothing can be edited.
  bool EndPassOne();
  void PassTwo(double x) {
    if (active_ && (x - m1_ <= band_ && m1_ - x <= band_)) two_.Add(x);
  }
  // Ends pass two; false when nothing can be edited.
  bool EndPassTwo();
  bool IsWild(double x) const {
    if (!edits_) return false;
    const double d = x > m2_ ? x - m2_ : m2_ - x;
    return d > limit_ && d > limits_.min_delta;
  }

 private:
  PassLimits limits_;
  ShiftedSums one_, two_;
  bool active_ = false, edits_ = false;
  double m1_ = 0.0, band_ = 0.0, m2_ = 0.0, limit_ = 0.0;
};

}  // namespace castflow::spiketrim
