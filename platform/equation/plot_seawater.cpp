// The plotting module's seawater rules. Where PSS-78 or EOS-80 would divide by zero the
// plotting module substitutes a value instead of failing, so that one odd scan never
// stops a plot.
#include "platform/equation/plot_seawater.h"

#include <cmath>

#include "platform/equation/seawater.h"

namespace {

// Conductivity ratio per S/m: times 10 (S/m to mS/cm), divided by 42.914 mS/cm, the
// conductivity of standard seawater. (1 / 42.914 alone would take mS/cm and make every
// salinity of an S/m column about a tenth of the true one.)
constexpr double kRatioPerSiemens = 10.0 / 42.914;
constexpr double kA[6] = {0.0080, -0.1692, 25.3851, 14.0941, -7.0261, 2.7081};
constexpr double kB[6] = {0.0005, -0.0056, -0.0066, -0.0375, 0.0636, -0.0144};

// EOS-80 density anomaly with the plotting module's guard on 1 - P/K.
double SigmaUnclamped(double salinity, double temperature68, double pressure) {
  const double s = salinity <= 0.0 ? 1.0e-6 : salinity;
  const double rho0 = castflow::SurfaceDensity(s, temperature68);
  const double p = pressure * 0.1;
  const double divisor = 1.0 - p / castflow::SecantBulkModulus(s, temperature68, pressure);
  if (divisor == 0.0) return rho0;
  return rho0 / divisor - 1000.0;
}

}  // namespace

double ClampToLimit(double value, double limit) {
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}

double CalcPracticalSalinity(double pressure, double temperature, double conductivity) {
  if (conductivity <= 0.0) return 0.0;
  const double t = temperature;
  const double p = pressure;
  const double r = conductivity * kRatioPerSiemens;
  double rt = 0.0;
  const double denominator = 1.0 + 3.426e-2 * t + 4.464e-4 * t * t + (4.215e-1 - 3.107e-3 * t) * r;
  if (denominator != 0.0) {
    const double rp = 1.0 + p * (2.070e-5 + p * (-6.370e-10 + p * 3.989e-15)) / denominator;
    const double rtT = (((1.0031e-9 * t - 6.9698e-7) * t + 1.104259e-4) * t + 2.00564e-2) * t + 0.6766097;
    if (rp * rtT != 0.0) rt = r / (rp * rtT);
  }
  if (rt <= 0.0) rt = 1.0e-6;
  const double divisor = 1.0 + 0.0162 * (t - 15.0);
  if (divisor == 0.0) return -99.0;
  const double x = std::sqrt(rt);
  double a = 0.0, b = 0.0, power = 1.0;
  for (int i = 0; i < 6; ++i) {
    a += kA[i] * power;
    b += kB[i] * power;
    power *= x;
  }
  return ClampToLimit(a + (t - 15.0) / divisor * b, 99.0);
}

double CalcSigma(double pressure, double temperature, double salinity) {
  return ClampToLimit(SigmaUnclamped(salinity, temperature, pressure), 99.0);
}

double CalcPotentialTemp(double salinity, double temperature, double pressure, double referencePressure) {
  return PoTemp(salinity, temperature, pressure, referencePressure);
}

double CalcAdiabaticLapse(double salinity, double temperature, double pressure) {
  return castflow::AdiabaticLapseRate(salinity, temperature, pressure);
}

double CalcContourSigma(double salinity, double temperatureITS90, double pressure) {
  return SigmaUnclamped(salinity, temperatureITS90 * castflow::kIpts68PerIts90, pressure);
}

double CalcThermostericAnomaly(double salinity, double temperatureITS90) {
  return (1000.0 / (CalcContourSigma(salinity, temperatureITS90, 0.0) + 1000.0) - 0.97266) * 100000.0;
}
