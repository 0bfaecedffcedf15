// Which derived variables a bottle of the first input file can be given.
#pragma once

#include "framework/pages/derived_setup_check.h"

namespace castflow::bottletally_module {

// What the first input file holds: the facts of derived variables, and whether it has a
// salinity column (calc id 70) of ordinal 0 or 1.
struct TallyInputFacts {
  SDerivedInputFacts derived;
  bool salinity = false;
};

// Whether a bottle of such an input can be given this derived variable.
bool CanTally(const CCalc& calc, const TallyInputFacts& facts);

}  // namespace castflow::bottletally_module
