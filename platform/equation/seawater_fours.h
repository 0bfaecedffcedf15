// The seawater functions in the form for processors with four-wide vectors (AVX). Call
// them only where those run (HasAvx, processor_features.h); LevelledDensitiesFour
// (seawater.h) chooses.
#pragma once

namespace castflow {

// LevelledDensitiesFour, the lapse rates, adiabatic steps and densities each in as few
// passes as their lanes fill, to the bit (for inputs without NaN; a NaN input gives a
// NaN, not necessarily the same one).
void LevelledDensitiesFourInFours(const double salinity[4], const double temperature[4], const double pressure[4],
                                  const double below[4], const double above[4], double out[12]);

}  // namespace castflow
