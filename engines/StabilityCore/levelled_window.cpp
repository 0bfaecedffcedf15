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

void WindowSums::Restart(double pressure, double volume) {
  p0_ = pressure;
  v0_ = volume;
  count_ = 0;
  n_ = sx_ = sxx_ = sa_ = sb_ = sc_ = sxa_ = sxb_ = sxc_ = 0.0;
}

bool WindowSums::Slope(double* beta, double* mean) const {
  if (count_ < 2) return false;
  const double n = n_;
  const double m = sx_ / n;
  const double sxx = sxx_ - sx_ * m;
  // Pressures closer than this are one pressure (a .cnv value has at most 4 decimals).
  if (!(sxx > 1e-10 * n)) return false;
  const double sy = sa_ + m * sb_ + m * m * sc_;
  const double sxy = sxa_ + m * sxb_ + m * m * sxc_;
  *beta = (sxy - sx_ * sy / n) / sxx;
  *mean = v0_ + sy / n;
  return true;
}

}  // namespace castflow::stability
