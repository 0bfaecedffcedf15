#include "modules/BottleTally/tally_input_facts.h"

#include "platform/rigsetup/ctd.h"

namespace castflow::bottletally_module {

namespace {

// CCTD sensor type ids of the oxygen sensors.
constexpr int kOxygenCurrentSensor = 36;
constexpr int kOxygenTemperatureSensor = 39;
constexpr int kOxygenVoltageSensor = 38;

int OrdinalOf(const CCalc& calc) { return calc.GetOrdinal() == 1 ? 1 : 0; }

}  // namespace

TallyInputFacts FactsOfVariables(const CCalcArray& variables) {
  TallyInputFacts f;
  for (int o = 0; o < 2; ++o) {
    f.temperature[o] = FindTempCalc(variables, o) != nullptr;
    f.conductivity[o] = FindCalc(variables, 12, o) != nullptr;
    f.oxygenCurrent[o] = FindCalc(variables, 52, o) != nullptr;
    f.oxygenTemperature[o] = FindCalc(variables, 56, o) != nullptr;
    f.oxygenVoltage[o] = FindCalc(variables, 57, o) != nullptr;
  }
  f.salinity = FindCalc(variables, 70, 0) != nullptr || FindCalc(variables, 70, 1) != nullptr;
  return f;
}

bool ClearOxygenFactsWithoutSensors(TallyInputFacts& f, const CCTD& ctd) {
  bool cleared = false;
  for (int o = 0; o < 2; ++o) {
    if (f.oxygenCurrent[o] && f.oxygenTemperature[o] &&
        (ctd.FindSensor(kOxygenCurrentSensor, o) < 0 || ctd.FindSensor(kOxygenTemperatureSensor, o) < 0)) {
      f.oxygenCurrent[o] = f.oxygenTemperature[o] = false;
      cleared = true;
    }
    if (f.oxygenVoltage[o] && ctd.FindSensor(kOxygenVoltageSensor, o) < 0) {
      f.oxygenVoltage[o] = false;
      cleared = true;
    }
  }
  return cleared;
}

bool CanTally(const CCalc& calc, const TallyInputFacts& f) {
  const int o = OrdinalOf(calc);
  switch (calc.GetCalcID()) {
    case 15: return calc.GetOrdinal() == 0 || (f.temperature[1] && (f.conductivity[1] || f.salinity));
    case 51: return f.oxygenCurrent[o] && f.oxygenTemperature[o];
    case 55: return f.oxygenVoltage[o];
    case 62: return f.temperature[o];
    case 70: return f.temperature[o] && f.conductivity[o];
    default: return true;
  }
}

bool HasOxygenSensors(const CCalc& calc, const CCTD& ctd) {
  const int o = OrdinalOf(calc);
  if (calc.GetCalcID() == 51)
    return ctd.FindSensor(kOxygenCurrentSensor, o) >= 0 && ctd.FindSensor(kOxygenTemperatureSensor, o) >= 0;
  if (calc.GetCalcID() == 55) return ctd.FindSensor(kOxygenVoltageSensor, o) >= 0;
  return true;
}

}  // namespace castflow::bottletally_module
