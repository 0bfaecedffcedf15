/*
 * Ends the block test's two passes, turning each pass's sums into a mean and an allowed distance
 * from it.
 */
#include "engines/SpikeTrimCore/block_test.h"

#include <climits>

#include "engines/EngineSupport/engine_helpers.h"

namespace castflow::spiketrim {

double ShiftedSums::StandardDeviation() const {
  // Capped so that the narrowing to int cannot overflow.
  return SDev(sum_, squares_, count_ > INT_MAX ? INT_MAX : static_cast<int>(count_));
}

bool BlockTest::EndPassOne() {
  active_ = one_.Count() >= 2;
  if (!active_) return false;
  m1_ = one_.Mean();
  band_ = limits_.pass_one * one_.StandardDeviation();
  return true;
}

bool BlockTest::EndPassTwo() {
  // A narrow band can leave too few values: 0 and 10 with pass_one 0.5 give mean 5, band about
  // 3.5, and neither gets in.
  edits_ = active_ && two_.Count() >= 2;
  if (!edits_) return false;
  m2_ = two_.Mean();
  limit_ = limits_.pass_two * two_.StandardDeviation();
  return true;
}

}  // namespace castflow::spiketrim
