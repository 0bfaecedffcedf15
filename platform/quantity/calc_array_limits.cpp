#include "platform/quantity/calc_array_limits.h"

namespace castflow {

// Ids 0 to 119 name variables, all but 99.
bool IsStoredCalcId(int calcId) { return calcId >= 0 && calcId <= 119 && calcId != 99; }

}  // namespace castflow
