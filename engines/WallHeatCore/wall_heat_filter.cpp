/*
 * Computes the thermal mass error scan by scan: the constructor fixes both coefficients for one
 * interval, and Next, called in scan order, carries the error forward.
 */
#include "engines/WallHeatCore/wall_heat_filter.h"

namespace castflow::wallheat {

double ConductivitySlope(double celsius) { return 0.1 * (1.0 + 0.006 * (celsius - 20.0)); }

ThermalMassFilter::ThermalMassFilter(double alpha, double tau, double interval)
    : a_(2.0 * alpha * tau / (interval + 2.0 * tau)), b_((interval - 2.0 * tau) / (interval + 2.0 * tau)) {}

double ThermalMassFilter::Next(double celsius, bool bad) {
  double step = 0.0;
  if (!bad) {
    // The first good temperature has nothing to differ from, so it only sets previous_.
    if (have_previous_) step = a_ * ConductivitySlope(celsius) * (celsius - previous_);
    previous_ = celsius;
    have_previous_ = true;
  }
  error_ = -b_ * error_ + step;
  return error_;
}

}  // namespace castflow::wallheat
