#include "engines/StabilityCore/window_finder.h"

#include <algorithm>
#include <limits>

namespace castflow::stability {

namespace {
constexpr long long kNoLimitLow = std::numeric_limits<long long>::min();
constexpr long long kNoLimitHigh = std::numeric_limits<long long>::max();
}  // namespace

void WindowFinder::Grow() {
  const std::size_t size = entries_.empty() ? 1024 : entries_.size() * 2;
  std::vector<Entry> grown(size);
  const std::size_t newMask = size - 1;
  for (long long u = first_; u < next_; ++u) grown[static_cast<std::size_t>(u) & newMask] = entries_[Slot(u)];
  entries_ = std::move(grown);
  mask_ = newMask;
  for (int level = 0; level < kLevels; ++level) blocks_[level].assign(size >> kShift[level], Range{0.0, 0.0});
  for (long long u = first_; u < next_; ++u) Enter(u);
}

// Adds scan u's pressure to the ranges of its blocks (a block starts again at its first).
void WindowFinder::Enter(long long u) {
  const double p = entries_[Slot(u)].levelled.pressure;
  for (int level = 0; level < kLevels; ++level) {
    Range& r = blocks_[level][BlockSlot(level, u)];
    if ((u & ((1LL << kShift[level]) - 1)) == 0 || u == first_) {
      r = {p, p};
    } else {
      r.least = std::min(r.least, p);
      r.greatest = std::max(r.greatest, p);
    }
  }
}

long long WindowFinder::Add(long long scan, const LevelledScan& levelled) {
  if (static_cast<std::size_t>(next_ - first_) + 1 > entries_.size()) Grow();
  const long long u = next_++;
  entries_[Slot(u)] = {scan, levelled};
  Enter(u);
  return u;
}

bool WindowFinder::BlockInside(int level, long long u, double low, double high, long long scanLow,
                               long long scanHigh) const {
  const long long last = u + (1LL << kShift[level]) - 1;
  if (u < first_ || last >= next_) return false;
  const Range& r = blocks_[level][BlockSlot(level, u)];
  if (r.least < low || r.greatest > high) return false;
  // Scan numbers matter only near the limit (the callers pass no limit otherwise).
  return (scanLow == kNoLimitLow || ScanOf(u) >= scanLow) && (scanHigh == kNoLimitHigh || ScanOf(last) <= scanHigh);
}

bool WindowFinder::FindRight(long long u, long long lastScan, bool inputEnded, long long* right) {
  if (search_for_ != u) {
    search_for_ = u;
    search_end_ = u;
  }
  const double center = At(u).pressure;
  const double low = center - band_, high = center + band_;
  const long long scanLimit = ScanOf(u) + kMaxWindowScans;
  const long long blockLimit = ScanOf(next_ - 1) > scanLimit ? scanLimit : kNoLimitHigh;
  long long r = search_end_;
  // A block that is not inside holds the window's end (or the scans read so far end in
  // it): the blocks after it are not tried at its level or above.
  int ceiling = kLevels - 1;
  for (;;) {
    const long long next = r + 1;
    if (next >= next_) {
      search_end_ = r;
      if (inputEnded || lastScan > scanLimit) break;
      return false;
    }
    bool skipped = false;
    for (int level = ceiling; level >= 0 && !skipped; --level) {
      if ((next & ((1LL << kShift[level]) - 1)) != 0) continue;
      if (BlockInside(level, next, low, high, kNoLimitLow, blockLimit)) {
        r = next + (1LL << kShift[level]) - 1;
        skipped = true;
      } else {
        ceiling = level - 1;
      }
    }
    if (skipped) continue;
    const Entry& e = entries_[Slot(next)];
    if (e.scan > scanLimit || e.levelled.pressure < low || e.levelled.pressure > high) break;
    r = next;
  }
  search_end_ = r;
  *right = r;
  return true;
}

long long WindowFinder::FindLeft(long long u) const {
  const double center = At(u).pressure;
  const double low = center - band_, high = center + band_;
  const long long scanLimit = ScanOf(u) - kMaxWindowScans;
  const long long blockLimit = first_ < next_ && ScanOf(first_) < scanLimit ? scanLimit : kNoLimitLow;
  long long l = u;
  int ceiling = kLevels - 1;  // as in FindRight
  for (;;) {
    const long long previous = l - 1;
    if (previous < first_) break;
    bool skipped = false;
    for (int level = ceiling; level >= 0 && !skipped; --level) {
      const long long size = 1LL << kShift[level];
      if ((previous & (size - 1)) != size - 1) continue;
      if (BlockInside(level, previous - (size - 1), low, high, blockLimit, kNoLimitHigh)) {
        l = previous - (size - 1);
        skipped = true;
      } else {
        ceiling = level - 1;
      }
    }
    if (skipped) continue;
    const Entry& e = entries_[Slot(previous)];
    if (e.scan < scanLimit || e.levelled.pressure < low || e.levelled.pressure > high) break;
    l = previous;
  }
  return l;
}

void WindowFinder::Forget(long long keepFrom, long long scanLimit) {
  while (first_ < next_ && first_ < keepFrom && entries_[Slot(first_)].scan < scanLimit) ++first_;
}

}  // namespace castflow::stability
