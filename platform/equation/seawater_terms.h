// The equations of state and of the lapse rate, as templates on the number type: with
// doubles, or with vectors of two or four doubles that work as many samples at once,
// each lane through the same operations in the same order as the double, so with the
// same rounding. Shared by the seawater functions and their form for processors with
// wider vectors; nothing here is exported (every includer keeps its own copies, each
// compiled for its file's instruction set).
#pragma once

#include <cmath>

namespace castflow {
namespace {

inline double SqrtNonNegative(double value) { return value > 0.0 ? std::sqrt(value) : 0.0; }

// Two doubles worked on together: each operation on a Pair is the operation on doubles,
// lane by lane, with the same rounding.
typedef double Pair __attribute__((vector_size(16)));

// Those of a temperature and pressure take them as a vector too, several samples of one
// salinity at once.

inline Pair SqrtNonNegative(Pair value) { return Pair{SqrtNonNegative(value[0]), SqrtNonNegative(value[1])}; }

// EOS-80 one-atmosphere density (Millero & Poisson 1981), with the SMOW pure-water term.
// `In` is the salinity's type (a Pair for two samples of different salinities).
template <class Real, class In = double>
inline Real SurfaceDensityOf(In salinity, Real temperature) {
  const Real t = temperature;
  const In s = salinity;
  const In sr = SqrtNonNegative(s);
  const Real water =
      ((((6.536332e-9 * t - 1.120083e-6) * t + 1.001685e-4) * t - 9.095290e-3) * t + 6.793952e-2) * t +
      999.842594;
  const Real b = (((5.3875e-9 * t - 8.2467e-7) * t + 7.6438e-5) * t - 4.0899e-3) * t + 0.824493;
  const Real c = (-1.6546e-6 * t + 1.0227e-4) * t - 5.72466e-3;
  return water + (b + c * sr + 4.8314e-4 * s) * s;
}

// EOS-80 secant bulk modulus (Millero, Chen, Bradshaw & Schleicher 1980).
template <class Real>
inline Real SecantBulkModulusOf(double salinity, Real temperature, Real pressure) {
  const Real t = temperature;
  const double s = salinity;
  const double sr = SqrtNonNegative(s);
  const Real p = pressure * 0.1;  // decibars to bars
  const Real kw = (((-5.155288e-5 * t + 1.360477e-2) * t - 2.327105) * t + 148.4206) * t + 19652.21;
  const Real aw = ((-5.77905e-7 * t + 1.16092e-4) * t + 1.43713e-3) * t + 3.239908;
  const Real bw = (5.2787e-8 * t - 6.12293e-6) * t + 8.50935e-5;
  const Real k0 = kw + ((((-6.1670e-5 * t + 1.09987e-2) * t - 0.603459) * t + 54.6746) +
                          ((-5.3009e-4 * t + 1.6483e-2) * t + 7.944e-2) * sr) *
                             s;
  const Real a = aw + ((-1.6078e-6 * t - 1.0981e-5) * t + 2.2838e-3) * s + 1.91075e-4 * s * sr;
  const Real b = bw + ((9.1697e-10 * t + 2.0816e-8) * t - 9.9348e-7) * s;
  return (b * p + a) * p + k0;
}

// UNESCO 1983 ATG. `In` is the salinity's type: a Pair too when two samples of
// different salinities are worked at once.
template <class Real, class In = double>
inline Real LapseRateOf(In salinity, Real temperature, Real pressure) {
  const Real t = temperature;
  const Real p = pressure;
  const In ds = salinity - 35.0;
  return (((-2.1687e-16 * t + 1.8676e-14) * t - 4.6206e-13) * p +
          ((2.7759e-12 * t - 1.1351e-10) * ds + ((-5.4481e-14 * t + 8.733e-12) * t - 6.7795e-10) * t +
           1.8741e-8)) *
             p +
         (-4.2393e-8 * t + 1.8932e-6) * ds + ((6.6228e-10 * t - 6.836e-8) * t + 8.5258e-6) * t + 3.5803e-5;
}

// Potential temperature by the UNESCO 1983 fourth-order Runge-Kutta steps; `lapseRate` is
// the first step's, at the sample itself. `In` is the sample's type (a Pair for two
// samples at once).
template <class Real, class In = double>
inline Real PotentialTemperatureOf(In salinity, In temperature, In pressure, Real referencePressure, In lapseRate) {
  const In s = salinity;
  const Real h = referencePressure - pressure;
  Real xk = h * lapseRate;
  Real t = temperature + 0.5 * xk;
  Real q = xk;
  Real p = pressure + 0.5 * h;
  xk = h * LapseRateOf(s, t, p);
  t += 0.29289322 * (xk - q);
  q = 0.58578644 * xk + 0.121320344 * q;
  xk = h * LapseRateOf(s, t, p);
  t += 1.707106781 * (xk - q);
  q = 3.414213562 * xk - 4.121320344 * q;
  p += 0.5 * h;
  xk = h * LapseRateOf(s, t, p);
  return t + (xk - 2.0 * q) / 6.0;
}

// The in-situ densities of samples of one salinity at temperatures `theta` and pressures
// `references`, lane by lane the operations of the in-situ density of one sample: the
// one-atmosphere density itself at pressure 0 (or where the compression term leaves no
// divisor).
template <class Real>
inline Real InSituDensitiesOf(double salinity, Real theta, Real references) {
  const Real rho0 = SurfaceDensityOf(salinity, theta);
  const Real divisor = 1.0 - references * 0.1 / SecantBulkModulusOf(salinity, theta, references);
  Real rho = rho0 / divisor;
  for (int k = 0; k < static_cast<int>(sizeof(Real) / sizeof(double)); ++k)
    if (references[k] == 0.0 || divisor[k] == 0.0) rho[k] = rho0[k];
  return rho;
}

}  // namespace
}  // namespace castflow
