// The usable values of a median window, kept sorted while the window moves on: a value
// leaves from the first place holding an equal value, a value enters after the last
// value not above it, and the values between the two places shift by one. The values
// sit in a store with room on both sides, so that a window whose values rise or fall
// with the scans (pressure, time), where the least value leaves as a new greatest one
// enters or the other way round, moves its ends instead of all its values.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <vector>

#include "engines/KernelSmoothCore/sorted_window_pass.h"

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
  void Replace(double out, double in) {
    if (!ReplaceAtAnEnd(out, in)) ReplaceBetween(&store_[begin_], size_, out, in);
  }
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
  // Replace where no values move but at one end, true; else false, the window untouched.
  bool ReplaceAtAnEnd(double out, double in) {
    // The same value leaving and entering leaves the window as it was. Not so for zeros:
    // 0 and -0 are equal, and the one that enters goes after the one that leaves. (A
    // zero is the value whose bits but the sign are all 0: told from the bits at hand.)
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(out);
    if (bits == std::bit_cast<std::uint64_t>(in) && (bits << 1) != 0) return true;
    const double* v = &store_[begin_];
    const std::size_t m = size_;
    // A window of values rising (falling) with the scans: the least (greatest) value
    // leaves and the new one goes after (before) all others.
    if (out == v[0] && !(in < v[m - 1])) {
      if (begin_ + m == store_.size()) Recentre();
      store_[begin_ + m] = in;
      ++begin_;
      return true;
    }
    if (out == v[m - 1] && in < v[0] && (m == 1 || v[m - 2] < out)) {
      if (begin_ == 0) Recentre();
      --begin_;
      store_[begin_] = in;
      return true;
    }
    return false;
  }
  // Replace among the m values from v, the way quickest for their number.
  static void ReplaceBetween(double* v, std::size_t m, double out, double in);
  void InsertAt(std::size_t place, double in);
  void EraseAt(std::size_t at);
  // Puts the values back in the middle of the store.
  void Recentre();

  std::vector<double> store_;
  std::size_t begin_ = 0, size_ = 0;
};

}  // namespace castflow::kernelsmooth
