/*
 * Looks up the temperature, conductivity and oxygen signals among a first input's variables and
 * strikes the oxygen signals whose sensor the configuration lacks. HasOxygenSensors applies the
 * same sensor rule to derived variables, and CheckDerivedConfig uses it to prune a list and, when
 * the user refuses, to put the list back.
 */
#include "framework/pages/derived_input_facts.h"

#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include "platform/msgbox/message_box.h"
#include "platform/rigsetup/ctd.h"

namespace {

// CCTD sensor type ids of the oxygen sensors.
constexpr int kOxygenCurrentSensor = 36;
constexpr int kOxygenTemperatureSensor = 39;
constexpr int kOxygenVoltageSensor = 38;

}  // namespace

void ReadDerivedInputFacts(const CCalcArray& variables, const CCTD& ctd, const std::string& fileName,
                           SDerivedInputFacts* facts) {
  SDerivedInputFacts& f = *facts;
  bool cleared = false;
  f.t0 = FindTempCalc(variables, 0) != nullptr;
  f.t1 = FindTempCalc(variables, 1) != nullptr;
  f.c0 = FindCalc(variables, 12, 0) != nullptr;
  f.c1 = FindCalc(variables, 12, 1) != nullptr;
  for (int o = 0; o < 2; ++o) {
    f.oxCurrent[o] = FindCalc(variables, 52, o) != nullptr;
    f.oxTemperature[o] = FindCalc(variables, 56, o) != nullptr;
    f.oxVoltage[o] = FindCalc(variables, 57, o) != nullptr;
    // Current and temperature count as a pair, so one missing sensor clears both: without
    // temperature sensor 1, oxCurrent[1] goes too. An input holding just one of the two is left
    // alone and raises no box, since variable 51 needs both anyway.
    if (f.oxCurrent[o] && f.oxTemperature[o] &&
        (ctd.FindSensor(kOxygenCurrentSensor, o) < 0 || ctd.FindSensor(kOxygenTemperatureSensor, o) < 0)) {
      f.oxCurrent[o] = f.oxTemperature[o] = FALSE;
      cleared = true;
    }
    if (f.oxVoltage[o] && ctd.FindSensor(kOxygenVoltageSensor, o) < 0) {
      f.oxVoltage[o] = FALSE;
      cleared = true;
    }
  }
  if (!cleared) return;
  const std::string text = fileName +
                           " contains data from which oxygen could be derived,\nbut a required oxygen sensor is missing "
                           "from the instrument configuration\nfile. Other variables may still be derived.";
  MessageBox(nullptr, text.c_str(), "Check Instrument Configuration", MB_OK | MB_ICONWARNING);
}

bool HasOxygenSensors(const CCalc& calc, const CCTD& ctd) {
  // An ordinal other than 1 is looked up as 0.
  const int o = calc.GetOrdinal() == 1 ? 1 : 0;
  if (calc.GetCalcID() == 51)
    return ctd.FindSensor(kOxygenCurrentSensor, o) >= 0 && ctd.FindSensor(kOxygenTemperatureSensor, o) >= 0;
  if (calc.GetCalcID() == 55) return ctd.FindSensor(kOxygenVoltageSensor, o) >= 0;
  return true;
}

int CheckDerivedConfig(CFilePropPage& page, CCalcArray& array, const CCTD& ctd, const std::string& conName, int reason,
                       BOOL automatic) {
  // Taken before the removal: the names are read from this copy, and a No swaps it back in.
  CCalcArray kept(array);
  std::string names;
  for (int i = 0; i < kept.GetSize(); ++i)
    if (!HasOxygenSensors(*kept.GetAt(i), ctd)) names += (names.empty() ? "" : ",\n") + kept.GetAt(i)->FullName();
  if (names.empty()) return 1;
  // Backwards, so that a removal does not shift the entries still to be visited.
  for (int i = array.GetSize() - 1; i >= 0; --i)
    if (!HasOxygenSensors(*array.GetAt(i), ctd)) array.RemoveAt(i);
  const std::string list = "The following variables are included in the data setup, but cannot\nbe derived using the " +
                           conName + " configuration file:\n\n" + names;
  // This 0 leaves the list shortened, while the 0 at the end goes with the restored list; only
  // `reason` tells a caller which one it got.
  if (reason == 1) {
    if (!automatic) page.PageMessageBox(list, "Data Setup Has Become Inconsistent", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  if (AskRemoveInconsistentVariables(page, list)) return 1;
  array.Swap(kept);
  return 0;
}

#endif  // CASTFLOW_INSTRUMENT_CONFIG
