// The scans of a file held for the variables that need a time slope (oxygen signals,
// descent rate): a ring of scans with their times (a window's worth and the group being
// worked), and the least-squares slope of one column over a window centred on a ring place.
#pragma once

#include <vector>

#include "engines/CnvFile/pass_through.h"

namespace castflow::derive {

// The number of scans of a window of `seconds` at `interval`: window / interval + 1,
// truncated, within 1 to 350. An interval of 0 (or a value that is not a number) gives 1.
int WindowScans(double seconds, double interval);

constexpr int kMaxWindowScans = 350;

class ScanRing {
 public:
  // `places` scans; the values of `tracked` columns (the slope columns) are also kept in
  // a contiguous ring each, so a slope reads one array.
  void Reset(int places, const std::vector<int>& tracked);
  int Places() const { return static_cast<int>(scans_.size()); }
  CnvScan& Scan(int place) { return scans_[static_cast<std::size_t>(place)]; }
  // Takes the scan just read into `place`, at its time.
  void Take(int place, double seconds);

  // The slope per second of `column` over `n` places centred on `place` (starting n/2
  // places before it, wrapping round the ring). Bad values are left out; 0 when the fit
  // has no slope (fewer than two values). Times are taken relative to `place`.
  double Slope(int place, int n, int column) const;
  // The slopes of the windows centred on `place` and on the place after it, bit for bit
  // what two calls of Slope give; while the column's track holds no bad value the two
  // windows are summed side by side, each still in its own window order.
  void SlopePair(int place, int n, int column, double* first, double* second) const;
  // The slopes of the windows centred on `place` and the seven places after it, bit for
  // bit what eight calls of Slope give; in two four-wide vectors side by side where the
  // four-wide forms run.
  void SlopeEight(int place, int n, int column, double out[8]) const;

 private:
  std::vector<CnvScan> scans_;
  // Times and tracks hold each place twice, at p and at p + Places(), so that every
  // window, wrapping round the ring or not, is one contiguous stretch.
  std::vector<double> times_;
  std::vector<int> track_of_column_;         // per input column, -1 untracked
  std::vector<int> tracked_columns_;         // per tracked column, its input column
  std::vector<std::vector<double>> tracks_;  // per tracked column, one value per place
  // Per tracked column, how many of its places hold the bad value: a track without any
  // is summed without looking for them.
  std::vector<int> bad_places_;
};

}  // namespace castflow::derive
