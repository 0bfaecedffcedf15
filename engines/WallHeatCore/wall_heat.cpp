// DoWallHeat: per corrected sensor, every conductivity column of its ordinal gets the
// thermal mass error of the cell added, computed from the chosen temperature column.
#include "engines/WallHeatCore/wall_heat.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/WallHeatCore/wall_heat_filter.h"
#include "platform/equation/bad_value.h"
#include "platform/quantity/calc_ids.h"

namespace castflow::wallheat {

namespace {

// Temperature kinds in the order they are looked for (as FindTempCalc).
constexpr int kTemperatureCalcIds[] = {kNonContactTemperatureCalcId, kTemperatureCalcId,
                                       kAuxiliarySensorTemperatureCalcId, kAuxiliaryTemperatureCalcId};
// Indexed by conductivity sensor and, in the missing temperature message, by temperature sensor,
// which CheckSettings has held to 0 or 1 by then.
constexpr const char* kSensorWords[2] = {"primary", "secondary"};

// Conductivity per unit id in S/m: S/m, mS/cm, uS/cm.
double UnitsPerSiemensPerMetre(int unitId) {
  // The filter's error is in S/m, so 0.001 S/m is added as 0.01 to a column of unit 41 and as 10
  // to one of unit 62; other ids count as S/m.
  switch (unitId) {
    case 41:
      return 10.0;
    case 62:
      return 10000.0;
    default:
      return 1.0;
  }
}

bool IsFahrenheit(int unitId) { return unitId == 8 || unitId == 9; }

// Each corrected sensor owns its filter, whose state runs from scan to scan; conductivity_columns
// and units are parallel. The starting filter (a = 0, b = 1) only holds the place until
// RunWallHeat assigns the real one.
struct Sensor {
  int temperature_column = -1;
  bool fahrenheit = false;
  std::vector<int> conductivity_columns;
  std::vector<double> units;  // per conductivity column
  ThermalMassFilter filter{0.0, 0.0, 1.0};
};

// The record's values of sensor i, checked as the Data Setup page checks them.
bool CheckSettings(const SWallHeat_Data& data, int i) {
  const std::string sensor = kSensorWords[i];
  if (!data.kAnomalyRange.Accepts(data.Alpha[i])) {
    CnvPassThrough::ReportError("Error, " + sensor + " thermal anomaly amplitude must be 0 or more.  Alpha is ",
                                FormatG(data.Alpha[i]));
    return false;
  }
  // With tau at 0 or more and a positive interval, the filter's divisor, interval + 2 tau, stays
  // above zero.
  if (!data.kAnomalyRange.Accepts(data.Tau[i])) {
    CnvPassThrough::ReportError("Error, " + sensor + " thermal anomaly time constant must be 0 or more.  1/beta is ",
                                FormatG(data.Tau[i]));
    return false;
  }
  if (!data.kTempSensorRange.Accepts(data.TempSensor[i])) {
    CnvPassThrough::ReportError("Error, " + sensor + " conductivity has no temperature sensor " +
                                    std::to_string(data.TempSensor[i]),
                                "");
    return false;
  }
  return true;
}

// Finds the columns of sensor i. False after reporting a missing one.
bool FindSensorColumns(const CnvPassThrough& run, const SWallHeat_Data& data, int i, Sensor* sensor) {
  // The search goes on past the first match, so a conductivity held in two columns is corrected in
  // both, each with the factor of its own unit.
  for (int c = 0; c < run.InputColumns(); ++c) {
    const VARIABLE& v = run.Columns()[c];
    if (v.calcId == kConductivityCalcId && v.ordinal == i) {
      sensor->conductivity_columns.push_back(c);
      sensor->units.push_back(UnitsPerSiemensPerMetre(v.units));
    }
  }
  if (sensor->conductivity_columns.empty()) {
    CnvPassThrough::ReportError(std::string("Error, ") + kSensorWords[i] + " conductivity not found in ",
                                data.InputPath);
    return false;
  }
  const int which = data.TempSensor[i];
  // The order of the kinds decides: the first one present for this sensor number wins.
  for (int id : kTemperatureCalcIds) {
    sensor->temperature_column = run.FindColumn(id, which);
    if (sensor->temperature_column >= 0) break;
  }
  if (sensor->temperature_column < 0) {
    CnvPassThrough::ReportError(std::string("Error, ") + kSensorWords[which] + " temperature not found in ",
                                data.InputPath);
    return false;
  }
  sensor->fahrenheit = IsFahrenheit(run.Columns()[sensor->temperature_column].units);
  return true;
}

int RunWallHeat(SWallHeat_Data* data) {
  CnvPassThrough run(data, "wallheat");
  if (!run.Open()) return 0;
  double interval = 0.0;
  if (!run.SampleIntervalSeconds(&interval)) return run.Fail();
  std::vector<Sensor> sensors;
  std::vector<std::string> lines;
  for (int i = 0; i < 2; ++i) {
    const std::string key = std::string("# wallheat_") + kSensorWords[i] + " = ";
    // A sensor switched off is neither checked nor looked up, so its settings or missing columns
    // cannot fail the run.
    if (data->Correct[i] == 0) {
      lines.push_back(key + "no");
      continue;
    }
    Sensor sensor;
    if (!CheckSettings(*data, i) || !FindSensorColumns(run, *data, i, &sensor)) return run.Fail();
    // At the default settings with scans 0.5 s apart, a = 0.42 / 14.5 = 0.029 and b = -13.5 / 14.5
    // = -0.931.
    sensor.filter = ThermalMassFilter(data->Alpha[i], data->Tau[i], interval);
    for (int c : sensor.conductivity_columns) run.MarkChanged(c);
    lines.push_back(key + "alpha = " + FormatG(data->Alpha[i]) + ", 1/beta = " + FormatG(data->Tau[i]) +
                    ", temperature = " + run.Columns()[sensor.temperature_column].name);
    sensors.push_back(std::move(sensor));
  }
  // Both sensors are settled by now, so a refused setting or a missing column fails the run before
  // this header is written.
  if (!run.WriteHeader(lines)) return run.Fail();

  CnvScan scan;
  for (;;) {
    ScanRead r = run.ReadScan(scan);
    if (r == ScanRead::kFailed) return run.Fail();
    if (r != ScanRead::kScan) return run.Finish(r == ScanRead::kStopped);
    std::vector<double>& values = scan.values;
    for (Sensor& sensor : sensors) {
      double t = values[static_cast<std::size_t>(sensor.temperature_column)];
      // Judged before the conversion: a bad value of -9.990e-29 taken as Fahrenheit would become
      // -17.8 degrees C and pass for a reading.
      const bool bad = IsBadValue(t) || !std::isfinite(t);
      if (sensor.fahrenheit) t = (t - 32.0) * 5.0 / 9.0;
      // Called once per scan and sensor, outside the column loop, since each call moves the filter
      // on; a bad temperature still calls it, so that the recursion keeps pace with the scans.
      const double error = sensor.filter.Next(t, bad);
      for (std::size_t k = 0; k < sensor.conductivity_columns.size(); ++k) {
        double& c = values[static_cast<std::size_t>(sensor.conductivity_columns[k])];
        // A bad conductivity is left alone, as adding to it could turn the mark into a plausible
        // number.
        if (!IsBadValue(c)) c += sensor.units[k] * error;
      }
    }
    run.WriteRow(values.data(), &scan);
  }
}

}  // namespace

}  // namespace castflow::wallheat

int DoWallHeat(SWallHeat_Data* data) {
  // A null record gives 0 with nothing reported.
  if (data == nullptr) return 0;
  return castflow::wallheat::RunWallHeat(data);
}
