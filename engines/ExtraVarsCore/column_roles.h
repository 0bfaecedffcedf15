// Which input columns of a .cnv file the derived variables read: conductivity,
// temperature, salinity, density, pressure, pump status and the oxygen sensor signals.
#pragma once

#include "framework/variables/variable_functions.h"

namespace castflow::derive {

struct ColumnRoles {
  int c0 = -1, c1 = -1;  // conductivity, primary / secondary (last match)
  int t0 = -1, t1 = -1;  // temperature (last match)
  int s0 = -1, s1 = -1;  // salinity (first match)
  int d0 = -1, d1 = -1;  // density (first match)
  int p = -1;            // pressure (last match)
  int pump = -1;         // pump status (last match)
  int oxCurrent[2] = {-1, -1};
  int oxTemperature[2] = {-1, -1};
  int oxVoltage[2] = {-1, -1};

  // The conductivity and temperature the equations take: primary, else secondary.
  int C() const { return c0 >= 0 ? c0 : c1; }
  int T() const { return t0 >= 0 ? t0 : t1; }
};

// Gives input column `column`, described by `v`, the roles its calc id and ordinal
// stand for. Called for every input column in order, the flag column included.
void AssignColumnRole(ColumnRoles& roles, int column, const VARIABLE& v);

}  // namespace castflow::derive
