// The pressure windows of the buoyancy engine. The window of a usable scan i is the run
// of usable scans around it whose pressures lie within P_i +- band, ended on each side by
// the first usable scan outside it (unusable scans are not kept here at all), and at most
// kMaxWindowScans scan numbers from i on each side.
//
// The finder keeps the usable scans that windows still to come may reach, with the least
// and greatest pressure of every block of 64, so that a window's ends are found by
// whole blocks rather than by walking the window.
#pragma once

#include <deque>

#include "engines/StabilityCore/levelled_window.h"

namespace castflow::stability {

constexpr long long kMaxWindowScans = 32768;

class WindowFinder {
 public:
  explicit WindowFinder(double band) : band_(band) {}

  // Keeps the next usable scan (its scan number and levelled volume); its index among the
  // usable scans, from 0.
  long long Add(long long scan, const LevelledScan& levelled);
  const LevelledScan& At(long long u) const { return entries_[static_cast<std::size_t>(u - first_)].levelled; }
  long long ScanOf(long long u) const { return entries_[static_cast<std::size_t>(u - first_)].scan; }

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
  struct Block {
    double least, greatest;
  };
  static constexpr int kBlockShift = 6;
  static constexpr long long kBlockSize = 1LL << kBlockShift;

  bool Inside(double pressure, double low, double high) const { return pressure >= low && pressure <= high; }
  const Block& BlockAt(long long u) const {
    return blocks_[static_cast<std::size_t>((u >> kBlockShift) - first_block_)];
  }

  double band_;
  std::deque<Entry> entries_;
  std::deque<Block> blocks_;
  long long first_ = 0;        // usable index of entries_.front()
  long long first_block_ = 0;  // block number of blocks_.front()
  long long next_ = 0;         // usable index of the next scan added
  long long search_for_ = -1;  // the scan whose right end the last FindRight looked for
  long long search_end_ = -1;  // and how far it got
};

}  // namespace castflow::stability
