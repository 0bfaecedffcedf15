// The pressure windows of the buoyancy engine. The window of a usable scan i is the run
// of usable scans around it whose pressures lie within P_i +- band, ended on each side by
// the first usable scan outside it (unusable scans are not kept here at all), and at most
// kMaxWindowScans scan numbers from i on each side.
//
// The finder keeps the usable scans that windows still to come may reach, in a ring, with
// the least and greatest pressure of every block of 8 scans and of every run of 2, 4,
// 8, ... blocks (a sparse table), so that whether a stretch of scans lies inside a band
// is known from two table entries and the scans of the two part blocks at its ends.
// A scan's window lies close to its neighbour's: each search starts from the end found
// last, makes sure the stretch up to a little before it is inside, and walks on from
// there scan by scan and block by block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engines/StabilityCore/levelled_window.h"

namespace castflow::stability {

constexpr long long kMaxWindowScans = 32768;

class WindowFinder {
 public:
  explicit WindowFinder(double band) : band_(band) {}

  // The number of scans the input is expected to hold (its header's count; -1 when not
  // known), before the first Add: the ring starts at the size such a cast needs, instead
  // of growing to it step by step (each step enters every kept scan again).
  void ExpectScans(long long scans);

  // Keeps the next usable scan (its scan number and levelled volume); its index among the
  // usable scans, from 0. (Inline: called for every scan read.)
  long long Add(long long scan, const LevelledScan& levelled) {
    if (static_cast<std::size_t>(next_ - first_) + 1 > entries_.size()) Grow();
    const long long u = next_++;
    entries_[Slot(u)] = {scan, levelled};
    Enter(u);
    return u;
  }
  const LevelledScan& At(long long u) const { return entries_[Slot(u)].levelled; }
  long long ScanOf(long long u) const { return entries_[Slot(u)].scan; }
  // The oldest usable scan still kept.
  long long FirstKept() const { return first_; }

  // Both ends of usable scan u's window (one call for each row written); false while the
  // scans read so far (the last of them `lastScan`) cannot tell the right end yet and the
  // input goes on (`inputEnded` false).
  bool FindWindow(long long u, long long lastScan, bool inputEnded, long long* left, long long* right);
  // Whether the scan just read (its pressure when usable) leaves the window that the
  // last FindWindow could not tell still open: FindWindow would say false again.
  bool StillOpen(long long scan, bool usable, double pressure) const {
    return waiting_for_ >= 0 && scan <= waiting_limit_ && (!usable || waiting_band_.Holds(pressure));
  }

  // Forgets the usable scans before index `keepFrom` whose scan numbers lie before
  // `scanLimit`.
  void Forget(long long keepFrom, long long scanLimit) {
    while (first_ < next_ && first_ < keepFrom && entries_[Slot(first_)].scan < scanLimit) ++first_;
  }

 private:
  struct Entry {
    long long scan;
    LevelledScan levelled;
  };
  struct Range {
    double least, greatest;
  };
  struct Band {
    double low, high;
    bool Holds(double p) const { return p >= low && p <= high; }
    bool Holds(const Range& r) const { return r.least >= low && r.greatest <= high; }
  };
  static constexpr int kBlockShift = 3;
  static constexpr long long kBlock = 1LL << kBlockShift;
  // The ring's sizes: the least, and the most a cast's expected length asks for at first
  // (scans are kept up to kMaxWindowScans back on either side of a window).
  static constexpr std::size_t kFirstRing = 1024;
  static constexpr std::size_t kLargestFirstRing = 2 * kMaxWindowScans;

  // Where the search for the left end of usable scan u's window starts: scans `inside`
  // .. u - 1 are known to lie inside u's band (inside -1: nothing known), and `earliest`
  // is the first scan the window may reach.
  struct LeftStart {
    long long inside = -1;
    long long earliest = -1;
  };
  // The right end of usable scan u's window into *right, and what the search found on
  // the left into *leftStart; false as FindWindow.
  bool FindRight(long long u, long long lastScan, bool inputEnded, long long* right, LeftStart* leftStart);
  // The left end of usable scan u's window, once its right end is known.
  long long FindLeft(long long u, const LeftStart& start);

  std::size_t Slot(long long u) const { return static_cast<std::size_t>(u) & mask_; }
  std::size_t BlockSlot(long long block) const { return static_cast<std::size_t>(block) & block_mask_; }
  double PressureOf(long long u) const { return pressures_[Slot(u)]; }

  // Whether the blocks from..to are all kept and inside the band.
  bool BlocksInside(long long from, long long to, Band band);
  bool BuildThenBlocksInside(int levels, long long from, long long to, Band band);
  // The first kept scan of from..to outside the band, going up; to + 1 when none.
  long long FirstOutsideUp(long long from, long long to, Band band) const;
  // The first kept scan of to..from outside the band, going down from `from`; to - 1
  // when none.
  long long FirstOutsideDown(long long from, long long to, Band band) const;
  // The kept scans farthest from u whose scan numbers lie within the limit (u rising
  // from call to call).
  long long LastWithinScan(long long u, long long scanLimit);
  long long FirstWithinScan(long long u, long long scanLimit);

  void Grow();
  // Adds scan u's pressure to its block, and once the block is whole, completes the runs
  // of blocks that end with it.
  void Enter(long long u) {
    const double p = entries_[Slot(u)].levelled.pressure;
    pressures_[Slot(u)] = p;
    Range& own = table_[BlockSlot(u >> kBlockShift)];
    if ((u & (kBlock - 1)) == 0 || u == first_) {
      own = {p, p};
    } else {
      own.least = std::min(own.least, p);
      own.greatest = std::max(own.greatest, p);
    }
    if ((u & (kBlock - 1)) == kBlock - 1) CompleteRuns(u >> kBlockShift);
  }
  void CompleteRuns(long long block);
  void BuildLevels(int levels);

  double band_;
  std::vector<Entry> entries_;     // ring of the kept scans
  std::vector<double> pressures_;  // their pressures, side by side
  // table_[k * blocks + BlockSlot(b)]: least and greatest pressure of blocks b .. b + 2^k - 1.
  std::vector<Range> table_;
  int levels_ = 0;
  // The levels of the table kept up to date: runs of up to 2^(built_levels_ - 1) blocks.
  // The longer runs are completed when a search first needs them.
  int built_levels_ = 1;
  std::size_t first_size_ = kFirstRing;  // the ring's size when the first scan is added
  std::size_t mask_ = 0;
  std::size_t block_mask_ = 0;
  long long first_ = 0;  // usable index of the oldest kept scan
  long long next_ = 0;   // usable index of the next scan added
  // The ends found last, where the next searches start.
  long long right_hint_ = -1;
  long long left_hint_ = -1;
  // The scan whose right end the last FindRight could not tell yet.
  long long waiting_for_ = -1;
  // Its band and scan limit.
  Band waiting_band_{0.0, 0.0};
  long long waiting_limit_ = -1;
  // The scans last found within the scan limits.
  long long latest_ = -1;
  long long earliest_ = -1;
};

}  // namespace castflow::stability
