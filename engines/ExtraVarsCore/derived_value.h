// The value of one derived variable in one scan, by its calc id, ordinal and unit id.
#pragma once

#include "engines/ExtraVarsCore/derived_variable.h"
#include "engines/ExtraVarsCore/scan_quantities.h"

namespace castflow::derive {

// The value; a rule that finds an input bad gives the bad value, unit factors never
// scale it, and a result that is not a finite number is the bad value too. A calc id
// without a formula gives the bad value and sets *unknown (when given).
double DerivedValue(const DerivedVariable& v, const ScanQuantities& q, bool* unknown = nullptr);

// Whether the engine computes a value for this calc id.
bool HasFormula(int calcId);

}  // namespace castflow::derive
