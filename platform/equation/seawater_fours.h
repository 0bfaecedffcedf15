// The seawater functions in the form for processors with four-wide vectors (AVX). Call
// them only where the processor has those instructions: LevelledDensitiesFunction,
// LevelledDensitiesFourFunction (seawater.h) and the eight-sample functions choose.
#pragma once

namespace castflow {

// LevelledDensities, the three densities in one pass, to the bit.
void LevelledDensitiesInFours(double salinity, double temperature, double pressure, double below, double above,
                              double lapseRate, double out[3]);
// LevelledDensitiesFour, the lapse rates, adiabatic steps and densities each in as few
// passes as their lanes fill, to the bit (for inputs without NaN; a NaN input gives a
// NaN, not necessarily the same one).
void LevelledDensitiesFourInFours(const double salinity[4], const double temperature[4], const double pressure[4],
                                  const double below[4], const double above[4], double out[12]);

// SalinityEight, SurfaceSigmaEight, ChenMilleroEight, PoTempEight and the depths of
// SaltWaterDepths, eight samples at a time, to the bit.
void SalinityInEights(const double* conductivity, const double* temperature, const double* pressure, double* out);
void SurfaceSigmaInEights(const double* salinity, const double* temperature, double* out);
void ChenMilleroInEights(const double* salinity, const double* temperature, const double* pressure, double* out);
void PoTempInEights(const double* salinity, const double* temperature, const double* pressure,
                    double referencePressure, double* out);
void SaltWaterDepthsInEights(const double* pressure, double surfaceGravity, double* out);

}  // namespace castflow
