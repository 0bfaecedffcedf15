// The value of one derived variable in one scan, by its calc id, ordinal and unit id.
#pragma once

#include <cstddef>

#include "engines/ExtraVarsCore/derived_variable.h"
#include "engines/ExtraVarsCore/scan_quantities.h"

namespace castflow::derive {

// The value; a rule that finds an input bad gives the bad value, unit factors never
// scale it, and a result that is not a finite number is the bad value too. A calc id
// without a formula gives the bad value and sets *unknown (when given).
double DerivedValue(const DerivedVariable& v, const ScanQuantities& q, bool* unknown = nullptr);

// Whether the engine computes a value for this calc id.
bool HasFormula(int calcId);

// A variable's rule as chosen once for a file: the frequent forms on the primary sensors
// get a short rule that reads the scan's bad-input flags; every other form takes the full
// rule. Each short rule gives exactly what DerivedValue gives.
enum class Rule : unsigned char {
  kFull,
  kSalinity,              // 70, ordinal 0
  kSigmaTheta,            // 15 sigma-theta, ordinal 0, primary temperature
  kPotentialTemperature,  // 62, ordinal 0
  kChenMillero,           // 74 Chen-Millero m/s, ordinal 0, primary temperature
  kSaltWaterDepth,        // 17 salt-water depth m
  kDescentRate,           // 18
};
Rule RuleOf(const DerivedVariable& v, const InputFacts& facts);

// The values of `count` variables of one scan, each by its chosen rule, into `out`.
void DerivedValues(const DerivedVariable* variables, const Rule* rules, std::size_t count,
                   const ScanQuantities& q, double* out);
// The same for `scans` scans, variable by variable: scan i's values into out[i].
void DerivedValuesOfScans(const DerivedVariable* variables, const Rule* rules, std::size_t count,
                          const ScanQuantities* q, int scans, double* const out[]);

}  // namespace castflow::derive
