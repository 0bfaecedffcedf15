/*
 * Turns a calc object into the plain record the formulas read, and works out salt-water depth from
 * it. The calc id decides which parameters are copied, and fields of other kinds keep their
 * defaults. The depth uses a surface gravity kept in mutable fields, so even these const calls
 * write to the object.
 */
#include "engines/ExtraVarsCore/derived_variable.h"

#include "platform/equation/seawater.h"

namespace castflow::derive {

DerivedVariable DerivedVariableOf(const CCalc& calc) {
  DerivedVariable v;
  v.calcId = calc.GetCalcID();
  v.ordinal = calc.GetOrdinal();
  v.unitId = calc.GetUnitID();
  switch (v.calcId) {
    case 0: case 18: case 51: case 55: v.window = calc.GetParameter(0); break;
    case 2:
      v.minPressure = calc.GetParameter(0);
      v.minSalinity = calc.GetParameter(1);
      v.latitude = calc.GetParameter(4);
      break;
    case 17: v.latitude = calc.GetParameter(0); break;
    case 63:
      v.a0 = calc.GetParameter(0);
      v.a1 = calc.GetParameter(1);
      v.densityChoice = calc.GetParameter(2) != 0.0 ? 1 : 0;
      break;
    default: break;
  }
  return v;
}

double DerivedVariable::SurfaceGravityAtLatitude() const {
  // The kept latitude starts as NaN, which equals nothing, so the first call computes the gravity.
  if (!(latitude == gravity_latitude_)) {
    surface_gravity_ = SurfaceGravity(latitude);
    gravity_latitude_ = latitude;
  }
  return surface_gravity_;
}

double DerivedVariable::SaltWaterDepthAt(double pressure) const {
  return SaltWaterDepth(pressure, SurfaceGravityAtLatitude());
}

}  // namespace castflow::derive
