/*
 * Decides by calc id and ordinal whether the first input file has what a derived variable needs;
 * ids without a case are accepted.
 */
#include "modules/BottleTally/tally_input_facts.h"

namespace castflow::bottletally_module {

bool CanTally(const CCalc& calc, const TallyInputFacts& facts) {
  const SDerivedInputFacts& f = facts.derived;
  // Ordinals other than 1 are treated as 0, which keeps the array index at 0 or 1.
  const int o = calc.GetOrdinal() == 1 ? 1 : 0;
  switch (calc.GetCalcID()) {
    case 15: return calc.GetOrdinal() == 0 || (f.t1 && (f.c1 || facts.salinity));
    case 51: return f.oxCurrent[o] && f.oxTemperature[o];
    case 55: return f.oxVoltage[o];
    case 62: return o == 0 ? f.t0 : f.t1;
    case 70: return o == 0 ? f.t0 && f.c0 : f.t1 && f.c1;
    default: return true;
  }
}

}  // namespace castflow::bottletally_module
