#include "engines/StabilityCore/levelled_window.h"

#include <cmath>

#include "platform/equation/seawater.h"

namespace castflow::stability {

namespace {

// The parabola through the volumes at P - h, P and P + h, from the densities there.
LevelledScan ThroughThree(double pressure, double h, const double densities[3]) {
  const double below = 1.0 / densities[0];
  const double here = 1.0 / densities[1];
  const double above = 1.0 / densities[2];
  return {pressure, here, (above - below) / (2.0 * h), (above - 2.0 * here + below) / (2.0 * h * h)};
}

}  // namespace

double LevelledVolume(double salinity, double temperature, double pressure, double reference) {
  const double theta = reference == pressure ? temperature : PoTemp(salinity, temperature, pressure, reference);
  return 1.0 / castflow::InSituDensity(salinity, theta, reference);
}

LevelledScan LevelScan(double salinity, double temperature, double pressure, double h) {
  // Both integrations from the scan's pressure start with the same lapse rate.
  const double lapseRate = AdiabaticLapseRate(salinity, temperature, pressure);
  static const LevelledDensitiesForm levelledDensities = LevelledDensitiesFunction();
  double densities[3];
  levelledDensities(salinity, temperature, pressure, pressure - h, pressure + h, lapseRate, densities);
  return ThroughThree(pressure, h, densities);
}

void LevelScanPair(const double salinity[2], const double temperature[2], const double pressure[2], double h,
                   LevelledScan out[2]) {
  const double below[2] = {pressure[0] - h, pressure[1] - h};
  const double above[2] = {pressure[0] + h, pressure[1] + h};
  static const LevelledDensitiesTwoForm levelledDensities = LevelledDensitiesTwoFunction();
  double densities[6];
  levelledDensities(salinity, temperature, pressure, below, above, densities);
  out[0] = ThroughThree(pressure[0], h, densities);
  out[1] = ThroughThree(pressure[1], h, densities + 3);
}

}  // namespace castflow::stability
