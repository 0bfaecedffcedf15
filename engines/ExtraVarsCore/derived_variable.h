// One derived variable as the formulas take it: what to compute (calc id, ordinal, unit
// id) and the parameters of its kind, read once from its calc object.
#pragma once

#include <limits>

#include "platform/quantity/calc.h"

namespace castflow::derive {

struct DerivedVariable {
  int calcId = 0;
  int ordinal = 0;
  int unitId = -1;
  double window = 0.0;        // 0, 18, 51, 55: seconds of the slope's window
  double latitude = 0.0;      // 2, 17
  double minPressure = 0.0;   // 2
  double minSalinity = 0.0;   // 2
  double a0 = 0.0, a1 = 0.0;  // 63
  int densityChoice = 0;      // 63: nonzero density, 0 salinity
  int slot = -1;              // 2: its own running average among the scan's averages
  int windowSlot = 0;         // 0, 18: its window among the scan's descent-rate windows;
                              // 51, 55: its slope among the scan's oxygen slopes

  // Salt-water depth (m) at `pressure` and the latitude: the sine of the latitude is taken
  // again only when the latitude changed since the last call.
  double SaltWaterDepthAt(double pressure) const;
  // The gravity at the surface at the latitude, which SaltWaterDepthAt takes.
  double SurfaceGravityAtLatitude() const;

 private:
  mutable double gravity_latitude_ = std::numeric_limits<double>::quiet_NaN();
  mutable double surface_gravity_ = 0.0;
};

// The variable of a calc object, with the parameters of its kind.
DerivedVariable DerivedVariableOf(const CCalc& calc);

}  // namespace castflow::derive
