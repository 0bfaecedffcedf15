/*
 * Picks the input columns that supply pressure, temperature and salinity, then turns each scan's
 * raw values into those three quantities. ChooseBuoyancyColumns must first return an empty text:
 * ScanValues and Names index with the stored columns unchecked. At most one of the salinity and
 * conductivity indexes is set, and that decides whether salinity is read or computed.
 */
#include "engines/StabilityCore/buoyancy_columns.h"

#include <cmath>

#include "engines/CnvFile/pressure_column.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "platform/quantity/calc_ids.h"

namespace castflow::stability {

namespace {

// In order of preference: an earlier id wins even when a later one's column comes first in the
// file.
constexpr int kTemperatureCalcIds[] = {kNonContactTemperatureCalcId, kTemperatureCalcId,
                                       kAuxiliarySensorTemperatureCalcId, kAuxiliaryTemperatureCalcId};

int Find(const std::vector<VARIABLE>& variables, int calcId, int ordinal) {
  for (std::size_t i = 0; i < variables.size(); ++i)
    if (variables[i].calcId == calcId && variables[i].ordinal == ordinal) return static_cast<int>(i);
  return -1;
}

int FindTemperature(const std::vector<VARIABLE>& variables, int sensor) {
  for (int id : kTemperatureCalcIds) {
    const int column = Find(variables, id, sensor);
    if (column >= 0) return column;
  }
  return -1;
}

bool Usable(double v) { return std::isfinite(v) && !IsBadValue(v); }

}  // namespace

std::string ChooseBuoyancyColumns(const std::vector<VARIABLE>& variables, BuoyancyColumns* c) {
  c->variables = variables;
  c->pressure = FindPressureColumn(variables);
  if (c->pressure < 0) return "Error, pressure column is not included in the input file";
  // The ordinal of the sensor that gave the temperature; salinity is looked for there first.
  int sensor = 0;
  c->temperature = FindTemperature(variables, 0);
  if (c->temperature < 0) {
    sensor = 1;
    c->temperature = FindTemperature(variables, 1);
  }
  if (c->temperature < 0) return "Error, temperature column is not included in the input file";
  c->salinity = Find(variables, kSalinityCalcId, sensor);
  c->conductivity = c->salinity < 0 ? Find(variables, kConductivityCalcId, sensor) : -1;
  if (c->salinity < 0 && c->conductivity < 0) {
    // 1 - sensor is the other sensor: with temperature from ordinal 1, ordinal 0 is tried here.
    c->salinity = Find(variables, kSalinityCalcId, 1 - sensor);
    if (c->salinity < 0) c->conductivity = Find(variables, kConductivityCalcId, 1 - sensor);
  }
  if (c->salinity < 0 && c->conductivity < 0)
    return "Error, salinity or conductivity column is not included in the input file";
  const auto unitsOf = [&](int column) { return column >= 0 ? variables[static_cast<std::size_t>(column)].units : -1; };
  c->pressureUnits = unitsOf(c->pressure);
  c->temperatureUnits = unitsOf(c->temperature);
  c->conductivityUnits = unitsOf(c->conductivity);
  c->flag = -1;
  // No early exit, so the last flag column counts if there are several.
  for (std::size_t i = 0; i < variables.size(); ++i)
    if (variables[i].calcId == kFlagCalcId) c->flag = static_cast<int>(i);
  return {};
}

bool BuoyancyColumns::ScanValues(const double* values, double* s_out, double* t_out, double* p_out) const {
  if (flag >= 0 && IsBadValue(values[flag])) return false;
  double p = values[pressure];
  double t = values[temperature];
  if (!Usable(p) || !Usable(t)) return false;
  // Pressure and temperature are converted before Salinity is called, since it takes both in
  // converted units.
  p = PressureInDecibars(p, pressureUnits);
  GetTempM(temperatureUnits, &t);
  double s;
  if (salinity >= 0) {
    s = values[salinity];
  } else {
    double c = values[conductivity];
    if (!Usable(c)) return false;
    GetCondSM(conductivityUnits, &c);
    s = Salinity(c, t, p);
  }
  // Tests a salinity read from its column and a computed one alike; the outputs are set only after
  // this, so a rejected scan leaves the caller's values untouched.
  if (!Usable(s)) return false;
  *s_out = s;
  *t_out = t;
  *p_out = p;
  return true;
}

std::string BuoyancyColumns::Names() const {
  const int third = salinity >= 0 ? salinity : conductivity;
  return std::string(variables[static_cast<std::size_t>(pressure)].name) + ", " +
         variables[static_cast<std::size_t>(temperature)].name + ", " + variables[static_cast<std::size_t>(third)].name;
}

}  // namespace castflow::stability
