// DoBottleTally: files, checks, the derived table and the scan loop of one bottle summary.
#include "engines/CnvFile/row_count_check.h"
#include "engines/BottleTallyCore/bottle_tally.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <cmath>
#include <memory>

#include "engines/BottleTallyCore/bottle_tally_run.h"
#include "framework/cnv/cnv_format.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/calendar/time_helpers.h"
#include "platform/toolbox/file_search.h"
#include "platform/window/engine_messages.h"

namespace castflow::bottletally {

namespace {

constexpr int kMaxOutputColumns = 60;
constexpr int kProgressEvery = 100;

bool StopRequested(const Run& run) { return run.data->stop != nullptr && run.data->stop->load() != 0; }

// Columns that are never averaged: bottles fired, bottle confirm, byte count, flag,
// modulo error count, modulo byte and pump status.
bool IsExcludedFromAverages(int calcId) {
  return calcId == 8 || calcId == 9 || calcId == 11 || calcId == 20 || calcId == 41 || calcId == 42 || calcId == 69;
}

// A value as the whole number a counter column stands for (0 for what is not a number).
long TruncatedCount(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (value <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(value);
}

void SendProgress(Run& run) {
  std::int64_t length = run.in.Length();
  int position = length > 0 ? static_cast<int>(static_cast<double>(run.in.Tell()) * 100.0 / static_cast<double>(length)) : 0;
  SendMessage(run.data->page, WM_PROGRESS_POS, static_cast<WPARAM>(position), 0);
}

// The input must give temperature, pressure, salinity (or what it is computed from) and
// the bottle count. Reports the first that is missing; false then.
bool CheckColumns(const Run& run) {
  const ColumnRoles& r = run.roles;
  if (r.temperature[0] < 0 && r.temperature[1] < 0) {
    ReportError("Error, temperature is not included in ", run.input_path);
    return false;
  }
  if (r.pressure < 0) {
    ReportError("Error, pressure is not included in ", run.input_path);
    return false;
  }
  if (r.conductivity[0] < 0 && r.conductivity[1] < 0 && r.Salinity() < 0) {
    ReportError("Error, cannot compute or find salinity in ", run.input_path);
    return false;
  }
  if (r.bottles_fired < 0) {
    ReportError("Error, bottles fired (nbf) is not included in ", run.input_path);
    return false;
  }
  return true;
}

// The averaged columns: element k of the averaged list stands for the k-th column that
// can be averaged; its flag chooses it.
void ChooseColumns(Run& run) {
  const SBottleTallyData& d = *run.data;
  run.chosen.clear();
  int k = 0;
  for (int c = 0; c < run.nquan; ++c) {
    if (IsExcludedFromAverages(run.columns[c].calcId)) continue;
    if (k < d.AverageCalcArray.GetSize() && k < static_cast<int>(d.SelectArray.size()) && d.SelectArray[k] != 0)
      run.chosen.push_back(c);
    ++k;
  }
}

void BuildDerivedTable(Run& run) {
  run.derived.clear();
  for (const auto& calc : run.data->DeriveCalcArray) {
    VARIABLE v{};
    v.calcId = calc->GetCalcID();
    v.ordinal = calc->GetOrdinal();
    v.units = calc->GetUnitID();
    GetVariableNameFromID(&v);
    run.derived.push_back(v);
  }
  for (OxygenBuffer& b : run.oxygen) b = OxygenBuffer();
  for (const VARIABLE& v : run.derived) {
    const int index = OxygenBufferIndex(v.calcId, v.ordinal);
    if (index < 0) continue;
    OxygenBuffer& b = run.oxygen[index];
    b.wanted = true;
    if (v.calcId == 51) {
      b.signal_column = run.roles.oxygen_current[v.ordinal];
      b.temperature_column = run.roles.oxygen_temperature[v.ordinal];
    } else {
      b.signal_column = run.roles.oxygen_voltage[v.ordinal];
    }
    b.signal.assign(kOxygenScans, 0.0);
    b.temperature.assign(kOxygenScans, 0.0);
  }
}

// The oxygen signals of this scan, at its place among the bottle's first scans (bad
// values are kept here and passed over when the oxygen is computed).
void KeepOxygenSignals(Run& run, const double* values) {
  if (run.bottle_scans >= kOxygenScans) return;
  const auto k = static_cast<std::size_t>(run.bottle_scans);
  for (OxygenBuffer& b : run.oxygen) {
    if (!b.wanted) continue;
    b.signal[k] = b.signal_column >= 0 ? values[b.signal_column] : 0.0;
    b.temperature[k] = b.temperature_column >= 0 ? values[b.temperature_column] : 0.0;
  }
}

// Ends a run that failed: the output is not written, an older file stays as it was.
int Fail(Run& run) {
  run.target.Discard();
  run.in.Close();
  return 0;
}

int RunBottleTally(Run& run) {
  SBottleTallyData* data = run.data;
  run.input_path = data->InputPath;
  run.output_path = data->OutputPath;
  run.con_path = data->InstrumentMatch ? CompanionPath(run.input_path, ".CON") : data->InstrumentPath;
  run.min_max = data->OutputMinMaxValues != 0;
  SecondsToTmPlus(0, &run.start_time);  // without a "# start_time" line: 1 January 1970

  if (!run.in.Open(run.input_path)) {
    ReportError("Error, can't open ", run.input_path);
    return 0;
  }
  if (!RdCon(&run.coeff, &run.cfg, run.con_path.c_str())) {
    ReportError("Error, can't open ", run.con_path);
    run.in.Close();
    return 0;
  }
  const std::optional<std::string> log = FindCompanionFile(run.input_path, ".BL");
  const std::optional<std::string> sn = FindCompanionFile(run.input_path, ".SN");
  std::vector<std::filesystem::path> companions = {run.con_path};
  for (const auto& found : {log, sn})
    if (found) companions.push_back(*found);
  if (!run.target.Open(run.input_path, run.output_path, OutputKind::kOtherThanInput, data->CommitWatch, companions)) {
    run.in.Close();
    return 0;
  }
  run.out = &run.target.file();
  if (log && run.log.Open(*log)) run.log_path = *log;

  if (!ReadBottleHeader(run)) return Fail(run);
  if (!CheckLastRow(run.in, run.nquan, false, *run.data)) return Fail(run);
  const bool columns_ok = CheckColumns(run);
  if (sn) run.serials.Read(*sn);
  ChooseColumns(run);
  BuildDerivedTable(run);
  if (static_cast<int>(run.derived.size() + run.chosen.size()) + 2 > kMaxOutputColumns) {
    ReportError("Error, to many output variables", "");
    return Fail(run);
  }
  if (!columns_ok) return Fail(run);

  run.stats.assign(static_cast<std::size_t>(run.nquan), ColumnStats());
  run.values.assign(static_cast<std::size_t>(run.nquan), 0.0);
  double* values = run.values.data();
  const int nbf = run.roles.bottles_fired;
  bool stopped = false;
  long long rows = 0;
  for (;;) {
    int r = GetValues(values, run.columns.data(), run.nquan, CNV_TEXT_ROWS, run.in, &run.reader);
    if (r == 0) {
      // (A file with no row at all is refused below as one without data.)
      if (rows > 0 && !CheckRowCount(run.header_nvalues, rows, *run.data)) return Fail(run);
      break;
    }
    if (r < 0) {
      ReportError("Error, damaged data row at scan " + std::to_string(rows + 1) + " in ", run.input_path);
      return Fail(run);
    }
    ++rows;
    // The first scan starts the first bottle, whatever its count.
    if (!run.started) {
      run.started = true;
      run.bottle_number = TruncatedCount(values[nbf]);
    } else if (values[nbf] != static_cast<double>(run.bottle_number)) {
      WriteBottle(run);
    }
    ColumnStats* const stats = run.stats.data();
    for (int c = 0; c < run.nquan; ++c) stats[c].Add(values[c]);
    run.last_scan_number = run.roles.scan >= 0 ? TruncatedCount(values[run.roles.scan]) : 1;
    KeepOxygenSignals(run, values);
    ++run.bottle_scans;
    run.bottle_number = TruncatedCount(values[nbf]);
    if (++run.scan_counter % kProgressEvery == 0) SendProgress(run);
    if (StopRequested(run)) {
      stopped = true;
      break;
    }
  }
  if (rows == 0) {
    ReportError("Error, no data in ", run.input_path);
    return Fail(run);
  }
  WriteBottle(run);

  run.in.Close();
  if (stopped && run.target.IsInput()) {
    // The input stays as it was.
    run.target.Discard();
    return 1;
  }
  if (!run.target.Commit()) {
    ReportError("Error, can't write ", run.output_path);
    return 0;
  }
  return 1;
}

}  // namespace

void ReportError(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

}  // namespace castflow::bottletally

int DoBottleTally(SBottleTallyData* data) {
  if (data == nullptr) return 0;
  AssignMsgWnd(data->page);
  SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
  // The run holds the whole instrument configuration: kept off the worker's stack.
  auto run = std::make_unique<castflow::bottletally::Run>();
  run->data = data;
  return castflow::bottletally::RunBottleTally(*run);
}
