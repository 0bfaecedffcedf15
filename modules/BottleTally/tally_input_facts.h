// What the first input file of the bottle summary holds, and which derived variables a
// bottle of such a file can be given.
#pragma once

#include "platform/quantity/calc_array.h"

class CCTD;

namespace castflow::bottletally_module {

struct TallyInputFacts {
  bool temperature[2] = {false, false};   // primary / secondary
  bool conductivity[2] = {false, false};
  bool salinity = false;                  // a salinity column (calc id 70) of ordinal 0 or 1
  // By ordinal; cleared again where the configuration lacks the sensor.
  bool oxygenCurrent[2] = {false, false};
  bool oxygenTemperature[2] = {false, false};
  bool oxygenVoltage[2] = {false, false};
};

// The facts of an input's variables.
TallyInputFacts FactsOfVariables(const CCalcArray& variables);

// Clears the oxygen facts whose sensor the configuration lacks (oxygen current 36 and
// oxygen temperature 39 as a pair, TDW 143 oxygen 38); true when any was cleared.
bool ClearOxygenFactsWithoutSensors(TallyInputFacts& facts, const CCTD& ctd);

// Whether a bottle of such an input can be given this derived variable.
bool CanTally(const CCalc& calc, const TallyInputFacts& facts);

// Whether the configuration has the sensors an oxygen variable (51, 55) of its ordinal
// needs; true for every other variable.
bool HasOxygenSensors(const CCalc& calc, const CCTD& ctd);

}  // namespace castflow::bottletally_module
