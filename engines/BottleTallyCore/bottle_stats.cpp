/*
 * Turns the sums that Add gathers into one column's results for a bottle.
 */
#include "engines/BottleTallyCore/bottle_stats.h"

#include <climits>
#include <cmath>

#include "platform/equation/bad_value.h"
#include "engines/EngineSupport/engine_helpers.h"

namespace castflow::bottletally {

void ColumnStats::Reset() { *this = ColumnStats(); }

// For 10, 11 and 12 the reference is 10 and the sum 3, giving 10 + 3/3 = 11.
double ColumnStats::Mean() const { return count_ > 0 ? reference_ + sum_ / static_cast<double>(count_) : kBadValue; }

double ColumnStats::StandardDeviation() const {
  if (count_ == 0) return kBadValue;
  // Shifting all values leaves their spread unchanged, so reference_ is not needed here.
  return SDev(sum_, sum_of_squares_, count_ > INT_MAX ? INT_MAX : static_cast<int>(count_));
}

double ColumnStats::Minimum() const { return count_ > 0 ? minimum_ : kBadValue; }
double ColumnStats::Maximum() const { return count_ > 0 ? maximum_ : kBadValue; }

}  // namespace castflow::bottletally
