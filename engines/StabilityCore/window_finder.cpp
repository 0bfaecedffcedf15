#include "engines/StabilityCore/window_finder.h"

#include <algorithm>

namespace castflow::stability {

long long WindowFinder::Add(long long scan, const LevelledScan& levelled) {
  const long long u = next_++;
  entries_.push_back({scan, levelled});
  const double p = levelled.pressure;
  if ((u & (kBlockSize - 1)) == 0) {
    if (blocks_.empty()) first_block_ = u >> kBlockShift;
    blocks_.push_back({p, p});
  } else {
    Block& b = blocks_.back();
    b.least = std::min(b.least, p);
    b.greatest = std::max(b.greatest, p);
  }
  return u;
}

bool WindowFinder::FindRight(long long u, long long lastScan, bool inputEnded, long long* right) {
  if (search_for_ != u) {
    search_for_ = u;
    search_end_ = u;
  }
  const double center = At(u).pressure;
  const double low = center - band_, high = center + band_;
  const long long scanLimit = ScanOf(u) + kMaxWindowScans;
  const long long newest = next_ - 1;
  long long r = search_end_;
  for (;;) {
    const long long next = r + 1;
    if (next > newest) {
      search_end_ = r;
      if (inputEnded || lastScan > scanLimit) break;
      return false;
    }
    if ((next & (kBlockSize - 1)) == 0 && next + kBlockSize - 1 <= newest) {
      const Block& b = BlockAt(next);
      if (b.least >= low && b.greatest <= high && ScanOf(next + kBlockSize - 1) <= scanLimit) {
        r = next + kBlockSize - 1;
        continue;
      }
    }
    const Entry& e = entries_[static_cast<std::size_t>(next - first_)];
    if (e.scan > scanLimit || !Inside(e.levelled.pressure, low, high)) break;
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
  long long l = u;
  for (;;) {
    const long long previous = l - 1;
    if (previous < first_) break;
    if ((previous & (kBlockSize - 1)) == kBlockSize - 1 && previous - (kBlockSize - 1) >= first_) {
      const Block& b = BlockAt(previous);
      if (b.least >= low && b.greatest <= high && ScanOf(previous - (kBlockSize - 1)) >= scanLimit) {
        l = previous - (kBlockSize - 1);
        continue;
      }
    }
    const Entry& e = entries_[static_cast<std::size_t>(previous - first_)];
    if (e.scan < scanLimit || !Inside(e.levelled.pressure, low, high)) break;
    l = previous;
  }
  return l;
}

void WindowFinder::Forget(long long keepFrom, long long scanLimit) {
  while (!entries_.empty() && first_ < keepFrom && entries_.front().scan < scanLimit) {
    entries_.pop_front();
    ++first_;
  }
  // A block goes once all of its scans have gone.
  while (!blocks_.empty() && ((first_block_ + 1) << kBlockShift) <= first_) {
    blocks_.pop_front();
    ++first_block_;
  }
}

}  // namespace castflow::stability
