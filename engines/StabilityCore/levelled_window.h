// Adiabatic levelling (Bray & Fofonoff 1981; Millard, Owens & Fofonoff 1990): every scan
// of a pressure window is brought adiabatically to the window's mean pressure p, its
// specific volume y = 1 / rho(S, theta(S, T, P, p), p) taken there, and the buoyancy
// frequency follows from the least-squares slope beta of y on the scans' pressures:
//
//   N^2 = -1e-4 g^2 beta / ybar^2   [rad^2/s^2, pressure in decibars]
//
// To level each scan once, its levelled volume is kept as the parabola through its exact
// values at P - h, P and P + h (h half the window); a window then needs only sums of the
// parabola coefficients times powers of pressure (window_sums.h).
#pragma once

namespace castflow::stability {

// The specific volume (m^3/kg) of water (S, T IPTS-68 deg C, P decibars) levelled to the
// reference pressure.
double LevelledVolume(double salinity, double temperature, double pressure, double reference);

// One scan's levelled volume as a parabola: y(p) = a + b (p - P) + c (p - P)^2.
struct LevelledScan {
  double pressure;
  double a, b, c;
};
LevelledScan LevelScan(double salinity, double temperature, double pressure, double halfWindow);
// Four scans levelled at once: out[k] is LevelScan of scan k, to the bit (for inputs
// without NaN; a NaN input gives a NaN, not necessarily the same one).
void LevelScanFour(const double salinity[4], const double temperature[4], const double pressure[4], double halfWindow,
                   LevelledScan out[4]);

// N^2 in rad^2/s^2 from the window's slope and mean volume.
inline double BuoyancyFrequencySquared(double gravity, double beta, double mean) {
  return -1e-4 * gravity * gravity * beta / (mean * mean);
}

}  // namespace castflow::stability
