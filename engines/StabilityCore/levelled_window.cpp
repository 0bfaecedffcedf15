#include "engines/StabilityCore/levelled_window.h"

#include <cmath>

#include "platform/equation/seawater.h"
#include "platform/toolbox/vector_types.h"

namespace castflow::stability {

namespace {

// The parabola through the volumes at P - h, P and P + h, from the densities there: its
// value at P, slope and curvature (for doubles, or lane by lane for vectors of them).
template <class Real>
void ParabolaOf(Real below, Real here, Real above, double h, Real* value, Real* slope, Real* curve) {
  const Real volumeBelow = 1.0 / below;
  const Real volumeHere = 1.0 / here;
  const Real volumeAbove = 1.0 / above;
  *value = volumeHere;
  *slope = (volumeAbove - volumeBelow) / (2.0 * h);
  *curve = (volumeAbove - 2.0 * volumeHere + volumeBelow) / (2.0 * h * h);
}

LevelledScan ThroughThree(double pressure, double h, const double densities[3]) {
  LevelledScan scan{pressure, 0.0, 0.0, 0.0};
  ParabolaOf(densities[0], densities[1], densities[2], h, &scan.a, &scan.b, &scan.c);
  return scan;
}

}  // namespace

double LevelledVolume(double salinity, double temperature, double pressure, double reference) {
  const double theta = reference == pressure ? temperature : PoTemp(salinity, temperature, pressure, reference);
  return 1.0 / castflow::InSituDensity(salinity, theta, reference);
}

LevelledScan LevelScan(double salinity, double temperature, double pressure, double h) {
  // Both integrations from the scan's pressure start with the same lapse rate.
  const double lapseRate = AdiabaticLapseRate(salinity, temperature, pressure);
  double densities[3];
  LevelledDensities(salinity, temperature, pressure, pressure - h, pressure + h, lapseRate, densities);
  return ThroughThree(pressure, h, densities);
}

void LevelScanFour(const double salinity[4], const double temperature[4], const double pressure[4], double h,
                   LevelledScan out[4]) {
  double below[4], above[4];
  for (int k = 0; k < 4; ++k) {
    below[k] = pressure[k] - h;
    above[k] = pressure[k] + h;
  }
  double d[12];
  LevelledDensitiesFour(salinity, temperature, pressure, below, above, d);
  // The parabolas of two scans at once.
  for (int k = 0; k < 4; k += 2) {
    Pair value, slope, curve;
    ParabolaOf(Pair{d[3 * k], d[3 * k + 3]}, Pair{d[3 * k + 1], d[3 * k + 4]}, Pair{d[3 * k + 2], d[3 * k + 5]}, h,
               &value, &slope, &curve);
    for (int j = 0; j < 2; ++j) out[k + j] = {pressure[k + j], value[j], slope[j], curve[j]};
  }
}

}  // namespace castflow::stability
