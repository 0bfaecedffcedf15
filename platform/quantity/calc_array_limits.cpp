#include "platform/quantity/calc_array_limits.h"

#include "platform/quantity/calc_ids.h"

namespace castflow {

// Ids 0 to 119 name variables, all but 99.
bool IsStoredCalcId(int calcId) { return calcId >= 0 && calcId <= kLastCalcId && calcId != kNoVariableCalcId; }

}  // namespace castflow
