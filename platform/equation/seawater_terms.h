// The equations of salinity, of state, of the lapse rate, of sound speed and of depth,
// as templates on the number type: with doubles, or with vectors of two or four doubles
// that work as many samples at once, each lane through the same operations in the same
// order as the double, so with the same rounding. Shared by the seawater functions and
// their form for processors with wider vectors; nothing here is exported (every includer
// keeps its own copies, each compiled for its file's instruction set).
#pragma once

#include <cmath>
#include <cstddef>

#include "platform/toolbox/vector_types.h"

namespace castflow {
namespace {

inline double SqrtNonNegative(double value) { return value > 0.0 ? std::sqrt(value) : 0.0; }

// Each operation on a vector of doubles (vector_types.h) is the operation on doubles, lane
// by lane, with the same rounding; so is this root. (Built where math functions need not
// set errno, the compiler takes the lanes' roots with one instruction.)
template <class Values>
inline Values SqrtNonNegative(Values value) {
  for (std::size_t lane = 0; lane < sizeof value / sizeof(double); ++lane) value[lane] = SqrtNonNegative(value[lane]);
  return value;
}

// PSS-78 (UNESCO 1983, SAL78).
constexpr double kA[6] = {0.0080, -0.1692, 25.3851, 14.0941, -7.0261, 2.7081};
constexpr double kB[6] = {0.0005, -0.0056, -0.0066, -0.0375, 0.0636, -0.0144};
constexpr double kK = 0.0162;

// rt(T): ratio of the conductivity of standard seawater at T to that at 15 deg C.
template <class Real>
Real StandardRatio(Real t) {
  return (((1.0031e-9 * t - 6.9698e-7) * t + 1.104259e-4) * t + 2.00564e-2) * t + 0.6766097;
}

// Salinity and its derivative in x = sqrt(Rt).
template <class Real>
Real Sal78Polynomial(Real x, Real dt) {
  const Real f = dt / (1.0 + kK * dt);
  Real s{}, ds{}, power{};
  power += 1.0;
  for (int i = 0; i < 6; ++i) {
    s += kA[i] * power;
    ds += kB[i] * power;
    power *= x;
  }
  return s + f * ds;
}

// Pressure term Rp of PSS-78.
template <class Real>
Real PressureTerm(Real ratio, Real t, Real p) {
  const Real numerator = p * (2.070e-5 + p * (-6.370e-10 + p * 3.989e-15));
  const Real denominator = 1.0 + t * (3.426e-2 + t * 4.464e-4) + ratio * (4.215e-1 - 3.107e-3 * t);
  return 1.0 + numerator / denominator;
}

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

// EOS-80 secant bulk modulus (Millero, Chen, Bradshaw & Schleicher 1980). `In` is the
// salinity's type (as wide as Real when samples of different salinities are worked at once).
template <class Real, class In = double>
inline Real SecantBulkModulusOf(In salinity, Real temperature, Real pressure) {
  const Real t = temperature;
  const In s = salinity;
  const In sr = SqrtNonNegative(s);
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

// The in-situ densities of samples of one salinity (or of a salinity each, `In` as wide
// as Real) at temperatures `theta` and pressures `references`, lane by lane the
// operations of the in-situ density of one sample: the one-atmosphere density itself at
// pressure 0 (or where the compression term leaves no divisor).
template <class Real, class In = double>
inline Real InSituDensitiesOf(In salinity, Real theta, Real references) {
  const Real rho0 = SurfaceDensityOf(salinity, theta);
  const Real divisor = 1.0 - references * 0.1 / SecantBulkModulusOf(salinity, theta, references);
  Real rho = rho0 / divisor;
  for (int k = 0; k < static_cast<int>(sizeof(Real) / sizeof(double)); ++k)
    if (references[k] == 0.0 || divisor[k] == 0.0) rho[k] = rho0[k];
  return rho;
}

// Chen & Millero (1977) as given in UNESCO 1983 (SVEL); pressure in bars.
template <class Real>
inline Real ChenMilleroOf(Real salinity, Real temperature, Real pressure) {
  const Real s = salinity;
  const Real t = temperature;
  const Real p = pressure / 10.0;
  const Real sr = SqrtNonNegative(s);
  const Real d = 1.727e-3 - 7.9836e-6 * p;
  const Real b1 = 7.3637e-5 + 1.7945e-7 * t;
  const Real b0 = -1.922e-2 - 4.42e-5 * t;
  const Real b = b0 + b1 * p;
  const Real a3 = (-3.389e-13 * t + 6.649e-12) * t + 1.100e-10;
  const Real a2 = ((7.988e-12 * t - 1.6002e-10) * t + 9.1041e-9) * t - 3.9064e-7;
  const Real a1 = (((-2.0122e-10 * t + 1.0507e-8) * t - 6.4885e-8) * t - 1.2580e-5) * t + 9.4742e-5;
  const Real a0 = (((-3.21e-8 * t + 2.006e-6) * t + 7.164e-5) * t - 1.262e-2) * t + 1.389;
  const Real a = ((a3 * p + a2) * p + a1) * p + a0;
  const Real c3 = (-2.3643e-12 * t + 3.8504e-10) * t - 9.7729e-9;
  const Real c2 = (((1.0405e-12 * t - 2.5335e-10) * t + 2.5974e-8) * t - 1.7107e-6) * t + 3.1260e-5;
  const Real c1 = (((-6.1185e-10 * t + 1.3621e-7) * t - 8.1788e-6) * t + 6.8982e-4) * t + 0.153563;
  const Real c0 =
      ((((3.1464e-9 * t - 1.47800e-6) * t + 3.3420e-4) * t - 5.80852e-2) * t + 5.03711) * t + 1402.388;
  const Real c = ((c3 * p + c2) * p + c1) * p + c0;
  return c + (a + b * sr + d * s) * s;
}

// UNESCO 1983 depth of salt water from the pressure and the gravity at the surface.
template <class Real>
inline Real SaltWaterDepthOf(Real pressure, double surfaceGravity) {
  const Real p = pressure;
  const Real term = (((-1.82e-15 * p + 2.279e-10) * p - 2.2512e-5) * p + 9.72659) * p;
  return term / (surfaceGravity + 1.092e-6 * p);
}

}  // namespace
}  // namespace castflow
