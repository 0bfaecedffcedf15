/*
 * Decides which variables a configuration can feed by turning each calc id into a short list of
 * sensor needs or a test on the instrument data. ConvertibleVariables walks the variable table and
 * passes each row through CanConvert, which refuses the ids in NeverConverted and then picks a
 * rule by calc id. Most sensor rules go through HasAll to HasCfgSensor, which translates the
 * calculator's numbering into a SensorKind and looks it up in the CCTD. Nothing is kept between
 * calls, so the answer depends only on the configuration passed in.
 */
#include "modules/RawDecode/convertible_variables.h"

#include <initializer_list>
#include <set>
#include <tuple>

#include "framework/variables/variable_table.h"
#include "platform/quantity/calc.h"
#include "platform/rigsetup/ctd.h"
#include "platform/rigsetup/sensor_kinds.h"

namespace castflow::rawdecode_module {

namespace {

// Calculator sensor numbering (type, k) as the converter reads channels; kOrdinal stands
// for the variable's own ordinal.
constexpr int kOrdinal = -1;

// One sensor requirement in calculator numbering. A k of kOrdinal is a placeholder that HasAll
// replaces before the lookup, so it must not reach HasCfgSensor.
struct Need {
  int type;
  int k;
};

// A pair that does not translate is tried again with k 0, but only for types whose k carries no
// distinction; otherwise a missing second sensor would be taken for the first. A negative index
// from FindSensor means the sensor is absent.
bool HasCfgSensor(const CCTD& ctd, int type, int k) {
  SensorKind kind;
  int ordinal = 0;
  if (!SensorKindFromCfgType(type, k, &kind, &ordinal)) {
    // Types whose k does not tell sensors apart match any sensor of the type.
    if (CfgTypeDistinguishesK(type) || !SensorKindFromCfgType(type, 0, &kind, &ordinal)) return false;
  }
  return ctd.FindSensor(kind, ordinal) >= 0;
}

// The ordinal matters only to needs marked kOrdinal; fixed k values ignore it. For example, {{93,
// kOrdinal}, {94, kOrdinal}} with ordinal 1 asks for (93, 1) and (94, 1), and one missing sensor
// refuses the variable.
bool HasAll(const CCTD& ctd, int ordinal, std::initializer_list<Need> needs) {
  for (const Need& need : needs)
    if (!HasCfgSensor(ctd, need.type, need.k == kOrdinal ? ordinal : need.k)) return false;
  return true;
}

// The second temperature and conductivity pair (ordinal 1 of the seawater variables).
bool HasSecondary(const CCTD& ctd) { return HasAll(ctd, 0, {{0, 1}, {1, 1}}); }

// Calc ids the converter never writes: the flag column is its own, the others belong to
// other modules (buoyancy, bin counts, user variables, derived-only quantities).
bool NeverConverted(int calcId) {
  // None of these ids has a case in CanConvert, so without this list the default branch would
  // accept them for ordinal 0.
  for (int id : {10, 20, 38, 73, 80, 86, 88, 99, 114}) {
    if (id == calcId) return true;
  }
  return false;
}

}  // namespace

// The rules differ in what the ordinal does: it may select k, select the type, be compared with a
// channel count, or play no part. Check which applies before copying a neighbouring case.
bool CanConvert(const CCTD& ctd, int calcId, int ordinal) {
  if (NeverConverted(calcId)) return false;
  const SCTD_Data& d = ctd.Data();
  const int type = ctd.GetInstrumentType();
  switch (calcId) {
    case 1: return HasAll(ctd, ordinal, {{12, kOrdinal}});
    case 3: case 5: return HasAll(ctd, ordinal, {{5, kOrdinal}});
    case 4: case 6: return HasAll(ctd, 0, {{77, 1}});
    case 7: return HasAll(ctd, 0, {{61, 0}});
    // Instrument type 2502 needs no sensor entry here, but then only ordinal 0 exists.
    case 12: return type == 2502 ? ordinal == 0 : HasAll(ctd, ordinal, {{1, kOrdinal}});
    // The second pair is needed whatever the ordinal, unlike the ids below that ask for it only
    // when the ordinal is not 0.
    case 13: case 16: case 71: case 82: return HasSecondary(ctd);
    case 14: return HasAll(ctd, ordinal, {{7, kOrdinal}});
    case 21: return HasAll(ctd, 0, {{69, 0}});
    case 22: case 23: return HasAll(ctd, 0, {{69, 0}, {7, 0}});
    case 24: return HasAll(ctd, 0, {{6, ordinal == 1 ? 6 : 2}});
    case 25: return HasAll(ctd, 0, {{84, 0}});
    case 26: return HasAll(ctd, 0, {{60, 0}});
    case 27: return HasAll(ctd, 0, {{60, 1}});
    case 28: return HasAll(ctd, 0, {{60, 3}});
    case 47: return HasAll(ctd, 0, {{60, 2}});
    case 29: return HasAll(ctd, ordinal, {{85, kOrdinal}});
    case 30: return HasAll(ctd, 0, {{6, 0}});
    case 31: return HasAll(ctd, 0, {{6, 4}, {6, 3}});
    case 32: return HasAll(ctd, 0, {{6, 5}});
    case 33: case 34: return HasAll(ctd, 0, {{77, 0}});
    // Either numbering will do: ordinal 0 accepts (77, 2) or (77, 0), and ordinal 1 accepts (77,
    // 3) or (77, 1).
    case 35: return HasAll(ctd, 0, {{77, ordinal == 1 ? 3 : 2}}) || HasAll(ctd, ordinal, {{77, kOrdinal}});
    // Ordinals count from 0, so five frequency channels allow ordinals 0 to 4.
    case 36: return ordinal < d.frequencyChannels;
    case 39: case 40: case 43: return d.nmeaPosition != 0 || type == 2502;
    case 45: return HasAll(ctd, ordinal, {{9, kOrdinal}});
    case 46: return HasAll(ctd, ordinal, {{43, kOrdinal}});
    case 48: return HasAll(ctd, 0, {{38, 0}, {38, 1}});
    case 49: return HasAll(ctd, ordinal, {{82, kOrdinal}});
    case 50: return HasAll(ctd, ordinal, {{74, kOrdinal}});
    // The ordinal selects the sensor type here, not k: 1 looks for type 56, anything else for type
    // 3.
    case 51: case 52: case 56: return HasAll(ctd, 0, {{ordinal == 1 ? 56 : 3, 0}});
    case 53: return HasAll(ctd, 0, {{61, 2}, {61, 1}});
    case 55: case 57: return HasAll(ctd, 0, {{ordinal == 1 ? 87 : 86, 0}});
    case 58: return HasAll(ctd, ordinal, {{10, kOrdinal}});
    case 59: return HasAll(ctd, ordinal, {{7, kOrdinal}});
    case 60: return HasAll(ctd, ordinal, {{4, kOrdinal}});
    case 66: return HasAll(ctd, ordinal, {{81, kOrdinal}});
    case 15: case 62: case 63: case 74: return ordinal == 0 || HasSecondary(ctd);
    case 70: return ordinal == 0 || HasSecondary(ctd);
    case 68: return d.pressureSensorType == kPressureQuartzCompensated;
    case 75: case 76: return HasAll(ctd, 0, {{61, 3}});
    case 77: return d.surfacePar != 0 || type == 140;
    case 81: case 97: case 116: return ordinal == 0 || HasAll(ctd, 0, {{0, 1}});
    case 85: case 98: return d.scanTime != 0;
    // The ordinal is added to the type, so ordinal 0 asks for type 57 and ordinal 1 for type 58.
    case 87: return HasAll(ctd, 0, {{57 + ordinal, 0}});
    case 89: return ordinal < d.voltageChannels;
    case 90: return HasAll(ctd, ordinal, {{44, kOrdinal}});
    case 91: return HasAll(ctd, ordinal, {{93, kOrdinal}});
    case 92: return HasAll(ctd, ordinal, {{93, kOrdinal}, {94, kOrdinal}});
    case 93: return HasAll(ctd, 0, {{96, 0}});
    case 94: return HasAll(ctd, ordinal, {{94, kOrdinal}});
    case 96: return type == 140 || type == 2502;
    case 100: return HasAll(ctd, 0, {{100, 0}});
    case 101: return HasAll(ctd, 0, {{99, 0}});
    case 102: case 103: {
      SensorKind kind = SensorKind::GtdDissolvedOxygen;
      return ctd.FindSensor(kind, 0) >= 0;
    }
    case 104: case 105: {
      SensorKind kind = SensorKind::GtdNitrogen;
      return ctd.FindSensor(kind, 0) >= 0;
    }
    case 106: return HasAll(ctd, 0, {{97, 0}, {98, 0}});
    case 107: return HasAll(ctd, 0, {{98, 0}});
    case 109: case 110: return HasAll(ctd, 0, {{104, 0}});
    case 111: case 112: return HasAll(ctd, 0, {{103, 0}, {104, 0}});
    case 113: return HasAll(ctd, 0, {{115, 0}});
    case 115: case 117: return type == 2502;
    case 118: return HasAll(ctd, ordinal, {{118, kOrdinal}});
    case 119: return d.nmeaDepth != 0;
    case 65: return d.pressureSensorType == kPressureQuartz || d.pressureSensorType == kPressureQuartzCompensated;
    case 67: return d.pressureSensorType == kPressureStrainGauge;
    // An id without a case lands here and is accepted for ordinal 0, so a new id that needs a
    // sensor must get its own case.
    default:
      // Scan counts, times, pressure, depth and the seawater quantities of the primary
      // sensors need nothing more than every scan carries.
      return ordinal == 0;
  }
}

std::vector<OfferedVariable> ConvertibleVariables(const CCTD& ctd) {
  std::vector<OfferedVariable> offered;
  std::set<std::tuple<int, int, int>> seen;
  auto offer = [&](int calcId, int ordinal, int unitId) {
    // A repeated triple is dropped before a calc object is made for it, so the first occurrence
    // fixes the place in the list.
    if (!seen.insert({calcId, ordinal, unitId}).second) return;
    std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
    // Ordinal and unit have to be set before FullName is read, because the text shown depends on
    // them.
    calc->SetOrdinal(ordinal);
    calc->SetUnitID(unitId);
    offered.push_back({calcId, ordinal, unitId, calc->FullName()});
  };
  for (int i = 0; i < castflow::kVariableTableRows; ++i) {
    const VARIABLE_TABLE_ROW& row = VARIABLE_TABLE[i];
    if (!CanConvert(ctd, row.calcId, row.ordinal)) continue;
    // Units of -2 mark a row that stands for two units: it becomes two offers, metric first, or
    // one if both units are equal.
    if (row.units == -2) {
      offer(row.calcId, row.ordinal, row.metricUnits);
      offer(row.calcId, row.ordinal, row.englishUnits);
    } else {
      offer(row.calcId, row.ordinal, row.units);
    }
  }
  return offered;
}

}  // namespace castflow::rawdecode_module
