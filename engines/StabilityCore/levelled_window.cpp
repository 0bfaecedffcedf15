#include "engines/StabilityCore/levelled_window.h"

#include <cmath>

#include "platform/equation/seawater.h"
#include "platform/equation/seawater_fours.h"
#include "platform/toolbox/processor_features.h"

namespace castflow::stability {

namespace {

// The densities of four scans as two pairs, where the processor has no four-wide vectors.
void LevelledDensitiesFourAsPairs(const double salinity[4], const double temperature[4], const double pressure[4],
                                  const double below[4], const double above[4], double out[12]) {
  LevelledDensitiesTwo(salinity, temperature, pressure, below, above, out);
  LevelledDensitiesTwo(salinity + 2, temperature + 2, pressure + 2, below + 2, above + 2, out + 6);
}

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

void LevelScanFour(const double salinity[4], const double temperature[4], const double pressure[4], double h,
                   LevelledScan out[4]) {
  double below[4], above[4];
  for (int k = 0; k < 4; ++k) {
    below[k] = pressure[k] - h;
    above[k] = pressure[k] + h;
  }
  static const auto levelledDensities = HasAvx() ? LevelledDensitiesFourInFours : LevelledDensitiesFourAsPairs;
  double densities[12];
  levelledDensities(salinity, temperature, pressure, below, above, densities);
  for (int k = 0; k < 4; ++k) out[k] = ThroughThree(pressure[k], h, densities + 3 * k);
}

}  // namespace castflow::stability
