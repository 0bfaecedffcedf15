#include "engines/StabilityCore/window_sums.h"

#include <algorithm>

namespace castflow::stability {

WindowSums::Sums WindowSums::Terms(const LevelledScan& scan) const {
  // y(m) - v0 = (a - v0) + b (m - x) + c (m - x)^2 = A + B m + C m^2 with
  // A = a - v0 - b x + c x^2, B = b - 2 c x, C = c.
  const double x = scan.pressure - p0_;
  const double A = (scan.a - v0_) - scan.b * x + scan.c * x * x;
  const double B = scan.b - 2.0 * scan.c * x;
  const double C = scan.c;
  return {x, x * x, A, B, C, x * A, x * B, x * C};
}

void WindowSums::Reserve(long long count) {
  if (static_cast<std::size_t>(count) <= prefix_.size()) return;
  std::size_t size = prefix_.empty() ? 4096 : prefix_.size() * 2;
  while (size < static_cast<std::size_t>(count)) size *= 2;
  std::vector<Sums> grown(size);
  for (long long v = base_; v < next_; ++v) grown[static_cast<std::size_t>(v) & (size - 1)] = Through(v);
  prefix_ = std::move(grown);
  mask_ = size - 1;
}

void WindowSums::Start(long long u, const LevelledScan& scan) {
  base_ = u;
  p0_ = scan.pressure;
  v0_ = scan.a;
  prefix_[static_cast<std::size_t>(u) & mask_] = Terms(scan);
  next_ = u + 1;
}

inline void WindowSums::Put(long long u, const LevelledScan& scan) {
  Sums s = Terms(scan);
  s.Combine(Through(u - 1), 1.0);
  prefix_[static_cast<std::size_t>(u) & mask_] = s;
  next_ = u + 1;
}

void WindowSums::Append(long long u, const LevelledScan& scan) {
  if (next_ == base_) {
    Reserve(1);
    Start(u, scan);
    return;
  }
  if (static_cast<std::size_t>(u - base_) + 1 > prefix_.size()) Reserve(u - base_ + 1);
  Put(u, scan);
}

void WindowSums::Rebase(long long base, const WindowFinder& scans) {
  const long long end = next_;
  next_ = base_;  // nothing summed
  if (base >= end) {
    base_ = next_ = base;
    return;
  }
  Reserve(end - base);
  Start(base, scans.At(base));
  for (long long u = base + 1; u < end; ++u) Put(u, scans.At(u));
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

bool WindowSums::Slope(long long left, long long right, const WindowFinder& scans, double* beta, double* mean) {
  const long long count = right - left + 1;
  // Moved on for windows of one scan too, so that the sums kept stay few.
  if (left < base_ || left - base_ > 2 * count) Rebase(std::max(scans.FirstKept(), left - count / 2), scans);
  if (count < 2) return false;
  Sums s = Through(right);
  if (left > base_) s.Combine(Through(left - 1), -1.0);
  return SlopeOf(s, count, beta, mean);
}

}  // namespace castflow::stability
