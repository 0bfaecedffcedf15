/*
 * Sorts input columns into roles, one call per column; a column that matches nothing changes
 * nothing. Pressure and pump status match under any ordinal, the other roles only under 0 and 1.
 */
#include "engines/ExtraVarsCore/column_roles.h"

#include "engines/EngineSupport/engine_helpers.h"

namespace castflow::derive {

void AssignColumnRole(ColumnRoles& roles, int column, const VARIABLE& v) {
  if (v.calcId == 64 || v.calcId == 65 || v.calcId == 67 || v.calcId == 95) {
    roles.p = column;
    return;
  }
  if (v.calcId == 69) {
    roles.pump = column;
    return;
  }
  const int o = v.ordinal;
  if (o != 0 && o != 1) return;
  switch (v.calcId) {
    case 12: (o == 0 ? roles.c0 : roles.c1) = column; return;
    case 70: {
      int& s = o == 0 ? roles.s0 : roles.s1;
      // First match works only from the initial -1, so roles must be reset before another file's
      // columns are assigned.
      if (s < 0) s = column;
      return;
    }
    case 15: {
      int& d = o == 0 ? roles.d0 : roles.d1;
      if (d < 0) d = column;
      return;
    }
    case 52: roles.oxCurrent[o] = column; return;
    case 56: roles.oxTemperature[o] = column; return;
    case 57: roles.oxVoltage[o] = column; return;
    default: break;
  }
  if (TempCalc(v.calcId) != 0) (o == 0 ? roles.t0 : roles.t1) = column;
}

}  // namespace castflow::derive
