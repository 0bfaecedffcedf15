// The pressure windows of the buoyancy engine. The window of a usable scan i is the run
// of usable scans around it whose pressures lie within P_i +- band, ended on each side by
// the first usable scan outside it (unusable scans are not kept here at all), and at most
// kMaxWindowScans scan numbers from i on each side.
//
// The finder keeps the usable scans that windows still to come may reach, in a ring, with
// the least and greatest pressure of every block of 4, 16, 64, 256 and 1024, so that a window's
// ends are found by whole blocks rather than by walking the window.
#pragma once

#include <cstddef>
#include <vector>

#include "engines/StabilityCore/levelled_window.h"

namespace castflow::stability {

constexpr long long kMaxWindowScans = 32768;

class WindowFinder {
 public:
  explicit WindowFinder(double band) : band_(band) {}

  // Keeps the next usable scan (its scan number and levelled volume); its index among the
  // usable scans, from 0.
  long long Add(long long scan, const LevelledScan& levelled);
  const LevelledScan& At(long long u) const { return entries_[Slot(u)].levelled; }
  long long ScanOf(long long u) const { return entries_[Slot(u)].scan; }

  // The right end of usable scan u's window into *right; false while the scans read so
  // far (the last of them `lastScan`) cannot tell it yet and the input goes on
  // (`inputEnded` false). The search goes on where the last call for u stopped.
  bool FindRight(long long u, long long lastScan, bool inputEnded, long long* right);
  // The left end of usable scan u's window.
  long long FindLeft(long long u) const;

  // Forgets the usable scans before index `keepFrom` whose scan numbers lie before
  // `scanLimit`.
  void Forget(long long keepFrom, long long scanLimit);

 private:
  struct Entry {
    long long scan;
    LevelledScan levelled;
  };
  struct Range {
    double least, greatest;
  };
  // Blocks of 4, 16, 64, 256 and 1024 scans.
  static constexpr int kLevels = 5;
  static constexpr int kShift[kLevels] = {2, 4, 6, 8, 10};

  std::size_t Slot(long long u) const { return static_cast<std::size_t>(u) & mask_; }
  std::size_t BlockSlot(int level, long long u) const {
    return static_cast<std::size_t>(u >> kShift[level]) & (mask_ >> kShift[level]);
  }
  // Whether the whole block of `level` starting at u lies within [low, high] and within
  // the scan numbers [scanLow, scanHigh].
  bool BlockInside(int level, long long u, double low, double high, long long scanLow, long long scanHigh) const;
  void Grow();
  void Enter(long long u);

  double band_;
  std::vector<Entry> entries_;  // ring of the kept scans
  std::vector<Range> blocks_[kLevels];
  std::size_t mask_ = 0;
  long long first_ = 0;        // usable index of the oldest kept scan
  long long next_ = 0;         // usable index of the next scan added
  long long search_for_ = -1;  // the scan whose right end the last FindRight looked for
  long long search_end_ = -1;  // and how far it got
};

}  // namespace castflow::stability
