// The smoothing of one column: its weights, worked out once per file, and the values of
// the last scans read. A value that may not be used (bad, not finite, or of a scan marked
// bad when those are left out) is held as NaN.
//
// Output scan n is the window n-h .. n+h (h = floor(WindowSize/2)) cut to the scans of
// the file: y[n] = sum w[k]·x[n+k] / sum w[k] over its usable values, or their median.
// The Gaussian weights are 2^-(((k·dt - o)² - d*²)/hw²), d* the smallest |k·dt - o| of
// the usable values: the nearest usable scan weighs 1, so no window sums to 0, and hw = 0
// leaves only the nearest scans.
//
// Boxcar and triangle windows full of usable values carry their sums on from one output
// scan to the next (one value in, one out) instead of weighing every value afresh; the
// triangle, whose weights h + 1 - |k| are those of two boxcars of h + 1 scans one after
// the other, moves on by the sum of its right half less the sum of its left half. The
// carried mean is the exact one rounded, where the weighed sum may be an ulp off; a text
// can only tell them apart when the mean of values of its own decimals lies exactly
// halfway between two texts, which needs an even weight sum: never for the boxcar (2h + 1
// scans), only for a triangle with h + 1 even, which is therefore still weighed afresh.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engines/KernelSmoothCore/compensated_sum.h"
#include "engines/KernelSmoothCore/kernel_smooth_param.h"
#include "engines/KernelSmoothCore/sorted_window.h"
#include "engines/KernelSmoothCore/weighed_sum.h"

namespace castflow::kernelsmooth {

// How a filter works out its full windows: by carried sums (the boxcar; the triangle of
// an even h), by weighed sums (also the triangle of an odd h), or by the sorted window.
enum class FilterKind { kBoxcar, kTriangle, kWeighted, kMedian };

// A triangle's carried sums moved on from scan n - 1 to scan n: `in` (scan n + h) enters
// the right half, the centre (scan n) passes from the right half to the left, and `out`
// (scan n - 1 - h) leaves the left half. Lanes is double for one column, or a vector for
// a column to a lane: every lane takes the very steps of one column.
template <class Lanes>
inline void MoveTriangleOn(CompensatedSumOf<Lanes>& whole, CompensatedSumOf<Lanes>& left,
                           CompensatedSumOf<Lanes>& right, const Lanes& in,
                           const Lanes& out, const Lanes& centre) {
  right.Add(in);  // now n .. n + h
  whole.Add(right);
  whole.Subtract(left);  // still n - 1 - h .. n - 1
  right.Add(-centre);
  left.Add(centre);
  left.Add(-out);
}

class ColumnFilter {
 public:
  // `interval` (seconds) is used by the Gaussian only; `ringScans` is how many of the
  // last scans are held, at least 2h + 2.
  ColumnFilter(int column, const CKernelSmoothParam& param, double interval, long ringScans);

  int column() const { return column_; }
  FilterKind kind() const { return kind_; }
  int half() const { return h_; }

  // Scan `index` (from 0, in order; `slot` = index modulo the ring length) holds
  // `value`; NaN when it may not be used.
  void Load(long long index, long long slot, double value) {
    if (value != value) last_unusable_ = index;
    LoadUsable(slot, value);
  }
  // Load of a value known to be usable (not NaN): nothing else to note. (Load stores
  // every value through it.)
  void LoadUsable(long long slot, double value) {
    const std::size_t at = static_cast<std::size_t>(slot);
    ring_[at] = value;
    ring_[at + static_cast<std::size_t>(ring_size_)] = value;
  }
  // Whether the scan held at `slot` is usable.
  bool Usable(long long slot) const {
    const double v = ring_[static_cast<std::size_t>(slot)];
    return v == v;
  }
  // The smoothed value of scan n (`slot` = n modulo the ring length), `count` scans
  // having been read; n + h < count unless the file has ended. Scan n must be usable.
  double Value(long long n, long long slot, long long count) {
    switch (kind_) {
      case FilterKind::kBoxcar: return ValueOf<FilterKind::kBoxcar>(n, slot, count);
      case FilterKind::kTriangle: return ValueOf<FilterKind::kTriangle>(n, slot, count);
      case FilterKind::kWeighted: return ValueOf<FilterKind::kWeighted>(n, slot, count);
      case FilterKind::kMedian: break;
    }
    return ValueOf<FilterKind::kMedian>(n, slot, count);
  }
  // Value for a filter of kind kKind: a loop over filters of one kind holds the code of
  // that kind only, also a loop built for a wider instruction set.
  // kFours: the loop is built for four-wide vectors and sums full weighted windows itself.
  template <FilterKind kKind, bool kFours = false>
  double ValueOf(long long n, long long slot, long long count) {
    // The four-wide loops skip the carried sums, which only the one-column loop keeps.
    static_assert(!kFours || kKind == FilterKind::kWeighted);
    if constexpr (kKind == FilterKind::kMedian) {
      return MedianValue(n, slot, count);
    } else {
      // A full window of usable values, the case of nearly every scan.
      const bool full = !HoldsUnusable(count) && n >= h_ && n + h_ < count;
      if constexpr (kFours) {
        if (full) [[likely]] return SumInFours(normalised_.data(), Run(n - h_, n, slot), normalised_.size());
      } else if (full) {
        if constexpr (kKind == FilterKind::kBoxcar) return BoxcarCarried(n, slot);
        if constexpr (kKind == FilterKind::kTriangle) return TriangleCarried(n, slot);
        return FullWindow(Run(n - h_, n, slot));
      }
      return PartWindow(n, slot, count);
    }
  }

  // Whether scan n is a full window of usable values whose carried sums move on from
  // scan n - 1; asked of triangles (CarriedTriangles moves several such columns at once).
  bool CarriesOn(long long n, long long count) const {
    return carried_n_ == n - 1 && !HoldsUnusable(count) && n >= h_ && n + h_ < count;
  }

  // The normalised weights of the full window (k = -h .. h), as used inside the file.
  std::vector<double> NormalisedWeights() const;

 private:
  friend struct CarriedTriangles;

  // The held value of scan `index`, near scan n (at `slot`).
  double Held(long long index, long long n, long long slot) const {
    long long at = slot + (index - n);
    if (at < 0) at += ring_size_;
    if (at >= ring_size_) at -= ring_size_;
    return ring_[static_cast<std::size_t>(at)];
  }
  // Scans n + h and n - 1 - h (scan n at `slot`): the one that enters the window as it
  // moves on to scan n and the one that leaves it. The ring holds each value twice, so
  // neither index wraps.
  double Entering(long long slot) const { return ring_[static_cast<std::size_t>(slot) + entering_]; }
  double Leaving(long long slot) const { return ring_[static_cast<std::size_t>(slot) + leaving_]; }
  // The held run of scans first.. (scan n at `slot`).
  const double* Run(long long first, long long n, long long slot) const {
    long long at = slot - (n - first);
    if (at < 0) at += ring_size_;
    return &ring_[static_cast<std::size_t>(at)];
  }
  // Whether any of the scans the ring holds, `count` scans having been read, is unusable.
  bool HoldsUnusable(long long count) const { return last_unusable_ >= count - ring_size_; }
  // A window cut by the file's ends or holding unusable values.
  double PartWindow(long long n, long long slot, long long count);
  // The normalised weighed sum of a full window of usable values.
  double FullWindow(const double* x) const { return WeighedSumInPairs(normalised_.data(), x, normalised_.size()); }
  double Weighted(const double* x, long long first, long long last, long long n);
  // Boxcar or triangle of scan n over a full window of usable values, by carried sums:
  // one step on from scan n - 1 (the ring still holds scan n - 1 - h, the one that
  // leaves) while the sums stay fine, else summed afresh.
  double BoxcarCarried(long long n, long long slot) {
    if (carried_n_ == n - 1) {
      window_sum_.Add(Entering(slot));
      window_sum_.Add(-Leaving(slot));
      if (window_sum_.Fine()) {
        carried_n_ = n;
        return window_sum_.Total() / carried_divisor_;
      }
    }
    return CarriedAfresh(n, slot);
  }
  double TriangleCarried(long long n, long long slot) {
    if (carried_n_ == n - 1) {
      MoveTriangleOn(triangle_sum_, left_sum_, right_sum_, Entering(slot), Leaving(slot),
                     ring_[static_cast<std::size_t>(slot)]);
      if (triangle_sum_.Fine() && left_sum_.Fine() && right_sum_.Fine()) {
        carried_n_ = n;
        return triangle_sum_.Total() / carried_divisor_;
      }
    }
    return CarriedAfresh(n, slot);
  }
  double CarriedAfresh(long long n, long long slot);
  void SumAfresh(long long n, long long slot);
  double Gaussian(const double* x, long long first, long long last, long long n);
  // The median of scan n.
  double MedianValue(long long n, long long slot, long long count) {
    if (n > h_ && n + h_ < count) {
      // Inside the file: scan n + h enters as scan n - h - 1 leaves.
      Replace(Leaving(slot), Entering(slot));
      return sorted_.Median();
    }
    return Median(n, slot, count);
  }
  double Median(long long n, long long slot, long long count);
  // Takes `out` from the sorted values and puts `in` there; NaN stands for no value.
  void Replace(double out, double in) {
    if (out != out) {
      if (in == in) sorted_.Insert(in);
    } else if (in != in) {
      sorted_.Erase(out);
    } else {
      sorted_.Replace(out, in);
    }
  }

  int column_;
  int type_;
  int h_;
  FilterKind kind_;
  long long ring_size_;
  std::size_t entering_, leaving_;  // h, ring size - 1 - h
  // Each value is held twice (at i and i + ring size) so that a window is one run.
  std::vector<double> ring_;
  std::vector<double> weights_;     // k = -h .. h
  std::vector<double> normalised_;  // the weights over their sum: a full window of usable values
  // The last scan loaded unusable (NaN): the ring holds none once ring size more have come.
  long long last_unusable_ = std::numeric_limits<long long>::min();
  std::vector<double> distance_;    // Gaussian: |k·dt - o|
  double nearest_ = 0.0;            // Gaussian: the smallest distance of the window
  std::vector<int> nearest_k_;      // Gaussian: the k at that distance
  double half_width_ = 0.0;
  // Median: the usable values of the window of the last output scan, sorted.
  SortedWindow sorted_;
  // Carried sums of the window of scan carried_n_ (-1: none): the whole window (boxcar);
  // the triangle's weighted sum, its left half n - h .. n and its right half n + 1 .. n + h.
  long long carried_n_ = -1;
  double carried_divisor_;  // the sum of the weights: 2h + 1 (boxcar), (h + 1)² (triangle)
  CompensatedSum window_sum_, triangle_sum_, left_sum_, right_sum_;
};

}  // namespace castflow::kernelsmooth
