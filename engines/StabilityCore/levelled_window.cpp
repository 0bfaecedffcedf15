#include "engines/StabilityCore/levelled_window.h"

#include <cmath>

#include "platform/equation/seawater.h"

namespace castflow::stability {

double LevelledVolume(double salinity, double temperature, double pressure, double reference) {
  const double theta = reference == pressure ? temperature : PoTemp(salinity, temperature, pressure, reference);
  return 1.0 / castflow::InSituDensity(salinity, theta, reference);
}

LevelledScan LevelScan(double salinity, double temperature, double pressure, double h) {
  const double below = LevelledVolume(salinity, temperature, pressure, pressure - h);
  const double here = LevelledVolume(salinity, temperature, pressure, pressure);
  const double above = LevelledVolume(salinity, temperature, pressure, pressure + h);
  return {pressure, here, (above - below) / (2.0 * h), (above - 2.0 * here + below) / (2.0 * h * h)};
}

}  // namespace castflow::stability
