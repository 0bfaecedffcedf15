/*
 * Grows the ring of running sums and restarts it at a new base, adding the kept scans again
 * relative to it.
 */
#include "engines/StabilityCore/window_sums.h"

#include <algorithm>

namespace castflow::stability {

void WindowSums::Reserve(long long count) {
  if (static_cast<std::size_t>(count) <= prefix_.size()) return;
  // Sizes stay powers of two, as the masks require: 5000 sums get 8192 slots.
  std::size_t size = prefix_.empty() ? 4096 : prefix_.size() * 2;
  while (size < static_cast<std::size_t>(count)) size *= 2;
  std::vector<Sums> grown(size);
  // Through still needs the old mask_ here.
  for (long long v = base_; v < next_; ++v) grown[static_cast<std::size_t>(v) & (size - 1)] = Through(v);
  prefix_ = std::move(grown);
  mask_ = size - 1;
}

void WindowSums::Start(long long u, const LevelledScan& scan) {
  base_ = u;
  p0_ = scan.pressure;
  v0_ = scan.a;
  // Terms subtracts p0_ and v0_, so both are set first.
  prefix_[static_cast<std::size_t>(u) & mask_] = Terms(scan);
  next_ = u + 1;
}

void WindowSums::Rebase(long long base, const WindowFinder& scans) {
  const long long end = next_;
  // Spares Reserve copying sums about to be replaced.
  next_ = base_;  // nothing summed
  Reserve(end - base);
  Start(base, scans.At(base));
  for (long long u = base + 1; u < end; ++u) Put(u, scans.At(u));
}

}  // namespace castflow::stability
