// The input columns the buoyancy engine reads, and one scan's salinity, temperature and
// pressure from them.
#pragma once

#include <string>
#include <vector>

#include "framework/variables/variable_functions.h"

namespace castflow::stability {

struct BuoyancyColumns {
  int pressure = -1;
  int temperature = -1;
  int salinity = -1;      // a salinity column, or -1 when salinity comes from conductivity
  int conductivity = -1;  // used when there is no salinity column
  int flag = -1;
  std::vector<VARIABLE> variables;
  // The unit ids of the pressure, temperature and conductivity columns (-1: none), so
  // that a scan's values are converted without a look into `variables`.
  int pressureUnits = -1, temperatureUnits = -1, conductivityUnits = -1;

  // Salinity (PSS-78), temperature (IPTS-68 deg C) and pressure (decibars) of a scan;
  // false when one of them is not finite or is the bad value, or the flag is bad.
  bool ScanValues(const double* values, double* s_out, double* t_out, double* p_out) const;
  // "<pressure>, <temperature>, <salinity or conductivity>" (short names).
  std::string Names() const;
};

// Chooses the columns: pressure as every pressure-driven engine does; temperature of the
// primary sensor when it has a temperature column, else of the secondary; salinity of
// that sensor, else salinity from its conductivity, else the other sensor's salinity,
// then its conductivity. An empty text when all were found, else the error text.
std::string ChooseBuoyancyColumns(const std::vector<VARIABLE>& variables, BuoyancyColumns* columns);

}  // namespace castflow::stability
