// The header of the bin averaged file: the input header with new nquan, nvalues, name,
// span and interval lines and the layermean lines of this run.
#include <cstring>
#include <ctime>

#include "engines/CnvFile/cnv_format.h"
#include "engines/CnvFile/cnv_header_lines.h"
#include "engines/CnvFile/cnv_row_helpers.h"
#include "engines/CnvFile/cnv_values.h"
#include "engines/CnvFile/date_text.h"
#include "engines/CnvFile/reserved_lines.h"
#include "engines/LayerMeanCore/layer_mean_run.h"
#include "engines/CnvFile/header_numbers.h"

namespace castflow::layermean {

namespace {

// The engine reserves its nvalues line as 40 blanks.
constexpr std::size_t kNvaluesPlaceholder = 40;
constexpr int kMaxColumns = 100000;  // far beyond any instrument; keeps a damaged count sane

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsPressureCalc(int id) { return id == 64 || id == 65 || id == 67 || id == 95; }

// The integer of a "# <key> = <n>" line; false when the line is not that entry.
bool EntryInteger(const std::string& line, const char* key, std::int64_t* value) {
  std::string_view text;
  return HeaderEntryValue(line, key, &text) && HeaderInteger(text, value);
}

// Reads one header line; reports a damaged line. 1 read, 0 end of file, -1 reported.
int ReadHeaderLine(Run& run, std::string& line) {
  int r = TDWfgets(line, run.in);
  if (r < 0) ReportError("Error, header line too long or not ended by CR LF in ", run.data->InputPath);
  return r;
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
  std::string line;

  // 1. Everything up to the nquan line is copied.
  for (;;) {
    int r = ReadHeaderLine(run, line);
    if (r < 0) return false;
    if (r == 0 || line.empty() || StartsWith(line, "*END*")) {
      ReportError("Error, # nquan line missing in header of", input);
      return false;
    }
    std::string_view value;
    if (HeaderEntryValue(line, "nquan", &value)) break;
    out.WriteLine(line);
  }
  std::int64_t nquan = 0;
  if (!EntryInteger(line, "nquan", &nquan) || nquan <= 0 || nquan > kMaxColumns) {
    ReportError("Error, # nquan line must give a number of columns greater than 0 in ", input);
    return false;
  }
  run.nquan = static_cast<int>(nquan);
  int out_count = run.nquan + (run.include_nbin ? 1 : 0);
  out.WriteLine("# nquan = " + std::to_string(out_count));

  // 2. nvalues: a placeholder now, the row count at the end.
  std::int64_t nvalues = 0;
  if (ReadHeaderLine(run, line) <= 0 || !EntryInteger(line, "nvalues", &nvalues)) {
    ReportError("Error, # nvalues line missing in header of ", input);
    return false;
  }
  if (nvalues <= 0) {
    ReportError("Error, no data in ", input);
    return false;
  }
  run.nvalues_position = out.ReserveLine(kNvaluesPlaceholder);

  // 3. units.
  std::string_view units;
  if (ReadHeaderLine(run, line) <= 0 || !HeaderEntryValue(line, "units", &units)) {
    ReportError("Error, # units line missing in header of ", input);
    return false;
  }
  run.english = HeaderUnitSystem(units) == 1;
  out.WriteLine(line);

  // 4. One name line per column; the flag column's line is rewritten.
  std::vector<std::string> name_lines;
  run.columns.clear();
  for (int i = 0; i < run.nquan; ++i) {
    int number = 0;
    std::string_view rest, short_name, long_name;
    if (ReadHeaderLine(run, line) <= 0 || !HeaderColumnEntry(line, "name", &number, &rest)) {
      ReportError("Error, # name line missing in header of ", input);
      return false;
    }
    SplitColumnName(rest, &short_name, &long_name);
    const std::string name(short_name);
    VARIABLE v{};
    v.calcId = -1;
    if (name.empty() || name.size() >= sizeof v.name) {
      ReportError("Error, unknown variable name " + name + " in ", input);
      return false;
    }
    std::memcpy(v.name, name.c_str(), name.size());
    if (!GetVariableIDFromName(&v, run.english ? 1 : 0)) {
      ReportError("Error, unknown variable name " + name + " in ", input);
      return false;
    }
    if (run.pressure_column < 0 && IsPressureCalc(v.calcId)) run.pressure_column = i;
    if (run.depth_column < 0 && v.calcId == 17) run.depth_column = i;
    if (run.flag_column < 0 && v.calcId == kFlagCalcId) run.flag_column = i;
    run.columns.push_back(v);
    name_lines.emplace_back(rest);
  }
  run.out_columns.clear();
  int index = 0;
  for (int i = 0; i < run.nquan; ++i) {
    if (i == run.flag_column) {
      if (run.include_nbin) {
        VARIABLE nbin{};
        std::strcpy(nbin.name, "nbin");
        nbin.calcId = 73;
        nbin.units = -1;
        run.out_columns.push_back(nbin);
        out.WriteLine("# name " + std::to_string(index++) + " = nbin: number of scans per bin");
      }
      out.WriteLine("# name " + std::to_string(index++) + " = flag: flag");
    } else {
      // Copied as it stands, numbered by its place in the output.
      out.WriteLine("# name " + std::to_string(index++) + " = " + name_lines[i]);
    }
    run.out_columns.push_back(run.columns[i]);
  }
  // Without a flag column the run fails after the header pass; nbin still has a place.
  if (run.flag_column < 0 && run.include_nbin) {
    VARIABLE nbin{};
    std::strcpy(nbin.name, "nbin");
    nbin.calcId = 73;
    nbin.units = -1;
    run.out_columns.push_back(nbin);
  }

  // 5. The input's spans are dropped; one placeholder per output column.
  for (;;) {
    if (ReadHeaderLine(run, line) <= 0) {
      ReportError("Error, # interval line missing in header of ", input);
      return false;
    }
    if (HeaderEntryKey(line) != "span") break;
  }
  run.span_positions.clear();
  for (int i = 0; i < out_count; ++i) run.span_positions.push_back(ReserveSpanLine(out));

  // 6. The interval must be in seconds.
  std::string_view interval;
  if (!HeaderEntryValue(line, "interval", &interval)) {
    ReportError("Error, # interval line missing in header of ", input);
    return false;
  }
  {
    std::string_view unit, number;
    SplitIntervalValue(interval, &unit, &number);
    run.interval_unit.assign(unit);
    if (run.interval_unit != "seconds") {
      ReportError("Error, sample interval must be seconds.  Interval is ", run.interval_unit);
      return false;
    }
    run.has_interval = !number.empty() && ParseValueText(number, &run.interval);
  }
  run.interval_position = ReserveIntervalLine(out);

  // 7. Copied up to the file type line.
  for (;;) {
    int r = ReadHeaderLine(run, line);
    if (r < 0) return false;
    if (r == 0 || StartsWith(line, "*END*")) {
      ReportError("Error, # file_type line missing in header of ", input);
      return false;
    }
    std::string_view file_type;
    if (HeaderEntryValue(line, "file_type", &file_type)) {
      run.binary = HeaderFileTypeIsBinary(file_type);
      break;
    }
    out.WriteLine(line);
  }
  std::string file_type_line = line;

  // 8. This run's lines.
  out.WriteLine(EngineDateLine("layermean"));
  out.WriteLine("# layermean_in = " + input);
  out.WriteLine(std::string("# layermean_bintype = ") + GetBinUnitName(run));
  out.WriteLine("# layermean_binsize = " + FormatG(run.bin_size));
  out.WriteLine(std::string("# layermean_excl_bad_scans = ") + (run.exclude_bad ? "yes" : "no"));
  out.WriteLine("# layermean_skipover = " + std::to_string(run.scans_to_skip));
  out.WriteLine(std::string("# layermean_surface_bin = ") + (run.include_surface ? "yes" : "no") +
                ", min = " + FormatFixed(run.surface_min, 3) + ", max = " + FormatFixed(run.surface_max, 3) +
                ", value = " + FormatFixed(run.surface_value, 3));

  // 9. The file type line and *END*.
  out.WriteLine(file_type_line);
  int r = ReadHeaderLine(run, line);
  if (r < 0) return false;
  if (r == 0 || !StartsWith(line, "*END*")) {
    ReportError("Error, could not find *END* after # file_type in ", input);
    return false;
  }
  out.WriteLine(line);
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
