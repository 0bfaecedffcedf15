// UNESCO 1983 seawater algorithms and the other sound-speed equations. Coefficients are
// those of the published standards; the comments name the source of each set.
#include "platform/equation/seawater.h"

#include <cmath>

#include "platform/toolbox/processor_features.h"

#include "platform/equation/seawater_fours.h"
#include "platform/equation/seawater_terms.h"

namespace castflow {
namespace {

// Computes seawater properties from conductivity, temperature and pressure: salinity first, then
// density, potential temperature, sound speed, depth and related quantities from it. The shared
// equations are functions ending in Of that accept either one double or a two-lane Pair, so the
// single and the paired entry points run the same formulas. The Eight forms walk their arrays
// through the Pair forms, and LevelledDensitiesFour picks a four-wide routine or a scalar loop at
// run time. The functions at the end choose an equation or a unit conversion by unit id. Results
// depend on the arguments alone, with no state carried between calls.
double Sal78Derivative(double x, double dt) {
  const double f = dt / (1.0 + kK * dt);
  double d = 0.0, power = 1.0;
  // The constant term drops out of the derivative, so the sum starts at i = 1 while power starts
  // at x^0; f is independent of x and stays a plain factor.
  for (int i = 1; i < 6; ++i) {
    d += i * (kA[i] + f * kB[i]) * power;
    power *= x;
  }
  return d;
}

// The whole functions that others here build on (the equations they rest on are in
// seawater_terms.h). Marked inline on purpose: the mark raises the compiler's limits for
// taking them into their callers, which it does not do without it.
inline double InSituDensityOf(double salinity, double temperature, double pressure) {
  const double rho0 = SurfaceDensityOf(salinity, temperature);
  // At pressure 0 the one-atmosphere density is the answer, and the bulk modulus need not be
  // worked out.
  if (pressure == 0.0) return rho0;
  // Decibars to bars, the unit of the bulk modulus: 1000 dbar becomes 100 bar. SecantBulkModulusOf
  // still takes the pressure in decibars.
  const double p = pressure * 0.1;
  const double divisor = 1.0 - p / SecantBulkModulusOf(salinity, temperature, pressure);
  return divisor != 0.0 ? rho0 / divisor : rho0;
}

inline double SalinityFromRatioOf(double ratio, double temperature, double pressure) {
  if (ratio <= 0.0) return 0.0;
  const double t = temperature;
  // The pressure term itself depends on the measured ratio, not on Rt, so this direction needs no
  // iteration; the inverse has to solve a quadratic for it.
  const double rt = ratio / (PressureTerm(ratio, t, pressure) * StandardRatio(t));
  // The absolute value keeps the square root real should extreme inputs make the divisor negative.
  return Sal78Polynomial(std::sqrt(std::fabs(rt)), t - 15.0);
}

}  // namespace

double SalinityFromRatio(double ratio, double temperature, double pressure) {
  return SalinityFromRatioOf(ratio, temperature, pressure);
}

// Inverts SalinityFromRatio in two stages: Newton's method finds the temperature-corrected ratio
// Rt from the salinity, then the pressure effect is put back in closed form. A salinity of 0 or
// less returns early, before the square root and with the same 0 that the forward function gives
// for such ratios.
double ConductivityRatioFromSalinity(double salinity, double temperature, double pressure) {
  if (salinity <= 0.0) return 0.0;
  const double t = temperature;
  const double dt = t - 15.0;
  // Newton iteration on x = sqrt(Rt), started at the value for T = 15.
  double x = std::sqrt(salinity / 35.0);
  for (int i = 0; i < 20; ++i) {
    const double error = salinity - Sal78Polynomial(x, dt);
    const double slope = Sal78Derivative(x, dt);
    // A flat polynomial would make the step a division by zero; x then stays at its last value.
    if (slope == 0.0) break;
    x += error / slope;
    // The test follows the update, so the last small correction is still applied. After 20 rounds
    // the current x is used whether or not the tolerance was met.
    if (std::fabs(error) < 1.0e-10) break;
  }
  // R = Rt * rt * Rp(R): solve the quadratic in R that the pressure term gives.
  const double rtt = StandardRatio(t) * x * x;
  const double at = 4.215e-1 - 3.107e-3 * t;
  const double bt = 1.0 + t * (3.426e-2 + t * 4.464e-4);
  const double cp = pressure * (2.070e-5 + pressure * (-6.370e-10 + pressure * 3.989e-15));
  // With at = 0 the equation is linear in R, and the quadratic formula below would divide by zero.
  if (at == 0.0) return rtt * (bt + cp) / bt;
  // From R = rtt * (1 + cp / (bt + at * R)) follows at * R^2 + (bt - rtt * at) * R - rtt * (bt +
  // cp) = 0. While at and rtt * (bt + cp) are positive the roots differ in sign, and the plus sign
  // picks the positive one. At pressure 0, cp is 0, the square root becomes bt + rtt * at and R
  // comes out as rtt.
  const double b = bt - rtt * at;
  return (-b + std::sqrt(b * b + 4.0 * at * rtt * (bt + cp))) / (2.0 * at);
}

double ConductivityFromSalinity(double salinity, double temperature, double pressure) {
  return ConductivityRatioFromSalinity(salinity, temperature, pressure) * kStandardConductivity;
}

double SurfaceDensity(double salinity, double temperature) { return SurfaceDensityOf(salinity, temperature); }

double SecantBulkModulus(double salinity, double temperature, double pressure) {
  return SecantBulkModulusOf(salinity, temperature, pressure);
}

double InSituDensity(double salinity, double temperature, double pressure) {
  return InSituDensityOf(salinity, temperature, pressure);
}

double AdiabaticLapseRate(double salinity, double temperature, double pressure) {
  return LapseRateOf(salinity, temperature, pressure);
}

double PoTempFrom(double salinity, double temperature, double pressure, double referencePressure,
                  double lapseRate) {
  return PotentialTemperatureOf(salinity, temperature, pressure, referencePressure, lapseRate);
}

void LevelledDensities(double salinity, double temperature, double pressure, double below, double above,
                       double lapseRate, double out[3]) {
  // Down and up side by side, step for step the operations of InSituDensityOf and
  // PotentialTemperatureOf, in each lane.
  const Pair references = {below, above};
  Pair theta = PotentialTemperatureOf(salinity, temperature, pressure, references, lapseRate);
  // A lane whose reference is the sample's own pressure takes T as given, whatever the integration
  // over a zero pressure step returned. The comparison is exact, so only an identical pressure
  // counts.
  if (below == pressure) theta[0] = temperature;
  if (above == pressure) theta[1] = temperature;
  const Pair rho = InSituDensitiesOf(salinity, theta, references);
  // The results are stored in the order below, own pressure, above, so the middle one comes from
  // the scalar function and not from a lane.
  out[0] = rho[0];
  out[1] = InSituDensityOf(salinity, temperature, pressure);
  out[2] = rho[1];
}

void LevelledDensitiesFour(const double salinity[4], const double temperature[4], const double pressure[4],
                           const double below[4], const double above[4], double out[12]) {
  // The choice is made on each call. The fallback loop fills the same layout, three values per
  // sample: sample 2 writes out[6] to out[8].
  if (HasAvx()) return LevelledDensitiesFourInFours(salinity, temperature, pressure, below, above, out);
  for (int k = 0; k < 4; ++k)
    LevelledDensities(salinity[k], temperature[k], pressure[k], below[k], above[k],
                      AdiabaticLapseRate(salinity[k], temperature[k], pressure[k]), out + 3 * k);
}

void SalinityPair(const double conductivity[2], const double temperature[2], const double pressure[2],
                  double out[2]) {
  // Lane by lane the operations of Salinity; a lane that Salinity gives 0 is set after.
  const Pair c = {conductivity[0], conductivity[1]};
  const Pair t = {temperature[0], temperature[1]};
  const Pair p = {pressure[0], pressure[1]};
  const Pair ratio = c / kStandardConductivity;
  const Pair rt = ratio / (PressureTerm(ratio, t, p) * StandardRatio(t));
  const Pair x = {std::sqrt(std::fabs(rt[0])), std::sqrt(std::fabs(rt[1]))};
  const Pair salinity = Sal78Polynomial(x, t - 15.0);
  // Both tests of the scalar path are repeated here, since a tiny positive conductivity can still
  // divide down to a ratio of 0. Without them such a lane would return what the polynomial yields
  // at x = 0, its constant terms, instead of 0.
  for (int lane = 0; lane < 2; ++lane)
    out[lane] = conductivity[lane] <= 0.0 || ratio[lane] <= 0.0 ? 0.0 : salinity[lane];
}

void SurfaceSigmaPair(const double salinity[2], const double temperature[2], double out[2]) {
  // Density at pressure 0 is the one-atmosphere density itself.
  const Pair s = {salinity[0], salinity[1]};
  const Pair t = {temperature[0], temperature[1]};
  const Pair sigma = SurfaceDensityOf(s, t) - 1000.0;
  out[0] = sigma[0];
  out[1] = sigma[1];
}

void ChenMilleroPair(const double salinity[2], const double temperature[2], const double pressure[2],
                     double out[2]) {
  const Pair s = {salinity[0], salinity[1]};
  const Pair t = {temperature[0], temperature[1]};
  const Pair p = {pressure[0], pressure[1]};
  const Pair c = ChenMilleroOf(s, t, p);
  out[0] = c[0];
  out[1] = c[1];
}

void PoTempPair(const double salinity[2], const double temperature[2], const double pressure[2],
                double referencePressure, double out[2]) {
  // Lane by lane the operations of PoTemp.
  const Pair s = {salinity[0], salinity[1]};
  const Pair t = {temperature[0], temperature[1]};
  const Pair p = {pressure[0], pressure[1]};
  const Pair reference = {referencePressure, referencePressure};
  // The lapse rate is taken at each sample's own temperature and pressure, the starting point of
  // the integration.
  const Pair theta = PotentialTemperatureOf(s, t, p, reference, LapseRateOf(s, t, p));
  out[0] = theta[0];
  out[1] = theta[1];
}

void SalinityEight(const double conductivity[8], const double temperature[8], const double pressure[8],
                   double out[8]) {
  // Four calls cover lanes 0-1, 2-3, 4-5 and 6-7; each array must hold eight values.
  for (int i = 0; i < 8; i += 2) SalinityPair(conductivity + i, temperature + i, pressure + i, out + i);
}

void SurfaceSigmaEight(const double salinity[8], const double temperature[8], double out[8]) {
  for (int i = 0; i < 8; i += 2) SurfaceSigmaPair(salinity + i, temperature + i, out + i);
}

void ChenMilleroEight(const double salinity[8], const double temperature[8], const double pressure[8],
                      double out[8]) {
  for (int i = 0; i < 8; i += 2) ChenMilleroPair(salinity + i, temperature + i, pressure + i, out + i);
}

void PoTempEight(const double salinity[8], const double temperature[8], const double pressure[8],
                 double referencePressure, double out[8]) {
  for (int i = 0; i < 8; i += 2) PoTempPair(salinity + i, temperature + i, pressure + i, referencePressure, out + i);
}

double SpecificVolumeAnomaly(double salinity, double temperature, double pressure) {
  // VolAn expects an anomaly and adds the 1000 back, so the full density is reduced first.
  return VolAn(InSituDensity(salinity, temperature, pressure) - 1000.0, pressure);
}

double SurfaceGravity(double latitude) {
  // 57.29578 converts degrees to radians. Only the squared sine is used, so north and south give
  // the same gravity: 9.780318 at the equator and about 9.8322 at either pole.
  const double x = std::sin(latitude / 57.29578);
  const double x2 = x * x;
  return 9.780318 * (1.0 + (5.2788e-3 + 2.36e-5 * x2) * x2);
}

double Gravity(double latitude, double pressure) { return SurfaceGravity(latitude) + 1.092e-6 * pressure; }

double SaltWaterDepth(double pressure, double surfaceGravity) { return SaltWaterDepthOf(pressure, surfaceGravity); }

void SaltWaterDepths(const double* pressure, int count, double surfaceGravity, double* out) {
  for (int i = 0; i < count; ++i) out[i] = SaltWaterDepthOf(pressure[i], surfaceGravity);
}

double FreezingPoint(double salinity, double pressure) {
  const double s = salinity;
  // At zero salinity only the pressure term remains, -0.753 deg C at 1000 dbar. At salinity 35 and
  // pressure 0 the result is about -1.922.
  return (-0.0575 + 1.710523e-3 * SqrtNonNegative(s) - 2.154996e-4 * s) * s - 7.53e-4 * pressure;
}

}  // namespace castflow

double Salinity(double conductivity, double temperature, double pressure) {
  if (conductivity <= 0.0) return 0.0;
  // The ratio is relative to standard seawater: 4.2914 S/m at 15 deg C and pressure 0 gives a
  // ratio of 1 and a salinity of 35.
  return castflow::SalinityFromRatioOf(conductivity / castflow::kStandardConductivity, temperature, pressure);
}

double Density(double salinity, double temperature, double pressure) {
  return castflow::InSituDensityOf(salinity, temperature, pressure) - 1000.0;
}

double VolAn(double sigma, double pressure) {
  const double standard = castflow::InSituDensityOf(35.0, 0.0, pressure);
  // Positive for water lighter than the standard at the same pressure: sigma 27 at pressure 0,
  // against about 1028.106 kg/m^3, gives about 105.
  return (1.0 / (sigma + 1000.0) - 1.0 / standard) * 1.0e8;
}

double PoTemp(double salinity, double temperature, double pressure, double referencePressure) {
  return castflow::PotentialTemperatureOf(salinity, temperature, pressure, referencePressure,
                                          castflow::LapseRateOf(salinity, temperature, pressure));
}

double Depth(int saltWater, double pressure, double latitude) {
  const double p = pressure;
  // Latitude is ignored for fresh water; 100 dbar gives about 101.97 m.
  if (saltWater == 0) return p * 1.0e4 / (1000.0 * 9.80665);
  return castflow::SaltWaterDepth(p, castflow::SurfaceGravity(latitude));
}

double SndVelC(double salinity, double temperature, double pressure) {
  return castflow::ChenMilleroOf(salinity, temperature, pressure);
}

// Del Grosso (1974), NRL II equation; pressure in kg/cm^2 above the atmosphere.
double SndVelD(double salinity, double temperature, double pressure) {
  const double s = salinity;
  const double t = temperature;
  // One kg/cm^2 is 9.80665 dbar, so 1000 dbar enters as about 101.97. All terms vanish at zero
  // salinity, temperature and pressure, leaving 1402.392 m/s.
  const double p = pressure / 9.80665;
  const double dt = ((2.21535969240e-4 * t - 5.50946843172e-2) * t + 5.01109398873) * t;
  const double ds = (1.28955756844e-4 * s + 1.32952290781) * s;
  const double dp = ((-8.83392332513e-9 * p + 2.44998688441e-5) * p + 1.56059257041e-1) * p;
  const double dstp = (6.35191613389e-3 - 4.38031096213e-7 * t * t - 1.59349479045e-6 * p +
                       2.65484716608e-8 * t * p + 5.22116437235e-10 * p * p) *
                          t * p +
                      (-1.27562783426e-2 + 9.68403156410e-5 * t - 3.40597039004e-4 * p +
                       4.85639620015e-6 * s * p) *
                          s * t -
                      1.61674495909e-9 * s * s * p * p;
  return 1402.392 + dt + ds + dp + dstp;
}

// Wilson (1960), the second equation, valid down to low salinities; pressure in
// kg/cm^2 including the atmosphere.
double SndVelW(double salinity, double temperature, double pressure) {
  const double t = temperature;
  const double p = pressure / 9.80665 + 1.0332;
  // Salinity enters as its departure from 35, so ds and the salinity cross terms vanish there. The
  // pressure term does not vanish at the surface, because p is then 1.0332: at S = 35 and T = 0
  // the result is about 1449.31 m/s, not 1449.14.
  const double s = salinity - 35.0;
  const double dt = (((7.9851e-6 * t - 2.6045e-4) * t - 4.4532e-2) * t + 4.5721) * t;
  const double dp = (((-3.3603e-12 * p + 3.5216e-9) * p + 1.0268e-5) * p + 1.60272e-1) * p;
  const double ds = (1.69202e-3 * s + 1.39799) * s;
  const double dtps = ((-1.9646e-10 * t * p + (1.8563e-9 * t - 2.5294e-7) * t) * p +
                       ((4.5283e-8 * t + 7.4812e-6) * t - 1.8607e-4) * t) *
                          p +
                      s * (((1.5790e-9 * t + 3.1580e-8) * t - 1.2943e-7 * p + 7.7016e-5) * p +
                           (7.7711e-7 * t - 1.1244e-2) * t);
  return 1449.14 + dt + dp + ds + dtps;
}

double SpecificCond(double conductivity, double temperature) {
  const double divisor = 1.0 + 0.020 * (temperature - 25.0);
  // The divisor reaches 0 at -25 deg C. In the normal range, 4 S/m at 15 deg C has divisor 0.8 and
  // gives 50000 uS/cm.
  if (divisor == 0.0) return 0.0;
  return conductivity * 10000.0 / divisor;
}

double CalcDensity(double salinity, double temperature, double pressure, int unitId) {
  const double s = salinity;
  const double t = temperature;
  // The potential densities use one reference pressure twice, for the potential temperature and
  // for the density; changing one without the other would mix two levels. Unit 54 keeps the
  // measured temperature and only sets the pressure to 0, which is what separates it from unit 53.
  switch (unitId) {
    case 11: return Density(s, t, pressure) + 1000.0;
    case 53: return Density(s, PoTemp(s, t, pressure, 0.0), 0.0);
    case 54: return Density(s, t, 0.0);
    case 55: return Density(s, PoTemp(s, t, pressure, 1000.0), 1000.0);
    case 56: return Density(s, PoTemp(s, t, pressure, 2000.0), 2000.0);
    case 57: return Density(s, PoTemp(s, t, pressure, 4000.0), 4000.0);
    default: return 0.0;
  }
}

double CalcSoundVelocity(double salinity, double temperature, double pressure, int unitId) {
  switch (unitId) {
    case 33: return SndVelC(salinity, temperature, pressure);
    case 34: return SndVelD(salinity, temperature, pressure);
    case 35: return SndVelW(salinity, temperature, pressure);
    // The feet variants reuse the metric equations: 1500 m/s becomes 4921.26 ft/s.
    case 17: return SndVelC(salinity, temperature, pressure) * castflow::kFeetPerMetre;
    case 18: return SndVelD(salinity, temperature, pressure) * castflow::kFeetPerMetre;
    case 19: return SndVelW(salinity, temperature, pressure) * castflow::kFeetPerMetre;
    default: return 0.0;
  }
}

double TemperatureInUnit(double ipts68, int unitId) {
  switch (unitId) {
    case 6: return ipts68 * castflow::kIts90PerIpts68;
    case 8: return ipts68 * 1.8 + 32.0;
    // The scale factor belongs to deg C, so it is applied before the change to deg F: 10 becomes
    // 9.9976 and then about 49.9957, against 50 for unit 8.
    case 9: return ipts68 * castflow::kIts90PerIpts68 * 1.8 + 32.0;
    default: return ipts68;
  }
}

void GetTempM(int unitId, double* temperature) {
  // The bad value has to be caught before any arithmetic. Scaled by 1.00024 it would be about
  // -9.9924e-29, outside the bounds of IsBadValue, and the Fahrenheit conversion would turn it
  // into a plausible -17.8.
  if (temperature == nullptr || castflow::IsBadValue(*temperature)) return;
  double& t = *temperature;
  switch (unitId) {
    case 6: t *= castflow::kIpts68PerIts90; break;
    case 8: t = (t - 32.0) * 0.5555555555555556; break;
    // Undoes unit 9 of TemperatureInUnit in reverse order: first back to deg C, then to the older
    // scale.
    case 9: t = (t - 32.0) * 0.5555555555555556 * castflow::kIpts68PerIts90; break;
    default: break;
  }
}

void GetCondSM(int unitId, double* conductivity) {
  if (conductivity == nullptr || castflow::IsBadValue(*conductivity)) return;
  // Converts in place, so a second call on the same value would scale it again. For unit 41,
  // 42.914 mS/cm becomes 4.2914 S/m.
  if (unitId == 41) *conductivity *= 0.1;
  if (unitId == 62) *conductivity *= 0.0001;
}
