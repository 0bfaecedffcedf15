// The state of one bin averaging run, shared by the parts of the engine. DoLayerMean
// sets every field up again at the start of each call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/output_target.h"
#include "engines/LayerMeanCore/layer_mean_data.h"
#include "framework/variables/variable_functions.h"

namespace castflow::layermean {

struct Run {
  // Settings, after the engine's own rules (upcast: no skip-over; clamped surface limits).
  SLayerMeanData* data = nullptr;
  int bin_type = 0;
  double bin_size = 1.0;
  bool include_nbin = false;
  bool exclude_bad = true;
  long scans_to_skip = 0;
  int cast = CAST_UP_AND_DOWN;
  bool include_surface = false;
  double surface_min = 0.0;
  double surface_max = 0.0;
  double surface_value = 0.0;
  bool centered = false;     // "layermean:center" with a number
  double center = 0.0;

  // Files.
  CnvInput in;
  RowValueReader reader;  // of the input's rows
  OutputTarget target;
  CnvOutput* out = nullptr;

  // Input columns and what the header said.
  int nquan = 0;
  long header_nvalues = -1;  // "# nvalues": the rows the file must hold
  std::vector<VARIABLE> columns;
  int pressure_column = -1;
  int depth_column = -1;
  int flag_column = -1;
  bool binary = false;
  bool english = false;
  std::string interval_unit;
  double interval = 0.0;
  bool has_interval = false;

  // Output columns: the input columns with nbin before the flag when asked for.
  std::vector<VARIABLE> out_columns;
  std::vector<double> out_min, out_max;

  // Placeholder positions.
  std::int64_t nvalues_position = 0;
  std::vector<std::int64_t> span_positions;
  std::int64_t interval_position = 0;

  // The current bin.
  std::vector<double> sums;
  std::vector<long> counts;
  long bin_scans = 0;
  double bin_length = 0.0;    // scans per bin, types 3 to 5
  double scan_count = 0.0;    // scans toward bin_length, types 3 to 5
  double grid_base = 0.0;     // upper edge of grid index 0
  std::int64_t bin_index = 0; // upper edge = grid_base + bin_index * bin_size
  double lower = 0.0;
  double upper = 0.0;
  double first_lower = 0.0;
  double last_bin_value = 0.0;  // of the last usable scan, pressure and depth types

  // Interpolating types: the bin before, and the held first bin.
  std::vector<double> previous;
  bool have_previous = false;
  bool holding = false;
  std::vector<double> held;
  double held_lower = 0.0, held_upper = 0.0;
  bool held_surface = false;
  long held_scans = 0;
  double last_report_center = 0.0;

  // Run progress.
  long long scan_counter = 0;
  long long last_report_scan = 0;
  int last_sent_position = -1;  // the page is told only of a changed position
  long rows = 0;
  bool going_up = false;
  long long deepest_number = -1;  // -1: no turn known
  bool surface_on = false;
  bool surface_phase = false;
  bool edges_aligned = false;

  std::vector<double> values;      // the current scan
  std::vector<double> row;         // the row being written
  std::vector<double> averages;    // the bin being emitted, and the row interpolated from it
  std::vector<double> interpolated;
};

// Header pass: copies and writes the header up to "*END*". False after reporting why.
bool WriteLayerMeanHeader(Run& run);
// "decibars", "psi", "meters", "feet", "scans", "seconds", "hours" or "unknown".
const char* GetBinUnitName(const Run& run);
// Writes the final row count, spans and interval into the placeholders.
bool PatchLayerMeanHeader(Run& run);

// Bins.
void AccumulateBinScan(Run& run, const double* values);
void NextBinEdges(Run& run, double value, bool first, bool down);
void EmitBin(Run& run);
bool IsInterpolating(int bin_type);
void SendProgress(Run& run);

// Error texts go to the page of the run.
void ReportError(const std::string& text, const std::string& name);

}  // namespace castflow::layermean
