// Compiled for processors with four-wide vectors (see CMakeLists.txt): the equations of
// seawater_terms.h, included here, are this file's own copies built for them.
#include "platform/equation/seawater_fours.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "platform/equation/seawater.h"
#include "platform/toolbox/vector_types.h"

namespace castflow {
namespace {

// The root of four doubles worked on together: lane by lane the double's, the root
// (correctly rounded, as the double's) where the value is above zero, else +0
// (not-a-number included), with the one instruction that takes all four. (Before the
// shared equations, so that their templates find it beside the double's and the Pair's.)
inline Quad SqrtNonNegative(Quad value) { return value > 0.0 ? Quad(_mm256_sqrt_pd(value)) : Quad{}; }

}  // namespace
}  // namespace castflow

#include "platform/equation/seawater_terms.h"

namespace castflow {

// Four doubles worked on together, for the functions built for four-wide vectors. The
// lanes travel between the inline pieces as plain memory (a four-wide vector crossing a
// call would tie the calling convention to the instruction set); each operation works
// them as one vector, lane by lane the operation on doubles. (In a named namespace: in the
// unnamed one, the operators no equation uses would be warned of as unused functions.)
namespace four_wide {

#define CASTFLOW_WIDE_OPERATOR(op)                                                                     \
  [[gnu::always_inline]] friend Wide operator op(Wide a, Wide b) {                                     \
    for (int q = 0; q < kLanes; q += 4) {                                                              \
      Quad x, y;                                                                                       \
      std::memcpy(&x, a.lane + q, sizeof x);                                                           \
      std::memcpy(&y, b.lane + q, sizeof y);                                                           \
      x = x op y;                                                                                      \
      std::memcpy(a.lane + q, &x, sizeof x);                                                           \
    }                                                                                                  \
    return a;                                                                                          \
  }                                                                                                    \
  [[gnu::always_inline]] friend Wide operator op(Wide a, double b) { return a op Wide::All(b); }       \
  [[gnu::always_inline]] friend Wide operator op(double a, Wide b) { return Wide::All(a) op b; }       \
  [[gnu::always_inline]] friend Wide& operator op##=(Wide& a, Wide b) { return a = a op b; }            \
  [[gnu::always_inline]] friend Wide& operator op##=(Wide& a, double b) { return a = a op b; }

// kLanes doubles (a multiple of four), worked four at a time.
template <int kLanes>
struct Wide {
  double lane[kLanes];
  [[gnu::always_inline]] static Wide All(double v) {
    Wide w;
    for (double& l : w.lane) l = v;
    return w;
  }
  CASTFLOW_WIDE_OPERATOR(+)
  CASTFLOW_WIDE_OPERATOR(-)
  CASTFLOW_WIDE_OPERATOR(*)
  CASTFLOW_WIDE_OPERATOR(/)
};
#undef CASTFLOW_WIDE_OPERATOR

// The lanes of `value`, each through `f`, gathered four at a time into one vector before
// they are stored, as LoadWide does.
template <int kLanes, class Lane>
[[gnu::always_inline]] inline Wide<kLanes> EachLane(const Wide<kLanes>& value, Lane f) {
  Wide<kLanes> w;
  for (int q = 0; q < kLanes; q += 4) {
    const Quad v = {f(value.lane[q]), f(value.lane[q + 1]), f(value.lane[q + 2]), f(value.lane[q + 3])};
    std::memcpy(w.lane + q, &v, sizeof v);
  }
  return w;
}

// Four lanes at a time through the four-wide root. (Beside Wide, so that the shared
// equation templates find it when worked on Wide lanes.)
template <int kLanes>
[[gnu::always_inline]] inline Wide<kLanes> SqrtNonNegative(Wide<kLanes> value) {
  for (int q = 0; q < kLanes; q += 4) {
    Quad x;
    std::memcpy(&x, value.lane + q, sizeof x);
    x = castflow::SqrtNonNegative(x);
    std::memcpy(value.lane + q, &x, sizeof x);
  }
  return value;
}

}  // namespace four_wide

namespace {

using four_wide::Wide;

// (Through four-wide vectors, so that the lanes are stored whole for the first
// operation to load them whole.)
template <int kLanes>
[[gnu::always_inline]] inline Wide<kLanes> LoadWide(const double* at) {
  Wide<kLanes> w;
  for (int q = 0; q < kLanes; q += 4) {
    Quad v;
    std::memcpy(&v, at + q, sizeof v);
    std::memcpy(w.lane + q, &v, sizeof v);
  }
  return w;
}

}  // namespace

void LevelledDensitiesInFours(double salinity, double temperature, double pressure, double below, double above,
                              double lapseRate, double out[3]) {
  // Lanes: `below`, the sample's own pressure, `above`, and the own pressure once more
  // (unused). Each goes through the operations of InSituDensity(S, PoTempFrom(...), P)
  // in their order; the own pressure takes the temperature as it is.
  const Quad references = {below, pressure, above, pressure};
  Quad theta = PotentialTemperatureOf(salinity, temperature, pressure, references, lapseRate);
  theta[1] = temperature;
  if (below == pressure) theta[0] = temperature;
  if (above == pressure) theta[2] = temperature;
  const Quad rho = InSituDensitiesOf(salinity, theta, references);
  out[0] = rho[0];
  out[1] = rho[1];
  out[2] = rho[2];
}

__attribute__((flatten)) void LevelledDensitiesFourInFours(const double salinity[4], const double temperature[4],
                                                           const double pressure[4], const double below[4],
                                                           const double above[4], double out[12]) {
  // A lane for each sample throughout: the lapse rates in one pass, the adiabatic steps
  // to `below` and to `above` in one each, the densities at `below`, at the own pressure
  // and at `above` in one each. Each lane goes through the operations of
  // LevelledDensities for its sample; the own pressure takes the temperature as it is.
  Quad s, t, p, down, up;
  std::memcpy(&s, salinity, sizeof s);
  std::memcpy(&t, temperature, sizeof t);
  std::memcpy(&p, pressure, sizeof p);
  std::memcpy(&down, below, sizeof down);
  std::memcpy(&up, above, sizeof up);
  const Quad lapse = LapseRateOf(s, t, p);
  Quad thetaDown = PotentialTemperatureOf(s, t, p, down, lapse);
  Quad thetaUp = PotentialTemperatureOf(s, t, p, up, lapse);
  // The temperature itself where a reference is the sample's pressure.
  thetaDown = down == p ? t : thetaDown;
  thetaUp = up == p ? t : thetaUp;
  const Quad rhoDown = InSituDensitiesOf(s, thetaDown, down);
  const Quad rhoHere = InSituDensitiesOf(s, t, p);
  const Quad rhoUp = InSituDensitiesOf(s, thetaUp, up);
  for (int k = 0; k < 4; ++k) {
    out[3 * k] = rhoDown[k];
    out[3 * k + 1] = rhoHere[k];
    out[3 * k + 2] = rhoUp[k];
  }
}

// The eight-sample forms: lane by lane the operations of the Pair forms (seawater.cpp).
// Eight samples, worked as two four-wide vectors operation by operation: the two run side
// by side where one alone would wait for each result.
constexpr int kWide = 8;
using Wide8 = Wide<kWide>;

__attribute__((flatten)) void SalinityInEights(const double* conductivity, const double* temperature,
                                               const double* pressure, double* out) {
  const Wide8 c = LoadWide<kWide>(conductivity);
  const Wide8 t = LoadWide<kWide>(temperature);
  const Wide8 p = LoadWide<kWide>(pressure);
  const Wide8 ratio = c / kStandardConductivity;
  const Wide8 rt = ratio / (PressureTerm(ratio, t, p) * StandardRatio(t));
  const Wide8 x = EachLane(rt, [](double v) { return std::sqrt(std::fabs(v)); });
  const Wide8 salinity = Sal78Polynomial(x, t - 15.0);
  for (int lane = 0; lane < kWide; ++lane)
    out[lane] = conductivity[lane] <= 0.0 || ratio.lane[lane] <= 0.0 ? 0.0 : salinity.lane[lane];
}

__attribute__((flatten)) void SurfaceSigmaInEights(const double* salinity, const double* temperature,
                                                   double* out) {
  const Wide8 sigma = SurfaceDensityOf(LoadWide<kWide>(salinity), LoadWide<kWide>(temperature)) - 1000.0;
  std::memcpy(out, sigma.lane, sizeof sigma.lane);
}

__attribute__((flatten)) void ChenMilleroInEights(const double* salinity, const double* temperature,
                                                  const double* pressure, double* out) {
  const Wide8 c = ChenMilleroOf(LoadWide<kWide>(salinity), LoadWide<kWide>(temperature), LoadWide<kWide>(pressure));
  std::memcpy(out, c.lane, sizeof c.lane);
}

__attribute__((flatten)) void PoTempInEights(const double* salinity, const double* temperature,
                                             const double* pressure, double referencePressure, double* out) {
  const Wide8 s = LoadWide<kWide>(salinity);
  const Wide8 t = LoadWide<kWide>(temperature);
  const Wide8 p = LoadWide<kWide>(pressure);
  const Wide8 theta = PotentialTemperatureOf(s, t, p, Wide8::All(referencePressure), LapseRateOf(s, t, p));
  std::memcpy(out, theta.lane, sizeof theta.lane);
}

__attribute__((flatten)) void SaltWaterDepthsInEights(const double* pressure, double surfaceGravity,
                                                      double* out) {
  const Wide8 depth = SaltWaterDepthOf(LoadWide<kWide>(pressure), surfaceGravity);
  std::memcpy(out, depth.lane, sizeof depth.lane);
}

}  // namespace castflow
