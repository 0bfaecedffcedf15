// The usable values of a median window, kept sorted while the window moves on: a value
// leaves from the first place holding an equal value, a value enters after the last
// value not above it, and the values between the two places shift by one. The values
// sit in a store with room on both sides, so that a window whose values rise or fall
// with the scans (pressure, time), where the least value leaves as a new greatest one
// enters or the other way round, moves its ends instead of all its values.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace castflow::kernelsmooth {

class SortedWindow {
 public:
  // `capacity`: the most values held at once.
  explicit SortedWindow(std::size_t capacity = 0);

  std::size_t size() const { return size_; }
  const double* data() const { return &store_[begin_]; }

  void Insert(double in) { InsertAt(UpperBound(in), in); }
  // `out` must be held.
  void Erase(double out) { EraseAt(LowerBound(out)); }
  // Erase(out) then Insert(in), in one move.
  void Replace(double out, double in);
  // The middle value, or the mean of the two middle ones; NaN when empty.
  double Median() const {
    const double* v = data();
    const std::size_t m = size_;
    if (m % 2 == 1) return v[m / 2];
    return m == 0 ? NAN : 0.5 * (v[m / 2 - 1] + v[m / 2]);
  }

 private:
  // The first place whose value is not below x / is above x.
  std::size_t LowerBound(double x) const;
  std::size_t UpperBound(double x) const;
  void InsertAt(std::size_t place, double in);
  void EraseAt(std::size_t at);
  // Puts the values back in the middle of the store.
  void Recentre();

  std::vector<double> store_;
  std::size_t begin_ = 0, size_ = 0;
};

}  // namespace castflow::kernelsmooth
