#include "engines/StabilityCore/window_finder.h"

#include <algorithm>
#include <bit>

namespace castflow::stability {

namespace {

// Searches start this many scans short of the end found last, and go back four times as
// far each time the stretch up to there is not inside.
constexpr long long kFirstMargin = 8;
}  // namespace

void WindowFinder::ExpectScans(long long scans) {
  if (!entries_.empty() || scans <= static_cast<long long>(kFirstRing)) return;
  first_size_ = scans >= static_cast<long long>(kLargestFirstRing) ? kLargestFirstRing
                                                                   : std::bit_ceil(static_cast<std::size_t>(scans));
}

void WindowFinder::Grow() {
  const std::size_t size = entries_.empty() ? first_size_ : entries_.size() * 2;
  std::vector<Entry> grown(size);
  const std::size_t newMask = size - 1;
  for (long long u = first_; u < next_; ++u) grown[static_cast<std::size_t>(u) & newMask] = entries_[Slot(u)];
  entries_ = std::move(grown);
  pressures_.assign(size, 0.0);
  mask_ = newMask;
  const std::size_t blocks = size >> kBlockShift;
  block_mask_ = blocks - 1;
  levels_ = std::bit_width(blocks);  // runs of 1 block up to all of them
  table_.assign(static_cast<std::size_t>(levels_) * blocks, Range{0.0, 0.0});
  const int built = built_levels_;
  built_levels_ = 1;
  for (long long u = first_; u < next_; ++u) Enter(u);
  BuildLevels(std::min(built, levels_));
}

// Completes the runs of 2^k blocks, k from the levels built so far up to `levels` - 1,
// for every whole block kept; Enter keeps them up to date from then on.
void WindowFinder::BuildLevels(int levels) {
  const std::size_t blocks = block_mask_ + 1;
  const long long firstBlock = (first_ + kBlock - 1) >> kBlockShift;
  const long long wholeBlocks = next_ >> kBlockShift;  // blocks before this one are whole
  for (int k = built_levels_; k < levels; ++k) {
    const long long half = 1LL << (k - 1);
    for (long long start = firstBlock; start + 2 * half <= wholeBlocks; ++start) {
      const Range& a = table_[(k - 1) * blocks + BlockSlot(start)];
      const Range& b = table_[(k - 1) * blocks + BlockSlot(start + half)];
      table_[k * blocks + BlockSlot(start)] = {std::min(a.least, b.least), std::max(a.greatest, b.greatest)};
    }
  }
  built_levels_ = std::max(built_levels_, levels);
}

void WindowFinder::CompleteRuns(long long block) {
  const std::size_t blocks = block_mask_ + 1;
  for (int k = 1; k < built_levels_; ++k) {
    const long long start = block - (1LL << k) + 1;
    if ((start << kBlockShift) < first_) break;
    const Range& a = table_[(k - 1) * blocks + BlockSlot(start)];
    const Range& b = table_[(k - 1) * blocks + BlockSlot(start + (1LL << (k - 1)))];
    table_[k * blocks + BlockSlot(start)] = {std::min(a.least, b.least), std::max(a.greatest, b.greatest)};
  }
}

inline bool WindowFinder::BlocksInside(long long from, long long to, Band band) {
  if ((from << kBlockShift) < first_) return false;  // not wholly kept
  const int k = std::bit_width(static_cast<unsigned long long>(to - from + 1)) - 1;
  // Passed on whole, so that the usual case keeps no registers across a call.
  if (k >= built_levels_) [[unlikely]] return BuildThenBlocksInside(k + 1, from, to, band);
  const std::size_t level = static_cast<std::size_t>(k) * (block_mask_ + 1);
  return band.Holds(table_[level + BlockSlot(from)]) && band.Holds(table_[level + BlockSlot(to - (1LL << k) + 1)]);
}

bool WindowFinder::BuildThenBlocksInside(int levels, long long from, long long to, Band band) {
  BuildLevels(levels);
  return BlocksInside(from, to, band);
}

inline long long WindowFinder::FirstOutsideUp(long long from, long long to, Band band) const {
  long long u = from;
  for (; u <= to && (u & (kBlock - 1)) != 0; ++u)
    if (!band.Holds(PressureOf(u))) return u;
  // Whole blocks (all kept, since from is): passed over when inside.
  for (; u + kBlock - 1 <= to; u += kBlock)
    if (!band.Holds(table_[BlockSlot(u >> kBlockShift)])) break;
  for (; u <= to; ++u)
    if (!band.Holds(PressureOf(u))) return u;
  return to + 1;
}

inline long long WindowFinder::FirstOutsideDown(long long from, long long to, Band band) const {
  long long u = from;
  for (; u >= to && (u & (kBlock - 1)) != kBlock - 1; --u)
    if (!band.Holds(PressureOf(u))) return u;
  for (; u - kBlock + 1 >= to; u -= kBlock)
    if (!band.Holds(table_[BlockSlot(u >> kBlockShift)])) break;
  for (; u >= to; --u)
    if (!band.Holds(PressureOf(u))) return u;
  return to - 1;
}

long long WindowFinder::LastWithinScan(long long u, long long scanLimit) {
  // The limit only grows with u: the last answer is where this one starts.
  if (latest_ < u) latest_ = u;
  while (latest_ + 1 < next_ && ScanOf(latest_ + 1) <= scanLimit) ++latest_;
  return latest_;
}

long long WindowFinder::FirstWithinScan(long long u, long long scanLimit) {
  if (earliest_ < first_ || earliest_ > u) earliest_ = first_;
  while (earliest_ < u && ScanOf(earliest_) < scanLimit) ++earliest_;
  return earliest_;
}

bool WindowFinder::FindRight(long long u, long long lastScan, bool inputEnded, long long* right,
                             LeftStart* leftStart) {
  const double center = At(u).pressure;
  const Band band{center - band_, center + band_};
  const long long scanLimit = ScanOf(u) + kMaxWindowScans;
  // The last kept scan the window may reach, and whether the scan limit puts it there.
  long long last = next_ - 1;
  const bool limited = ScanOf(last) > scanLimit;
  if (limited) last = LastWithinScan(u, scanLimit);

  // u + 1 .. inside is known to lie inside the band: the whole blocks from the one of
  // u + 1 up to a little before the end found last, when they are.
  long long inside = u;
  const long long hint = std::min(right_hint_, last);
  // The same scan as last time, waiting for more scans: all it found is inside.
  if (waiting_for_ == u) inside = hint;
  // Where FindLeft may start when the first test below takes in its side too.
  LeftStart left;
  for (long long margin = kFirstMargin; inside == u && hint - margin > u; margin *= 4) {
    const long long fromBlock = (u + 1) >> kBlockShift;
    const long long toBlock = ((hint - margin + 1) >> kBlockShift) - 1;
    if (toBlock < fromBlock) break;
    if (margin == kFirstMargin) {
      // The blocks from where FindLeft's first test starts (a little after the left end
      // found last) tested at once: the usual window is inside on both sides.
      const long long earliest = FirstWithinScan(u, ScanOf(u) - kMaxWindowScans);
      const long long leftFrom = (std::max(left_hint_, earliest) + kFirstMargin + kBlock - 1) >> kBlockShift;
      if (leftFrom < fromBlock && BlocksInside(leftFrom, toBlock, band)) {
        left = {std::max(leftFrom << kBlockShift, earliest), earliest};
        inside = ((toBlock + 1) << kBlockShift) - 1;
        break;
      }
    }
    if (BlocksInside(fromBlock, toBlock, band)) {
      inside = ((toBlock + 1) << kBlockShift) - 1;
      break;
    }
  }
  const long long r = FirstOutsideUp(inside + 1, last, band) - 1;
  right_hint_ = r;
  if (r == last && !limited && !inputEnded && lastScan <= scanLimit) {
    waiting_for_ = u;
    waiting_band_ = band;
    waiting_limit_ = scanLimit;
    return false;
  }
  waiting_for_ = -1;
  *leftStart = left;
  *right = r;
  return true;
}

long long WindowFinder::FindLeft(long long u, const LeftStart& start) {
  const double center = At(u).pressure;
  const Band band{center - band_, center + band_};
  const bool known = start.inside >= 0;
  const long long earliest = known ? start.earliest : FirstWithinScan(u, ScanOf(u) - kMaxWindowScans);

  // inside .. u - 1 is known to lie inside the band (as in FindRight).
  long long inside = known ? start.inside : u;
  const long long hint = std::max(left_hint_, earliest);
  for (long long margin = kFirstMargin; inside == u && hint + margin < u; margin *= 4) {
    const long long fromBlock = (hint + margin + kBlock - 1) >> kBlockShift;
    // The block of u - 1, and so the blocks before it, must be whole.
    const long long toBlock = (u - 1) >> kBlockShift;
    if (toBlock < fromBlock || ((toBlock + 1) << kBlockShift) > next_) break;
    if (BlocksInside(fromBlock, toBlock, band)) {
      inside = std::max(fromBlock << kBlockShift, earliest);
      break;
    }
  }
  const long long l = FirstOutsideDown(inside - 1, earliest, band) + 1;
  left_hint_ = l;
  return l;
}

bool WindowFinder::FindWindow(long long u, long long lastScan, bool inputEnded, long long* left,
                              long long* right) {
  LeftStart start;
  if (!FindRight(u, lastScan, inputEnded, right, &start)) return false;
  *left = FindLeft(u, start);
  return true;
}

}  // namespace castflow::stability
