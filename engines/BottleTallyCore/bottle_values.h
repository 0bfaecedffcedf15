// The values of one bottle the equations take, and the derived variables computed from
// them: salinity, density, potential temperature, sound velocity, oxygen and the rest.
#pragma once

#include <vector>

#include "framework/variables/variable_functions.h"
#include "platform/equation/oxygen.h"

namespace castflow::bottletally {

// The bottle's averages in the equations' units (decibars, deg C IPTS-68, S/m); the bad
// value where the bottle had no good value.
struct BottleInputs {
  double P = 0.0;    // pressure
  double T = 0.0;    // primary temperature, else secondary
  double S = 0.0;    // salinity from C, T and P, else the salinity column's average
  double T2 = 0.0;   // secondary temperature (0 without one)
  double C2 = 0.0;   // secondary conductivity (0 without one)
  bool has_secondary_temperature = false;
  bool has_secondary_conductivity = false;
  int instrument_type = 0;
};

// One oxygen signal over the bottle's first scans: the sensor values per scan (current
// or voltage), the oxygen temperature per scan (current sensor only) and the interval.
struct OxygenSeries {
  const double* signal = nullptr;
  const double* temperature = nullptr;  // null for the voltage sensor
  int count = 0;
  double interval = 0.0;
};

// The value of derived variable v (calc id, ordinal, unit id) for the bottle. oxygen is
// the series of v's oxygen signal (calc ids 51 and 55), coeff the sensor's set.
double DerivedValue(const VARIABLE& v, const BottleInputs& in, const OxygenSeries* oxygen, const OXY_COEFF* coeff);

// Least-squares slope of the signal against the scan times k * interval, over the scans
// whose signals are good; 0 when it is not defined (fewer than two such scans, no time
// step).
double OxygenSlope(const OxygenSeries& series);

// The oxygen variable (calc id 51: current sensor, 55: membrane voltage sensor) in unit
// id `unit`: the mean over the scans whose signals are good (bad when there is none).
double OxygenValue(int calcId, int unit, const BottleInputs& in, const OxygenSeries& series, const OXY_COEFF& coeff);

}  // namespace castflow::bottletally
