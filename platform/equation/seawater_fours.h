// The seawater functions in the form for processors with four-wide vectors (AVX). Call
// them only where the processor has those instructions: LevelledDensitiesFunction
// (seawater.h) chooses.
#pragma once

namespace castflow {

// LevelledDensities, the three densities in one pass, to the bit.
void LevelledDensitiesInFours(double salinity, double temperature, double pressure, double below, double above,
                              double lapseRate, double out[3]);

}  // namespace castflow
