// The least-squares sums of a window of levelled scans (levelled_window.h). For every
// usable scan from a base scan on they keep the sums through it, so that a window's sums
// are the difference of two entries however far its ends move from one scan to the next
// (on a heaving cast they move back and forth by tens of scans).
//
// Pressures and volumes are summed relative to the base scan's. The base moves to a
// little before the window whenever the window starts before it or more than two of its
// lengths after it, so that the sums stay of the size of the window's own and their
// difference as fine as the window's sums taken directly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engines/StabilityCore/levelled_window.h"
#include "engines/StabilityCore/window_finder.h"

namespace castflow::stability {

class WindowSums {
 public:
  // The sums through the finder's newest usable scan (`u`, added to it just now).
  void Append(long long u, const LevelledScan& scan);
  // The slope beta (m^3/kg per decibar) and the mean ybar of the volumes of the usable
  // scans left..right levelled to the window's mean pressure; false with fewer than two
  // scans or only one pressure. The scans are the finder's (all of left..right kept).
  bool Slope(long long left, long long right, const WindowFinder& scans, double* beta, double* mean);
  // The scans whose sums are kept: from the base to the newest.
  long long Kept() const { return next_ - base_; }

 private:
  // Sums of x, x^2, A, B, C, xA, xB, xC with x = P - p0 and each scan's volume at the
  // window mean m (x relative too) y - v0 = A + B m + C m^2.
  struct Sums {
    double x = 0.0, xx = 0.0, a = 0.0, b = 0.0, c = 0.0, xa = 0.0, xb = 0.0, xc = 0.0;
    // Adds (sign 1) or takes away (sign -1) the other sums.
    void Combine(const Sums& o, double sign) {
      x += sign * o.x, xx += sign * o.xx, a += sign * o.a, b += sign * o.b;
      c += sign * o.c, xa += sign * o.xa, xb += sign * o.xb, xc += sign * o.xc;
    }
  };
  Sums Terms(const LevelledScan& scan) const;
  // The sums again from usable scan `base` (one the ring holds, at most the newest) up
  // to the newest.
  void Rebase(long long base, const WindowFinder& scans);
  // Room in the ring for `count` sums from the base on.
  void Reserve(long long count);
  // The sums from scan u on, u the first (the base) or the one after the newest.
  void Start(long long u, const LevelledScan& scan);
  void Put(long long u, const LevelledScan& scan);
  const Sums& Through(long long u) const { return prefix_[static_cast<std::size_t>(u) & mask_]; }
  bool SlopeOf(const Sums& s, long long count, double* beta, double* mean) const;

  double p0_ = 0.0, v0_ = 0.0;
  long long base_ = 0;  // the first scan summed
  long long next_ = 0;  // one past the newest; base_ when nothing is summed
  std::vector<Sums> prefix_;  // ring: the sums over base..u for u in base..next - 1
  std::size_t mask_ = 0;
};

// Inline: Append is called for every scan read, Slope for every row written.

inline WindowSums::Sums WindowSums::Terms(const LevelledScan& scan) const {
  // y(m) - v0 = (a - v0) + b (m - x) + c (m - x)^2 = A + B m + C m^2 with
  // A = a - v0 - b x + c x^2, B = b - 2 c x, C = c.
  const double x = scan.pressure - p0_;
  const double A = (scan.a - v0_) - scan.b * x + scan.c * x * x;
  const double B = scan.b - 2.0 * scan.c * x;
  const double C = scan.c;
  return {x, x * x, A, B, C, x * A, x * B, x * C};
}

inline void WindowSums::Put(long long u, const LevelledScan& scan) {
  Sums s = Terms(scan);
  s.Combine(Through(u - 1), 1.0);
  prefix_[static_cast<std::size_t>(u) & mask_] = s;
  next_ = u + 1;
}

inline void WindowSums::Append(long long u, const LevelledScan& scan) {
  if (next_ == base_) {
    Reserve(1);
    Start(u, scan);
    return;
  }
  if (static_cast<std::size_t>(u - base_) + 1 > prefix_.size()) Reserve(u - base_ + 1);
  Put(u, scan);
}

inline bool WindowSums::SlopeOf(const Sums& s, long long count, double* beta, double* mean) const {
  const auto n = static_cast<double>(count);
  const double m = s.x / n;
  const double sxx = s.xx - s.x * m;
  // Pressures closer than this are one pressure (a .cnv value has at most 4 decimals).
  if (!(sxx > 1e-10 * n)) return false;
  const double sy = s.a + m * s.b + m * m * s.c;
  const double sxy = s.xa + m * s.xb + m * m * s.xc;
  *beta = (sxy - s.x * sy / n) / sxx;
  *mean = v0_ + sy / n;
  return true;
}

inline bool WindowSums::Slope(long long left, long long right, const WindowFinder& scans, double* beta,
                              double* mean) {
  const long long count = right - left + 1;
  // Moved on for windows of one scan too, so that the sums kept stay few.
  if (left < base_ || left - base_ > 2 * count) Rebase(std::max(scans.FirstKept(), left - count / 2), scans);
  if (count < 2) return false;
  Sums s = Through(right);
  if (left > base_) s.Combine(Through(left - 1), -1.0);
  return SlopeOf(s, count, beta, mean);
}

}  // namespace castflow::stability
