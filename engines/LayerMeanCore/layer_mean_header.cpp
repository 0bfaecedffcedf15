// The header of the bin averaged file: the input header with new nquan, nvalues, name,
// span and interval lines and the layermean lines of this run.
#include <cstring>
#include <ctime>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/date_text.h"
#include "engines/CnvFile/engine_header_check.h"
#include "engines/CnvFile/row_count_check.h"
#include "engines/CnvFile/header_path_line.h"
#include "framework/cnv/reserved_lines.h"
#include "engines/LayerMeanCore/layer_mean_run.h"
#include "framework/cnv/header_numbers.h"

namespace castflow::layermean {

namespace {

// The engine reserves its nvalues line as 40 blanks.
constexpr std::size_t kNvaluesPlaceholder = 40;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsPressureCalc(int id) { return id == 64 || id == 65 || id == 67 || id == 95; }

bool IsEntry(const std::string& line, const char* key) {
  std::string_view value;
  return HeaderEntryValue(line, key, &value);
}

VARIABLE NbinColumn() {
  VARIABLE nbin{};
  std::strcpy(nbin.name, "nbin");
  nbin.calcId = 73;
  nbin.units = -1;
  return nbin;
}

}  // namespace

const char* GetBinUnitName(const Run& run) {
  switch (run.bin_type) {
    case BIN_TYPE_PRESSURE:
    case BIN_TYPE_PRESSURE_NO_INTERPOLATION:
      return run.pressure_column >= 0 && run.columns[run.pressure_column].units == 3 ? "decibars" : "psi";
    case BIN_TYPE_DEPTH:
    case BIN_TYPE_DEPTH_NO_INTERPOLATION: {
      int units = run.depth_column >= 0 ? run.columns[run.depth_column].units : -1;
      return units == 30 || units == 31 ? "meters" : "feet";
    }
    case BIN_TYPE_SCAN_NUMBER:
      return "scans";
    case BIN_TYPE_TIME_SECONDS:
      return "seconds";
    case BIN_TYPE_TIME_HOURS:
      return "hours";
    default:
      return "unknown";
  }
}

bool WriteLayerMeanHeader(Run& run) {
  CnvOutput& out = *run.out;
  const std::string& input = run.data->InputPath;

  // The header as every engine reads and checks it.
  CnvHeader header;
  std::string reader_error;
  ReadCnvHeader(run.in, &header, &reader_error);
  const std::string problem = CheckEngineHeader(&header, reader_error, HeaderEnd::kRightAfterFileType);
  if (!problem.empty()) {
    ReportError(problem, input);
    return false;
  }
  if (!CheckLastRow(run.in, header.nquan, header.binary, *run.data)) return false;
  run.nquan = header.nquan;
  run.header_nvalues = header.nvalues;
  run.english = header.english;
  run.binary = header.binary;
  run.columns = header.variables;
  for (int i = 0; i < run.nquan; ++i) {
    const VARIABLE& v = run.columns[i];
    if (run.pressure_column < 0 && IsPressureCalc(v.calcId)) run.pressure_column = i;
    if (run.depth_column < 0 && v.calcId == 17) run.depth_column = i;
    if (run.flag_column < 0 && v.calcId == kFlagCalcId) run.flag_column = i;
  }

  // The interval must be in seconds.
  std::string interval_line;
  for (const std::string& line : header.lines)
    if (interval_line.empty() && IsEntry(line, "interval")) interval_line = line;
  if (interval_line.empty()) {
    ReportError("Error, # interval line missing in header of ", input);
    return false;
  }
  run.interval_unit = header.interval_unit;
  if (run.interval_unit != "seconds") {
    ReportError("Error, sample interval must be seconds.  Interval is ", run.interval_unit);
    return false;
  }
  run.has_interval = header.has_interval;
  run.interval = header.interval;

  // Output columns: the input columns, with nbin before the flag when asked for.
  const int out_count = run.nquan + (run.include_nbin ? 1 : 0);
  run.out_columns.clear();
  for (int i = 0; i < run.nquan; ++i) {
    if (i == run.flag_column && run.include_nbin) run.out_columns.push_back(NbinColumn());
    run.out_columns.push_back(run.columns[i]);
  }
  // Without a flag column the run fails after the header pass; nbin still has a place.
  if (run.flag_column < 0 && run.include_nbin) run.out_columns.push_back(NbinColumn());

  // The input header, with this run's column lines, placeholders and layermean lines.
  // An entry the run rewrites is written once, at its first line (the one readers take);
  // a repeated line of it is dropped, so no placeholder is left unpatched.
  bool names_written = false, nvalues_written = false, interval_written = false;
  run.span_positions.clear();
  for (const std::string& line : header.lines) {
    if (IsEntry(line, "nquan")) {
      out.WriteLine("# nquan = " + std::to_string(out_count));
    } else if (IsEntry(line, "nvalues")) {
      if (nvalues_written) continue;
      nvalues_written = true;
      run.nvalues_position = out.ReserveLine(kNvaluesPlaceholder);
    } else if (StartsWith(line, "# name ")) {
      if (names_written) continue;
      names_written = true;
      int index = 0;
      for (int i = 0; i < run.nquan; ++i) {
        if (i == run.flag_column) {
          if (run.include_nbin) out.WriteLine("# name " + std::to_string(index++) + " = nbin: number of scans per bin");
          out.WriteLine("# name " + std::to_string(index++) + " = flag: flag");
        } else {
          // Copied as it stands, numbered by its place in the output.
          out.WriteLine("# name " + std::to_string(index++) + " = " + header.name_texts[i]);
        }
      }
      // The input's spans are dropped; one placeholder per output column.
      for (int i = 0; i < out_count; ++i) run.span_positions.push_back(ReserveSpanLine(out));
    } else if (StartsWith(line, "# span ")) {
      continue;
    } else if (IsEntry(line, "interval")) {
      if (interval_written) continue;
      interval_written = true;
      run.interval_position = ReserveIntervalLine(out);
    } else if (IsEntry(line, "file_type")) {
      out.WriteLine(EngineDateLine("layermean"));
      out.WriteLine(PathHeaderLine("# layermean_in = ", {input}));
      out.WriteLine(std::string("# layermean_bintype = ") + GetBinUnitName(run));
      out.WriteLine("# layermean_binsize = " + FormatG(run.bin_size));
      out.WriteLine(std::string("# layermean_excl_bad_scans = ") + (run.exclude_bad ? "yes" : "no"));
      out.WriteLine("# layermean_skipover = " + std::to_string(run.scans_to_skip));
      out.WriteLine(std::string("# layermean_surface_bin = ") + (run.include_surface ? "yes" : "no") +
                    ", min = " + FormatFixed(run.surface_min, 3) + ", max = " + FormatFixed(run.surface_max, 3) +
                    ", value = " + FormatFixed(run.surface_value, 3));
      out.WriteLine(line);
    } else {
      out.WriteLine(line);
    }
  }
  out.WriteLine("*END*");
  return true;
}

bool PatchLayerMeanHeader(Run& run) {
  CnvOutput& out = *run.out;
  bool ok = out.PatchLine(run.nvalues_position, "# nvalues = " + std::to_string(run.rows), kNvaluesPlaceholder);
  for (std::size_t i = 0; i < run.span_positions.size() && i < run.out_columns.size(); ++i) {
    ok = PatchSpanLine(out, run.span_positions[i], static_cast<int>(i), run.out_columns[i].calcId,
                       run.out_columns[i].units, run.out_min[i], run.out_max[i]) && ok;
  }
  return PatchIntervalLine(out, run.interval_position, GetBinUnitName(run), run.bin_size) && ok;
}

}  // namespace castflow::layermean
