// Seawater equations of the processing engines: the UNESCO 1983 algorithms
// (Fofonoff & Millard, UNESCO Technical Papers in Marine Science 44) for PSS-78
// salinity, EOS-80 density, specific volume anomaly, adiabatic lapse rate, potential
// temperature, depth, freezing point and Chen-Millero sound speed, plus the Del Grosso
// (1974) and Wilson (1960) sound speeds and specific conductance.
//
// Units throughout: pressure in decibars, temperature in deg C on the IPTS-68 scale,
// conductivity in S/m, salinity on PSS-78, density anomalies (sigma) in kg/m^3 as
// density - 1000, specific volume anomaly in 1e-8 m^3/kg.
//
// The engine-facing names (Salinity, Density, PoTemp, ...) are global, as the engines
// call them; the building blocks they rest on live in namespace castflow.
#pragma once

#include "platform/equation/bad_value.h"

namespace castflow {

// Unit conversions leave the bad value (bad_value.h) unchanged, so that callers can
// still recognise it after converting.

// Conductivity of standard seawater (S = 35, T = 15 deg C IPTS-68, P = 0), S/m.
constexpr double kStandardConductivity = 4.2914;

// ITS-90 = IPTS-68 / 1.00024 (and IPTS-68 = ITS-90 * 1.00024).
constexpr double kIpts68PerIts90 = 1.00024;
constexpr double kIts90PerIpts68 = 0.9997600575861793;  // 1 / 1.00024

constexpr double kDecibarsPerPsi = 0.6894759086775369;
constexpr double kPsiPerDecibar = 1.450377;
constexpr double kFeetPerMetre = 3.28084;

// PSS-78 from the conductivity ratio R = C(S,T,P) / C(35,15,0). R <= 0 gives 0.
double SalinityFromRatio(double ratio, double temperature, double pressure);
// Inverse of PSS-78: the conductivity ratio of a salinity (Newton iteration on the
// PSS-78 polynomial, then the pressure term solved exactly). Salinity <= 0 gives 0.
double ConductivityRatioFromSalinity(double salinity, double temperature, double pressure);
// The same as a conductivity in S/m.
double ConductivityFromSalinity(double salinity, double temperature, double pressure);

// EOS-80 density at one atmosphere, kg/m^3 (full density, not an anomaly).
double SurfaceDensity(double salinity, double temperature);
// EOS-80 secant bulk modulus K(S, T, P) in bars; pressure given in decibars.
double SecantBulkModulus(double salinity, double temperature, double pressure);
// EOS-80 in-situ density, kg/m^3 (full density).
double InSituDensity(double salinity, double temperature, double pressure);
// Specific volume anomaly 1/rho(S,T,P) - 1/rho(35,0,P) in 1e-8 m^3/kg.
double SpecificVolumeAnomaly(double salinity, double temperature, double pressure);

// Adiabatic lapse rate (Bryden 1973, UNESCO 1983 polynomial), deg C per decibar.
double AdiabaticLapseRate(double salinity, double temperature, double pressure);

// PoTemp with the lapse rate at the sample's own pressure, AdiabaticLapseRate(S, T, P),
// already worked out: a sample brought to several reference pressures needs it once.
double PoTempFrom(double salinity, double temperature, double pressure, double referencePressure,
                  double lapseRate);

// The PSS-78 salinities of two samples (C, T, P) at once: out[i] is
// Salinity(conductivity[i], temperature[i], pressure[i]), to the bit.
void SalinityPair(const double conductivity[2], const double temperature[2], const double pressure[2],
                  double out[2]);

// The densities less 1000 of two samples at the surface: out[i] is
// Density(salinity[i], temperature[i], 0.0), to the bit.
void SurfaceSigmaPair(const double salinity[2], const double temperature[2], double out[2]);

// The Chen-Millero sound speeds of two samples at once: out[i] is
// SndVelC(salinity[i], temperature[i], pressure[i]), to the bit.
void ChenMilleroPair(const double salinity[2], const double temperature[2], const double pressure[2],
                     double out[2]);

// The potential temperatures of two samples (S, T, P) at once: out[i] is
// PoTemp(salinity[i], temperature[i], pressure[i], referencePressure), to the bit.
void PoTempPair(const double salinity[2], const double temperature[2], const double pressure[2],
                double referencePressure, double out[2]);

// The same four equations for eight samples at once: out[i] is the single sample's
// result, to the bit.
void SalinityEight(const double conductivity[8], const double temperature[8], const double pressure[8],
                   double out[8]);
void SurfaceSigmaEight(const double salinity[8], const double temperature[8], double out[8]);
void ChenMilleroEight(const double salinity[8], const double temperature[8], const double pressure[8],
                      double out[8]);
void PoTempEight(const double salinity[8], const double temperature[8], const double pressure[8],
                 double referencePressure, double out[8]);

// The in-situ densities of a sample (S, T, P) brought adiabatically to the pressures
// `below` and `above`, its potential temperatures there taken with its own lapse rate as
// PoTempFrom does, and at its own pressure: out[0], out[1], out[2] are
// InSituDensity(S, PoTempFrom(S, T, P, below, lapse), below), InSituDensity(S, T, P) and
// the same at `above` (T itself wherever the pressure is the sample's own), to the bit.
void LevelledDensities(double salinity, double temperature, double pressure, double below, double above,
                       double lapseRate, double out[3]);

// LevelledDensities of four samples, each with its own AdiabaticLapseRate: out[3k..3k+2]
// those of sample k. A lane for each sample where the four-wide forms run
// (processor_features.h). (For inputs without NaN, to the bit; a NaN input gives a NaN,
// not necessarily the same one.)
void LevelledDensitiesFour(const double salinity[4], const double temperature[4], const double pressure[4],
                           const double below[4], const double above[4], double out[12]);

// Acceleration of gravity (UNESCO 1983 depth formula), m/s^2; latitude in degrees.
double Gravity(double latitude, double pressure);
// Its part that depends on the latitude alone: Gravity(lat, p) is SurfaceGravity(lat) +
// 1.092e-6 p, so a run at one latitude takes the sine once.
double SurfaceGravity(double latitude);
// Depth(1, pressure, latitude) from SurfaceGravity(latitude).
double SaltWaterDepth(double pressure, double surfaceGravity);
// SaltWaterDepth of `count` pressures: out[i] is SaltWaterDepth(pressure[i],
// surfaceGravity).
void SaltWaterDepths(const double* pressure, int count, double surfaceGravity, double* out);
// Freezing point of seawater (UNESCO 1983), deg C.
double FreezingPoint(double salinity, double pressure);

}  // namespace castflow

// PSS-78 salinity of a conductivity in S/m. Conductivity <= 0 gives 0.
double Salinity(double conductivity, double temperature, double pressure);

// EOS-80 density anomaly (density - 1000) at (S, T, P).
double Density(double salinity, double temperature, double pressure);

// Specific volume anomaly (1e-8 m^3/kg) from a density anomaly at pressure P:
// 1/(sigma + 1000) - 1/rho(35, 0, P). VolAn(Density(S, T, P), P) is the anomaly of the
// water at (S, T, P).
double VolAn(double sigma, double pressure);

// Potential temperature of water at (S, T, P) brought adiabatically to the reference
// pressure (UNESCO 1983 fourth-order Runge-Kutta integration of the lapse rate).
double PoTemp(double salinity, double temperature, double pressure, double referencePressure);

// Depth in metres. saltWater != 0: the UNESCO 1983 formula with gravity at the
// latitude (degrees). saltWater == 0: fresh water of density 1000 kg/m^3 under standard
// gravity, depth = P * 1e4 / (1000 * 9.80665) = P * 1.019716.
double Depth(int saltWater, double pressure, double latitude);

// Sound speed in m/s: Chen & Millero (1977) as in UNESCO 1983, Del Grosso (1974), and
// Wilson (1960, second equation). Del Grosso and Wilson take pressure in kg/cm^2:
// Del Grosso above the atmosphere, Wilson including it (1.0332 kg/cm^2).
double SndVelC(double salinity, double temperature, double pressure);
double SndVelD(double salinity, double temperature, double pressure);
double SndVelW(double salinity, double temperature, double pressure);

// Specific conductance: conductivity (S/m) referred to 25 deg C with the usual linear
// temperature coefficient of 2 % per degree, in uS/cm.
double SpecificCond(double conductivity, double temperature);

// The density variable of a unit id: 11 density (sigma + 1000), 53 sigma-theta,
// 54 sigma-t, 55 / 56 / 57 potential density anomaly at 1000 / 2000 / 4000 decibars;
// any other unit id gives 0.
double CalcDensity(double salinity, double temperature, double pressure, int unitId);

// The sound velocity variable of a unit id: 33 Chen-Millero, 34 Del Grosso, 35 Wilson in
// m/s; 17, 18, 19 the same in ft/s; any other unit id gives 0.
double CalcSoundVelocity(double salinity, double temperature, double pressure, int unitId);

// A temperature computed on the IPTS-68 scale in deg C (a potential temperature) in the
// unit of a temperature unit id: 6 ITS-90 deg C, 8 IPTS-68 deg F, 9 ITS-90 deg F; any
// other unit id (5 among them) as it is.
double TemperatureInUnit(double ipts68, int unitId);

// Unit conversions of .cnv columns into the units the equations take. The bad value
// stays unchanged.
// Temperature to deg C IPTS-68: unit 6 (ITS-90 C) * 1.00024; 8 (IPTS-68 F) (t - 32) / 1.8;
// 9 (ITS-90 F) (t - 32) / 1.8 * 1.00024; any other unit as it is.
void GetTempM(int unitId, double* temperature);
// Conductivity to S/m: unit 41 (mS/cm) * 0.1; 62 (uS/cm) * 0.0001; others as they are.
void GetCondSM(int unitId, double* conductivity);
