// Seawater quantities of the plotting module: the derived salinity and density columns
// of TS plots and the density and thermosteric-anomaly contours. They follow the
// plotting module's own rules (clamping, replacements of degenerate inputs) on top of
// the PSS-78, EOS-80 and UNESCO 1983 building blocks of seawater.h.
//
// Units: pressure in decibars, temperature in deg C IPTS-68 unless the name says ITS-90,
// conductivity in S/m, sigma in kg/m^3 (density - 1000), thermosteric anomaly in
// 1e-8 m^3/kg.
#pragma once

// limit when value > limit, -limit when value < -limit, else value.
double ClampToLimit(double value, double limit);
// PSS-78 salinity, clamped to [-99, 99]; conductivity <= 0 gives 0.
double CalcPracticalSalinity(double pressure, double temperature, double conductivity);
// EOS-80 density - 1000 at (S, T, P), clamped to [-99, 99]; S <= 0 counts as 1e-6.
double CalcSigma(double pressure, double temperature, double salinity);
// Potential temperature by the UNESCO 1983 Runge-Kutta scheme.
double CalcPotentialTemp(double salinity, double temperature, double pressure, double referencePressure);
// Adiabatic lapse rate, deg C per decibar.
double CalcAdiabaticLapse(double salinity, double temperature, double pressure);
// EOS-80 density - 1000 for an ITS-90 temperature, not clamped.
double CalcContourSigma(double salinity, double temperatureITS90, double pressure);
// Specific volume at zero pressure minus that of S = 35, 0 deg C, in 1e-5 cm^3/g.
double CalcThermostericAnomaly(double salinity, double temperatureITS90);
