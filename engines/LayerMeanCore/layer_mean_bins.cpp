// Bins: collecting scans, moving the bin edges, and writing one row per bin, either the
// plain average or the average interpolated to the bin centre.
#include <cmath>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/column_spans.h"
#include "engines/LayerMeanCore/layer_mean_run.h"
#include "platform/window/engine_messages.h"

namespace castflow::layermean {

namespace {

double Average(const Run& run, int column) {
  return run.counts[column] > 0 ? run.sums[column] / static_cast<double>(run.counts[column]) : kBadFlag;
}

// The bin's averages; a flag average other than 0 marks the row bad.
void BinAverages(const Run& run, std::vector<double>& averages) {
  averages.resize(run.nquan);
  for (int c = 0; c < run.nquan; ++c) averages[c] = Average(run, c);
  if (run.flag_column >= 0 && averages[run.flag_column] != 0.0) averages[run.flag_column] = kBadFlag;
}

void ClearBin(Run& run) {
  std::fill(run.sums.begin(), run.sums.end(), 0.0);
  std::fill(run.counts.begin(), run.counts.end(), 0L);
  run.bin_scans = 0;
}

// Writes one row: the column values in input order with nbin before the flag column.
void WriteBinRow(Run& run, const std::vector<double>& values, long nbin) {
  run.row.clear();
  for (int c = 0; c < run.nquan; ++c) {
    if (run.include_nbin && c == run.flag_column) run.row.push_back(static_cast<double>(nbin));
    run.row.push_back(values[c]);
  }
  WidenSpans(run.row.data(), run.row.size(), run.out_min.data(), run.out_max.data());
  StoreValues(run.row.data(), run.out_columns.data(), static_cast<int>(run.row.size()),
              run.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, *run.out);
  ++run.rows;
}

void EmitBinAverage(Run& run) {
  if (run.bin_scans == 0) {
    ClearBin(run);
    return;
  }
  BinAverages(run, run.averages);
  WriteBinRow(run, run.averages, run.bin_scans);
  ClearBin(run);
  if (run.scan_counter - run.last_report_scan >= 500) {
    run.last_report_scan = run.scan_counter;
    SendProgress(run);
  }
}

// One output value interpolated between (p0, v0) and (p1, v1) at the bin centre; where
// anything is bad the bin keeps its own average.
double Interpolate(double p0, double v0, double p1, double v1, double own, double factor) {
  if (IsBadValue(p0) || IsBadValue(p1) || IsBadValue(v0) || IsBadValue(v1)) return own;
  return v0 + (v1 - v0) * factor;
}

void EmitBinInterpolated(Run& run) {
  int bin_column = run.bin_type == BIN_TYPE_DEPTH ? run.depth_column : run.pressure_column;
  std::vector<double>& current = run.averages;
  BinAverages(run, current);
  double p = current[bin_column];

  if (!run.have_previous) {
    // The first bin waits for the second, which gives its slope.
    run.held = current;
    run.held_lower = run.lower;
    run.held_upper = run.upper;
    run.held_surface = run.surface_on;
    run.held_scans = run.bin_scans;
    run.holding = true;
    run.previous = current;
    run.have_previous = true;
    ClearBin(run);
    return;
  }

  std::vector<double>& written = run.interpolated;
  written.resize(static_cast<std::size_t>(run.nquan));
  if (run.holding) {
    double center = run.held_surface ? run.surface_value : (run.held_lower + run.held_upper) / 2.0;
    double p0 = run.held[bin_column];
    double d = p - p0;
    if (d == 0.0) d = 1.0;
    double factor = (center - p0) / d;
    for (int c = 0; c < run.nquan; ++c)
      written[c] = Interpolate(p0, run.held[c], p, current[c], run.held[c], factor);
    written[bin_column] = center;
    WriteBinRow(run, written, run.held_scans);
    run.holding = false;
    run.last_report_center = center;
  }

  double center = (run.lower + run.upper) / 2.0;
  double p0 = run.previous[bin_column];
  double d = p - p0;
  if (d == 0.0) d = 1.0;
  double factor = (center - p0) / d;
  for (int c = 0; c < run.nquan; ++c)
    written[c] = Interpolate(p0, run.previous[c], p, current[c], current[c], factor);
  written[bin_column] = center;
  WriteBinRow(run, written, run.bin_scans);

  run.previous.swap(current);  // the bin's averages are worked out anew for the next
  ClearBin(run);
  if (std::fabs(center - run.last_report_center) >= 100.0) {
    run.last_report_center = center;
    SendProgress(run);
  }
}

}  // namespace

bool IsInterpolating(int bin_type) { return bin_type == BIN_TYPE_PRESSURE || bin_type == BIN_TYPE_DEPTH; }

void SendProgress(Run& run) {
  std::int64_t length = run.in.Length();
  int position = length > 0 ? static_cast<int>(static_cast<double>(run.in.Tell()) * 100.0 / static_cast<double>(length)) : 0;
  if (position == run.last_sent_position) return;
  run.last_sent_position = position;
  SendMessage(run.data->page, WM_PROGRESS_POS, static_cast<WPARAM>(position), 0);
}

void AccumulateBinScan(Run& run, const double* values) {
  double* const sums = run.sums.data();
  long* const counts = run.counts.data();
  for (int c = 0, n = run.nquan; c < n; ++c) {
    const double v = values[c];
    if (IsBadValue(v) || !std::isfinite(v)) continue;
    sums[c] += v;
    ++counts[c];
  }
  ++run.bin_scans;
}

void NextBinEdges(Run& run, double value, bool first, bool down) {
  auto upper_of = [&](std::int64_t k) { return run.grid_base + static_cast<double>(k) * run.bin_size; };
  if (first) {
    // The bin that holds the value: lower < value <= upper.
    std::int64_t k = static_cast<std::int64_t>(std::ceil((value - run.grid_base) / run.bin_size));
    while (upper_of(k) < value) ++k;
    while (upper_of(k - 1) >= value) --k;
    // Going down the edges only ever move deeper.
    if (!down || k > run.bin_index) run.bin_index = k;
  } else {
    run.bin_index += down ? 1 : -1;
  }
  run.upper = upper_of(run.bin_index);
  run.lower = run.upper - run.bin_size;
  // A bin reaching above the surface: no scan counts as inside one, and with a surface
  // bin the scans near the surface are collected again.
  run.surface_phase = run.lower < 0.0;
  if (run.surface_phase && run.include_surface) run.surface_on = true;
}

void EmitBin(Run& run) {
  if (IsInterpolating(run.bin_type))
    EmitBinInterpolated(run);
  else
    EmitBinAverage(run);
}

}  // namespace castflow::layermean
