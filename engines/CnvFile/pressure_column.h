// The pressure column of a .cnv file as the pressure-driven engines (buoyancy, loop
// editing) choose it, and its values in decibars.
#pragma once

#include <vector>

#include "framework/variables/variable_functions.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"

namespace castflow {

// The first column of calc id 64 (strain gauge), 65 (Digiquartz), 67 (sea surface) or
// 95 (fathom), looked for in that order; -1 when the file has none.
int FindPressureColumn(const std::vector<VARIABLE>& columns);

// A value of that column in decibars (psi columns converted); the bad value stays.
inline double PressureInDecibars(double value, int unitId) {
  return unitId == 48 && !IsBadValue(value) ? value * kDecibarsPerPsi : value;
}

}  // namespace castflow
