#include "engines/StabilityCore/levelled_window.h"

#include <cmath>

#include "platform/equation/seawater.h"

namespace castflow::stability {

namespace {

// LevelledVolume with the lapse rate at the scan's own pressure given.
double VolumeAt(double salinity, double temperature, double pressure, double reference, double lapseRate) {
  const double theta =
      reference == pressure ? temperature : PoTempFrom(salinity, temperature, pressure, reference, lapseRate);
  return 1.0 / castflow::InSituDensity(salinity, theta, reference);
}

}  // namespace

double LevelledVolume(double salinity, double temperature, double pressure, double reference) {
  return VolumeAt(salinity, temperature, pressure, reference, AdiabaticLapseRate(salinity, temperature, pressure));
}

LevelledScan LevelScan(double salinity, double temperature, double pressure, double h) {
  // Both integrations from the scan's pressure start with the same lapse rate.
  const double lapseRate = AdiabaticLapseRate(salinity, temperature, pressure);
  static const LevelledDensitiesForm levelledDensities = LevelledDensitiesFunction();
  double densities[3];
  levelledDensities(salinity, temperature, pressure, pressure - h, pressure + h, lapseRate, densities);
  const double below = 1.0 / densities[0];
  const double here = 1.0 / densities[1];
  const double above = 1.0 / densities[2];
  return {pressure, here, (above - below) / (2.0 * h), (above - 2.0 * here + below) / (2.0 * h * h)};
}

}  // namespace castflow::stability
