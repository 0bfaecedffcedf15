// The quantities that run over the scans of a file: acceleration (from the descent
// rate), specific volume anomaly with the geopotential anomaly, and the average sound
// velocity. Reset at the start of each file; everything is a running sum, so nothing
// needs more than the scan at hand.
#pragma once

#include "engines/ExtraVarsCore/derived_variable.h"
#include "engines/ExtraVarsCore/scan_quantities.h"

namespace castflow::derive {

// Acceleration: the change of the descent rate per second between scans. An interval of
// 0 gives 0 rather than a division by zero.
class Acceleration {
 public:
  void Reset() { previous_ = 0.0; }
  double Next(double descentRate, double interval);

 private:
  double previous_ = 0.0;
};

// The geopotential anomaly (J/kg): the trapezoidal sum of the specific volume anomaly
// over pressure times 1e-4. Only pressure below the deepest reached adds to it, so a
// cast that rises and sinks again does not count the same layer twice.
// The specific volume anomaly of water at (S, T, P); bad when any of them is.
double SpecificVolumeAnomalyOf(double s, double t, double p);

class Geopotential {
 public:
  void Reset();
  // Takes the scan's pressure (decibars) and specific volume anomaly.
  void Next(double p, double sva);
  double Value() const { return value_; }

 private:
  bool first_ = true;
  double value_ = 0.0;
  double last_increment_ = 0.0;
  double deepest_p_ = 0.0;
  double deepest_sva_ = 0.0;
};

// The average sound velocity from the surface (calc id 2): depth over the sum of the
// travel times of the depth steps of at least 0.5 m, counting the scans that pass the
// minimum pressure and salinity.
class AverageSoundVelocity {
 public:
  void Reset();
  // Updates the average with a written scan; `v` is the average's own variable.
  void Next(const DerivedVariable& v, const ScanQuantities& q);
  double Value() const { return average_; }

 private:
  bool started_ = false;
  double average_ = 0.0;
  double time_sum_ = 0.0;
  double distance_ = 0.0;
  double last_depth_ = 0.0;
};

}  // namespace castflow::derive
