// The header pass of the bottle summary: the .ros header is read once; its instrument
// lines and processing lines go to the .btl, its column names give the column roles.
#include <cstring>

#include "engines/BottleTallyCore/bottle_tally_run.h"
#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv_input/column_limit.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/date_text.h"
#include "engines/CnvFile/header_path_line.h"
#include "framework/core/suite_version.h"
#include "engines/EngineSupport/engine_helpers.h"
#include "platform/calendar/time_helpers.h"

namespace castflow::bottletally {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The integer of a "# <key> = <n>" line; false when the line is not that entry.
bool EntryInteger(const std::string& line, const char* key, std::int64_t* value) {
  std::string_view text;
  return HeaderEntryValue(line, key, &text) && HeaderInteger(text, value);
}

// Reads one header line; reports a damaged line. 1 read, 0 end of file, -1 reported.
int ReadHeaderLine(Run& run, std::string& line) {
  int r = TDWfgets(line, run.in);
  ++run.header_lines;
  // Tested before the general case, as a NUL in the text gives the more exact message. The count
  // has already gone up, so it includes the damaged line.
  if (r < 0 && line.find('\0') != std::string::npos)
    ReportError("Error, " + NulHeaderLineText(run.header_lines) + " in ", run.input_path);
  else if (r < 0)
    ReportError("Error, header line too long or not ended by CR LF in ", run.input_path);
  return r;
}

// Columns with any of these ids compete for the single pressure role; the first in the header gets
// it.
bool IsPressureCalc(int id) { return id == 64 || id == 65 || id == 67 || id == 95; }

// A negative role means "no column yet". With pressure in columns 0 and 5 the role stays 0,
// because the second call finds it already set.
void SetFirst(int& role, int column) {
  if (role < 0) role = column;
}

// Gives a column its role from calcId and ordinal, which GetVariableIDFromName must have filled in
// before. Roles with two slots use ordinal 0 or 1 as the index.
void AssignRole(ColumnRoles& roles, const VARIABLE& v, int column) {
  const int o = v.ordinal == 1 ? 1 : 0;
  // Higher ordinals have no slot, except for id 70: there, any ordinal other than 0 and 1 shares
  // slot 2, and the first such column keeps it.
  if (v.ordinal != 0 && v.ordinal != 1 && v.calcId != 70) return;
  if (v.calcId == 8) SetFirst(roles.bottles_fired, column);
  else if (v.calcId == 12) SetFirst(roles.conductivity[o], column);
  else if (TempCalc(v.calcId)) SetFirst(roles.temperature[o], column);
  else if (IsPressureCalc(v.calcId)) SetFirst(roles.pressure, column);
  else if (v.calcId == 70) SetFirst(roles.salinity_of[v.ordinal == 0 || v.ordinal == 1 ? v.ordinal : 2], column);
  else if (v.calcId == 72) SetFirst(roles.scan, column);
  else if (v.calcId == 52) SetFirst(roles.oxygen_current[o], column);
  else if (v.calcId == 56) SetFirst(roles.oxygen_temperature[o], column);
  else if (v.calcId == 57) SetFirst(roles.oxygen_voltage[o], column);
}

// One "# name" line: the column's variable and role. False after reporting why.
bool ReadColumn(Run& run, int index, const std::string& line) {
  const std::string& input = run.input_path;
  int number = 0;
  std::string_view text, short_name, long_name;
  if (!HeaderColumnEntry(line, "name", &number, &text)) {
    ReportError("Error, # name line missing in header of ", input);
    return false;
  }
  SplitColumnName(text, &short_name, &long_name);
  const std::string name(short_name);
  VARIABLE v{};
  v.calcId = -1;
  // The size must stay below the array's, so that a byte remains for the terminating zero. That
  // byte is already zero from the initialisation of v, which lets the memcpy below leave it out.
  if (name.empty() || name.size() >= sizeof v.name) {
    ReportError("Error, unknown variable name " + name + " in ", input);
    return false;
  }
  std::memcpy(v.name, name.c_str(), name.size());
  // A column the suite does not know would shift the averaged list against the columns.
  if (!GetVariableIDFromName(&v, run.english ? 1 : 0)) {
    ReportError("Error, unknown variable name " + name + " in ", input);
    return false;
  }
  // Pushed in header order, so columns[i] describes value i of each data row; the roles index the
  // same row.
  run.columns.push_back(v);
  AssignRole(run.roles, v, index);
  return true;
}

// The processing lines after the "# name" lines: copied, except "# bad_flag" and what
// follows "# scans_marked"; the interval and the start time are kept. Reads through
// "*END*". False after reporting why.
bool CopyProcessingLines(Run& run) {
  std::string line;
  bool copying = true;
  for (;;) {
    int r = ReadHeaderLine(run, line);
    if (r < 0) return false;
    if (r == 0) {
      ReportError("Error, *END* line missing in header of ", run.input_path);
      return false;
    }
    if (StartsWith(line, "*END*")) return true;
    // Cleared before the test below, so the "# scans_marked" line itself is dropped too. Later
    // lines are still read to reach "*END*", but an interval or start time among them is no longer
    // taken.
    if (StartsWith(line, "# scans_marked")) copying = false;
    if (!copying) continue;
    std::string_view value, unit, number;
    if (HeaderEntryValue(line, "interval", &value)) {
      SplitIntervalValue(value, &unit, &number);
      double interval = 0.0;
      // A missing or unreadable number leaves run.interval as it was instead of setting it to 0.
      if (!number.empty() && ParseValueText(number, &interval)) run.interval = interval;
    } else if (HeaderEntryValue(line, "start_time", &value)) {
      GetSTime(std::string(value).c_str(), &run.start_time);
    }
    if (!StartsWith(line, "# bad_flag")) run.out->WriteLine(line);
  }
}

}  // namespace

// Takes the header in a fixed order: instrument lines, nquan, nvalues, units, one name line per
// column, then processing lines through "*END*". The input and output must be open, and the bottle
// log already tried, since its path is written at the end. After a failure part of the header may
// already be in the output, so the caller has to discard it.
bool ReadBottleHeader(Run& run) {
  CnvOutput& out = *run.out;
  const std::string& input = run.input_path;
  std::string line;

  // Instrument lines: everything before "# nquan = ".
  for (;;) {
    int r = ReadHeaderLine(run, line);
    if (r < 0) return false;
    // A blank line counts as the end of the search, just like "*END*" or the end of the file.
    if (r == 0 || line.empty() || StartsWith(line, "*END*")) {
      ReportError("Error, # nquan line missing in header of", input);
      return false;
    }
    // This line and the nvalues, units and name lines after it are read but not copied to the
    // output.
    if (StartsWith(line, "# nquan = ")) break;
    out.WriteLine(line);
  }
  std::int64_t nquan = 0;
  if (!EntryInteger(line, "nquan", &nquan) || nquan <= 0) {
    ReportError("Error, # nquan line must give a number of columns greater than 0 in ", input);
    return false;
  }
  // Both bounds are tested on the 64-bit value, before the cast to int, so a huge count cannot
  // wrap into a plausible one.
  if (nquan > kMaxColumns) {
    ReportError("Error, # nquan line gives more columns than the limit of " + std::to_string(kMaxColumns) + " in ",
                input);
    return false;
  }
  run.nquan = static_cast<int>(nquan);

  std::int64_t nvalues = 0;
  int r = ReadHeaderLine(run, line);
  if (r < 0) return false;
  if (r == 0 || !EntryInteger(line, "nvalues", &nvalues)) {
    ReportError("Error, # nvalues line missing in header of ", input);
    return false;
  }
  if (nvalues <= 0) {
    ReportError("Error, no data in ", input);
    return false;
  }
  // Kept for the scan loop, which compares it with the rows it really read once the data end.
  run.header_nvalues = static_cast<long>(nvalues);

  std::string_view units;
  r = ReadHeaderLine(run, line);
  if (r < 0) return false;
  if (r == 0 || !HeaderEntryValue(line, "units", &units)) {
    ReportError("Error, # units line missing in header of ", input);
    return false;
  }
  // Must be known before the name lines, because ReadColumn looks each name up in this unit
  // system.
  run.english = HeaderUnitSystem(units) == 1;

  run.columns.clear();
  run.roles = ColumnRoles();
  for (int i = 0; i < run.nquan; ++i) {
    r = ReadHeaderLine(run, line);
    if (r < 0) return false;
    if (r == 0) {
      ReportError("Error, # name line missing in header of ", input);
      return false;
    }
    // With nquan = 5 and four name lines, the fifth pass gets some other line and ReadColumn
    // refuses it.
    if (!ReadColumn(run, i, line)) return false;
  }

  if (!CopyProcessingLines(run)) return false;

  // Written after the copied processing lines, so this run's entries follow those of earlier
  // steps.
  out.WriteLine("# bottletally_date = " + LocalNowDateText() + ", " + kSuiteVersion);
  std::vector<std::string> in_paths = {input, run.con_path};
  // The log is listed only if it could be opened; log_path is set only then.
  if (run.log.IsOpen()) in_paths.push_back(run.log_path);
  out.WriteLine(PathHeaderLine("# bottletally_in = ", in_paths));
  return true;
}

}  // namespace castflow::bottletally
