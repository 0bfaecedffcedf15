// DoLayerMean: settings, files, cast selection and the scan loop of one bin averaging run.
#include "engines/LayerMeanCore/layer_mean.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "framework/cnv/reserved_lines.h"
#include "engines/CnvFile/row_count_check.h"
#include "engines/LayerMeanCore/layer_mean_run.h"
#include "framework/cnv/header_numbers.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::layermean {

namespace {

// Bins further than this from the grid's start are taken for a damaged value: they would
// make the run emit bins practically without end.
constexpr double kMaxBinsFromStart = 1e8;
// A step of the bin variable across more empty bins than this is taken for a damaged value
// too: interpolating types write a row for each bin passed (a 1 dbar grid through the
// deepest ocean has 11,000 bins).
constexpr double kMaxEmptyBinsInAStep = 100000.0;

// Reads "layermean:center" followed by a number (blanks allowed before it).
bool ReadCenterOption(const std::string& options, double* center) {
  const std::string token = "layermean:center";
  std::size_t at = options.find(token);
  if (at == std::string::npos) return false;
  const char* p = options.data() + at + token.size();
  const char* end = options.data() + options.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  auto [ptr, ec] = std::from_chars(p, end, *center);
  return ec == std::errc() && ptr != p && std::isfinite(*center);
}

bool UsesBinColumn(int bin_type) {
  return bin_type == BIN_TYPE_PRESSURE || bin_type == BIN_TYPE_PRESSURE_NO_INTERPOLATION ||
         bin_type == BIN_TYPE_DEPTH || bin_type == BIN_TYPE_DEPTH_NO_INTERPOLATION;
}

bool UsesDepth(int bin_type) { return bin_type == BIN_TYPE_DEPTH || bin_type == BIN_TYPE_DEPTH_NO_INTERPOLATION; }

int BinColumn(const Run& run) { return UsesDepth(run.bin_type) ? run.depth_column : run.pressure_column; }

bool StopRequested(const Run& run) { return run.data->stop != nullptr && run.data->stop->load() != 0; }

void ReportDamagedScan(const Run& run, long long scan) {
  ReportError("Error, damaged data row at scan " + std::to_string(scan) + " in ", run.data->InputPath);
}

// Reads the value of two columns of the next scan (the pre-scan needs no more).
// 1 read, 0 end of data, -1 damaged.
int ReadTwoValues(Run& run, int a, int b, double* va, double* vb) {
  if (run.binary) {
    std::size_t available = 0;
    const char* record = run.in.ReadBytes(static_cast<std::size_t>(run.nquan) * kBinaryValueBytes, &available);
    if (record == nullptr) return available == 0 ? 0 : -1;
    *va = DecodeBinaryValue(record + 4 * a, run.columns[a].calcId);
    *vb = DecodeBinaryValue(record + 4 * b, run.columns[b].calcId);
    return 1;
  }
  // The commonest row, 11 characters a value and CR LF without a line feed inside, is
  // the line ReadLine would give: taken without looking for its end.
  const int columns[] = {a, b};
  if (!ReadFixedWidthColumns(run.in, run.nquan, columns, 2, run.values.data(), run.reader)) {
    std::string_view row;
    LineStatus status = run.in.ReadLine(row, kMaxRowLength);
    if (status == LineStatus::kEnd) return 0;
    if (status == LineStatus::kTooLong) return -1;
    if (!run.reader.ReadColumns(row, run.nquan, columns, 2, run.values.data())) {
      // A blank row (which never reads) ends the data when it is the last.
      const bool blank = row.find_first_not_of(" \t\r\x1a") == std::string_view::npos;
      return blank && run.in.Tell() >= run.in.Length() ? 0 : -1;
    }
  }
  *va = run.values[static_cast<std::size_t>(a)];
  *vb = run.values[static_cast<std::size_t>(b)];
  return 1;
}

// Skips `count` scans from the current position.
void SkipScans(Run& run, long count) {
  if (count <= 0) return;
  if (run.binary) {
    std::int64_t target = run.in.Tell() + static_cast<std::int64_t>(count) * run.nquan * kBinaryValueBytes;
    run.in.Seek(target < run.in.Length() ? target : run.in.Length());
    return;
  }
  // Rows are found by their line ends, so rows of another width are skipped whole too.
  std::string_view row;
  for (long i = 0; i < count; ++i) {
    LineStatus status = run.in.ReadLine(row, kMaxRowLength);
    if (status == LineStatus::kEnd || status == LineStatus::kTooLong) break;
  }
}

enum class TurnResult { kFound, kNone, kStopped, kDamaged };

// Finds the deepest usable scan from the current position: its index (from 0) and the
// file position after it. The first of equal values wins.
TurnResult FindCastTurn(Run& run, int column, long long* deepest_index, std::int64_t* position_after) {
  double deepest = -100000.0;
  *deepest_index = -1;
  long long index = 0;
  for (;; ++index) {
    double value = 0.0, flag = 0.0;
    int r = ReadTwoValues(run, column, run.flag_column, &value, &flag);
    if (r == 0) {
      // From the first row (an upcast skips none) or from behind the scans skipped.
      if (!CheckRowCount(run.header_nvalues, run.scans_to_skip + index, *run.data))
        return TurnResult::kDamaged;
      break;
    }
    if (r < 0) {
      ReportDamagedScan(run, run.scans_to_skip + index + 1);
      return TurnResult::kDamaged;
    }
    bool usable = !run.exclude_bad || !IsBadValue(flag);
    if (usable && !IsBadValue(value) && value > deepest) {
      deepest = value;
      *deepest_index = index;
      *position_after = run.in.Tell();
    }
    if ((index + 1) % 500 == 0) SendProgress(run);
    if (StopRequested(run)) return TurnResult::kStopped;
  }
  return *deepest_index >= 0 ? TurnResult::kFound : TurnResult::kNone;
}

bool InBin(const Run& run, double v) { return !run.surface_phase && run.lower < v && v <= run.upper; }

bool InSurfaceRange(const Run& run, double v) { return v > run.surface_min && v <= run.surface_max; }

void AddSurfaceScan(Run& run, double* values) {
  values[run.flag_column] = 0.0;
  AccumulateBinScan(run, values);
}

// One scan of the pressure and depth types. False after reporting a damaged bin value.
bool BinScanByValue(Run& run, double* values) {
  double v = values[BinColumn(run)];
  bool usable = (!run.exclude_bad || !IsBadValue(values[run.flag_column])) && !IsBadValue(v);
  if (!usable) return true;
  if (!std::isfinite(v) || std::fabs(v - run.grid_base) / run.bin_size > kMaxBinsFromStart) {
    ReportError("Error, bin variable value out of range at scan " + std::to_string(run.scan_counter) + " in ",
                run.data->InputPath);
    return false;
  }
  bool down = !run.going_up;
  const double previous = run.last_bin_value;
  run.last_bin_value = v;

  if (run.surface_on) {
    if (InSurfaceRange(run, v)) {
      AddSurfaceScan(run, values);
    } else if (down && v > run.first_lower) {
      if (run.bin_scans > 0) EmitBin(run);  // the surface bin row
      run.surface_on = false;
      NextBinEdges(run, v, true, down);
      run.edges_aligned = true;
      if (InBin(run, v)) AccumulateBinScan(run, values);
    }
    return true;
  }
  if (!run.edges_aligned) {
    // The first usable scan sets the edges, unless it lies in the first bin already.
    if (!InBin(run, v)) NextBinEdges(run, v, true, down);
    run.edges_aligned = true;
    if (InBin(run, v)) AccumulateBinScan(run, values);
    return true;
  }
  if (InBin(run, v)) {
    AccumulateBinScan(run, values);
    return true;
  }
  // Beyond the bin in the direction of travel: each bin passed is emitted. Bins without
  // scans give no row unless interpolating, so those are passed in one step.
  if ((down ? v - run.upper : run.lower - v) / run.bin_size > kMaxEmptyBinsInAStep) {
    ReportError("Error, bin variable jumps from " + FormatG(previous) + " to " + FormatG(v) + " at scan " +
                    std::to_string(run.scan_counter) + " in ",
                run.data->InputPath);
    return false;
  }
  while (down ? v > run.upper : v <= run.lower) {
    EmitBin(run);
    if (IsInterpolating(run.bin_type))
      NextBinEdges(run, v, false, down);
    else
      NextBinEdges(run, v, true, down);
    if (InBin(run, v)) {
      AccumulateBinScan(run, values);
      break;
    }
    if (run.surface_phase && run.surface_on && InSurfaceRange(run, v)) {
      AddSurfaceScan(run, values);
      break;
    }
  }
  // Behind the bin (a pressure reversal): dropped.
  return true;
}

int Fail(Run& run) {
  run.target.Discard();
  run.in.Close();
  return 0;
}

int RunLayerMean(Run& run) {
  SLayerMeanData* data = run.data;

  // Settings.
  run.bin_type = data->BinType;
  run.bin_size = data->BinSize;
  run.include_nbin = data->IncludeNumberScans != 0;
  run.exclude_bad = data->ExcludeMarkedBad != 0;
  run.scans_to_skip = data->ScansToSkip > 0 ? data->ScansToSkip : 0;
  run.cast = data->CastToProcess.value;
  if (run.cast < 0 || run.cast > 2) run.cast = data->CastToProcess.initialValue;
  if (run.cast == CAST_UP) run.scans_to_skip = 0;
  run.include_surface = data->IncludeSurfaceBin != 0;
  run.surface_min = data->SurfaceBinMinVal;
  run.surface_max = data->SurfaceBinMaxVal;
  run.surface_value = data->SurfaceBinVal;

  if (!SLayerMeanSettings::kBinTypeRange.Accepts(run.bin_type)) {
    ReportError("Error, unknown bin type " + std::to_string(run.bin_type), "");
    return 0;
  }
  if (!SLayerMeanSettings::kBinSizeRange.Accepts(run.bin_size)) {
    ReportError("Error, bin size must be a number greater than 0.  Bin size is ", FormatG(run.bin_size));
    return 0;
  }
  if (run.include_surface &&
      !(std::isfinite(run.surface_min) && std::isfinite(run.surface_max) && std::isfinite(run.surface_value))) {
    ReportError("Error, surface bin values must be numbers", "");
    return 0;
  }

  // First bin and surface limits.
  run.centered = UsesBinColumn(run.bin_type) && ReadCenterOption(data->ExtraOptions, &run.center);
  run.lower = run.centered ? run.center - run.bin_size / 2.0 : run.bin_size / 2.0;
  run.upper = run.lower + run.bin_size;
  run.first_lower = run.lower;
  run.grid_base = run.upper;
  run.bin_index = 0;
  if (run.surface_value < 0.0) run.surface_value = 0.0;
  if (run.surface_min < 0.0) run.surface_min = 0.0;
  if (run.surface_max > run.first_lower) run.surface_max = run.first_lower;

  // Files.
  if (!run.in.Open(data->InputPath)) {
    ReportError("Error, can't open ", data->InputPath);
    return 0;
  }
  if (!run.target.Open(data->InputPath, data->OutputPath, OutputKind::kSameAsInput, data->CommitWatch))
    return Fail(run);
  run.out = &run.target.file();

  if (!WriteLayerMeanHeader(run)) return Fail(run);
  if (run.flag_column < 0) {
    ReportError("Error, flag column is not included in the input file", "");
    return Fail(run);
  }
  bool needs_turn = UsesBinColumn(run.bin_type) || run.cast != CAST_UP_AND_DOWN;
  if (needs_turn && BinColumn(run) < 0) {
    ReportError(UsesDepth(run.bin_type) ? "Error, depth column is not included in the input file"
                                        : "Error, pressure column is not included in the input file",
                "");
    return Fail(run);
  }
  if (run.bin_type == BIN_TYPE_SCAN_NUMBER) {
    run.bin_length = run.bin_size;
  } else if (run.bin_type == BIN_TYPE_TIME_SECONDS || run.bin_type == BIN_TYPE_TIME_HOURS) {
    if (!run.has_interval || !std::isfinite(run.interval) || run.interval <= 0.0) {
      ReportError("Error, sample interval must be greater than 0 in ", data->InputPath);
      return Fail(run);
    }
    run.bin_length = (run.bin_type == BIN_TYPE_TIME_HOURS ? run.bin_size * 3600.0 : run.bin_size) / run.interval;
  }

  const std::size_t out_count = run.out_columns.size();
  run.out_min.assign(out_count, kSpanStartMinimum);
  run.out_max.assign(out_count, kSpanStartMaximum);
  run.sums.assign(run.nquan, 0.0);
  run.counts.assign(run.nquan, 0);
  run.values.assign(run.nquan, 0.0);
  run.row.reserve(out_count);

  // Cast selection and the start of the data.
  run.surface_on = run.include_surface && run.cast != CAST_UP;
  run.scan_counter = run.scans_to_skip;
  run.last_report_scan = run.scan_counter;
  if (run.cast == CAST_UP) {
    run.going_up = true;
    // A grid far below any cast, on the same bin edges as the downcast.
    // Bounded before it becomes a bin number: a tiny bin size puts the start out of reach
    // of every value in range, which the first scan's range check reports.
    double n = std::min(std::floor(20000.0 / run.bin_size), kMaxBinsFromStart + 2.0);
    run.grid_base = 1.5 * run.bin_size;
    run.bin_index = static_cast<std::int64_t>(n) - 2;
    run.upper = n * run.bin_size - run.bin_size / 2.0;
    run.lower = run.upper - run.bin_size;
    long long deepest = -1;
    std::int64_t after = run.in.Length();
    TurnResult turn = FindCastTurn(run, BinColumn(run), &deepest, &after);
    if (turn == TurnResult::kStopped || turn == TurnResult::kDamaged) return Fail(run);
    // Without a usable scan there is no upcast to average.
    run.in.Seek(turn == TurnResult::kFound ? after : run.in.Length());
    run.deepest_number = deepest;
  } else {
    SkipScans(run, run.scans_to_skip);
    std::int64_t first_scan = run.in.Tell();
    if (UsesBinColumn(run.bin_type) || run.cast == CAST_DOWN) {
      long long deepest = -1;
      std::int64_t after = 0;
      TurnResult turn = FindCastTurn(run, BinColumn(run), &deepest, &after);
      if (turn == TurnResult::kStopped || turn == TurnResult::kDamaged) return Fail(run);
      if (turn == TurnResult::kFound) run.deepest_number = deepest + run.scans_to_skip;
      run.in.Seek(first_scan);
    }
  }

  // The scan loop.
  bool stopped = false;
  double* values = run.values.data();
  for (;;) {
    int r = GetValues(values, run.columns.data(), run.nquan, run.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, run.in,
                      &run.reader);
    if (r == 0) {
      // Every row was read from the first on (an upcast starts behind its turn instead).
      if (run.cast != CAST_UP && !CheckRowCount(run.header_nvalues, run.scan_counter, *run.data))
        return Fail(run);
      break;
    }
    if (r < 0) {
      ReportDamagedScan(run, run.scan_counter + 1);
      return Fail(run);
    }
    bool stop_now = StopRequested(run);
    if (!run.exclude_bad) values[run.flag_column] = 0.0;
    ++run.scan_counter;
    bool turned = run.cast != CAST_UP && run.deepest_number >= 0 && run.scan_counter >= run.deepest_number + 2;
    // A downcast ends at the first scan after the deepest; that scan is not binned.
    if (run.cast == CAST_DOWN && turned) break;
    bool flag_bad = IsBadValue(values[run.flag_column]);

    switch (run.bin_type) {
      case BIN_TYPE_SCAN_NUMBER:
        if (flag_bad) break;
        if (run.scan_count >= run.bin_length) {
          EmitBin(run);
          run.scan_count = 0.0;
        }
        AccumulateBinScan(run, values);
        run.scan_count += 1.0;
        break;
      case BIN_TYPE_TIME_SECONDS:
      case BIN_TYPE_TIME_HOURS:
        if (run.scan_count >= run.bin_length) {
          EmitBin(run);
          run.scan_count = 0.0;
        }
        if (!flag_bad) AccumulateBinScan(run, values);
        run.scan_count += 1.0;
        break;
      default:
        if (turned) run.going_up = true;
        if (!BinScanByValue(run, values)) return Fail(run);
        break;
    }
    if (stop_now) {
      stopped = true;
      break;
    }
  }
  if (run.bin_scans > 0) EmitBin(run);

  // End of run.
  bool patched = PatchLayerMeanHeader(run);
  run.in.Close();
  if (stopped && run.target.IsInput()) {
    // The input stays as it was.
    run.target.Discard();
    return 1;
  }
  if (!patched || !run.target.Commit()) {
    ReportError("Error, can't write ", data->OutputPath);
    run.target.Discard();
    return 0;
  }
  return 1;
}

}  // namespace

void ReportError(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

}  // namespace castflow::layermean

int DoLayerMean(SLayerMeanData* data) {
  if (data == nullptr) return 0;
  AssignMsgWnd(data->page);
  SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
  castflow::layermean::Run run;
  run.data = data;
  return castflow::layermean::RunLayerMean(run);
}
