/*
 * Scales raw values by unit id and runs the seawater equations in order: salinity first, then the
 * potential temperature and density that need it. Other unit ids pass through unchanged.
 */
#include "plot/data/seawater_inputs.h"

#include "platform/equation/plot_seawater.h"

namespace castflow {

double PressureInDecibars(double value, int unitId) {
  return unitId == 48 ? value * 0.6894759086775369 : value;
}

double TemperatureIpts68(double value, int unitId) {
  switch (unitId) {
    case 6: return value * 1.00024;
    case 8: return (value - 32.0) * 0.5555555555555556;
    // Degrees F become degrees C before the scale factor applies: 50 gives 10, then 10.0024.
    case 9: return (value - 32.0) * 0.5555555555555556 * 1.00024;
    default: return value;
  }
}

double ConductivitySiemens(double value, int unitId) {
  switch (unitId) {
    case 41: return value * 0.1;
    case 62: return value * 0.0001;
    default: return value;
  }
}

DerivedPoint ComputeDerivedPoint(double pressure, double temperature, double conductivity) {
  DerivedPoint point;
  point.salinity = CalcPracticalSalinity(pressure, temperature, conductivity);
  const double theta = CalcPotentialTemp(point.salinity, temperature, pressure, 0.0);
  point.sigmaTheta = CalcSigma(0.0, theta, point.salinity);
  return point;
}

}  // namespace castflow
