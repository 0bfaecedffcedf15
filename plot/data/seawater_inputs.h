// The derived columns of TS plots: the scan's pressure, temperature and conductivity in
// the units of the seawater equations, and the salinity and sigma-theta computed from them.
#pragma once

namespace castflow {

// Pressure in decibars (unit 48, psi, is converted).
double PressureInDecibars(double value, int unitId);
// Temperature in deg C IPTS-68 (units 6 ITS-90, 8 deg F IPTS-68, 9 deg F ITS-90 converted).
double TemperatureIpts68(double value, int unitId);
// Conductivity in S/m (units 41 mS/cm and 62 uS/cm converted).
double ConductivitySiemens(double value, int unitId);

struct DerivedPoint {
  double salinity;    // PSS-78
  double sigmaTheta;  // EOS-80 density anomaly of the potential temperature at pressure 0
};
// Inputs already in decibars, deg C IPTS-68 and S/m.
DerivedPoint ComputeDerivedPoint(double pressure, double temperature, double conductivity);

}  // namespace castflow
