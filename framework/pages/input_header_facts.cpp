/*
 * Extracts a few facts from a data file's header without building calc objects: the interval's
 * unit and value, and whether pressure and depth columns exist. Both public functions go through
 * ReadHeaderWith, which clears the facts, opens the file, runs the scan it is given and adds the
 * file name to a scan's error. One scan reads the whole header, the other stops at the interval
 * line.
 */
#include "framework/pages/input_header_facts.h"

#include <filesystem>

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

namespace {

// Reads to the end of the header, so if several interval lines occur the last one stays in the
// facts. A missing interval is no error here; its texts just remain empty.
std::string ScanHeader(CnvInput& in, InputHeaderFacts* facts) {
  CheckedHeaderLines lines(in);
  std::string_view line;
  std::string_view value;
  std::string error;
  bool unitsSeen = false;
  int english = -2;
  int index = 0;
  for (;;) {
    const CheckedHeaderLines::Kind kind = lines.Next(&line, &error);
    if (kind == CheckedHeaderLines::kError) return error;
    if (kind == CheckedHeaderLines::kEnd) return {};
    if (!unitsSeen && HeaderEntryValue(line, "units", &value)) {
      unitsSeen = true;
      english = HeaderUnitSystem(value);
    } else if (HeaderEntryValue(line, "interval", &value)) {
      // "# interval = seconds: 0.0416667": the unit before the colon, the value text after it.
      std::string_view unit, number;
      SplitIntervalValue(value, &unit, &number);
      facts->interval_unit.assign(unit);
      facts->interval_value.assign(number);
    } else if (HeaderColumnEntry(line, "name", &index, &value)) {
      // The unit system from the "units" line is needed to look up a name, so a name line ahead of
      // it ends the scan.
      if (!unitsSeen) return "Header entry 'units' not found";
      std::string_view name, label;
      SplitColumnName(value, &name, &label);
      VARIABLE v;
      // Unknown names are skipped without an error, and so are variables with an ordinal other
      // than 0: a second pressure column alone does not set has_pressure.
      if (!VariableOfShortName(name, english, &v) || v.ordinal != 0) continue;
      if (v.calcId == 64 || v.calcId == 65 || v.calcId == 67 || v.calcId == 95) facts->has_pressure = true;
      if (v.calcId == 17) facts->has_depth = true;
    }
  }
}

std::string ScanForInterval(CnvInput& in, InputHeaderFacts* facts) {
  CheckedHeaderLines lines(in);
  std::string_view line;
  std::string_view value;
  std::string error;
  for (;;) {
    const CheckedHeaderLines::Kind kind = lines.Next(&line, &error);
    if (kind == CheckedHeaderLines::kError) return error;
    // Tested before the interval, so an interval line placed after "start_time" is reported as
    // missing.
    if (kind == CheckedHeaderLines::kEnd || HeaderEntryValue(line, "start_time", &value)) return "Interval is missing";
    if (HeaderEntryValue(line, "interval", &value)) {
      std::string_view unit, number;
      SplitIntervalValue(value, &unit, &number);
      facts->interval_unit.assign(unit);
      facts->interval_value.assign(number);
      return {};
    }
  }
}

// Opens `path` and runs `scan` on it; the error text names the file.
template <typename Scan>
bool ReadHeaderWith(const std::string& path, InputHeaderFacts* facts, std::string* error, Scan scan) {
  *facts = InputHeaderFacts{};
  CnvInput file;
  if (!file.Open(path)) {
    *error = path + " could not be opened.";
    return false;
  }
  // The scan writes straight into the facts, so after an error they may hold what was read up to
  // the faulty line.
  const std::string reason = scan(file, facts);
  if (reason.empty()) return true;
  *error = reason + " in " + std::filesystem::path(path).filename().string() + ".";
  return false;
}

}  // namespace

// Works on facts of its own and copies them out only on success, so unit and value keep their old
// contents when it fails.
bool ReadInputInterval(const std::string& path, std::string* unit, std::string* value, std::string* error) {
  InputHeaderFacts facts;
  if (!ReadHeaderWith(path, &facts, error, ScanForInterval)) return false;
  *unit = facts.interval_unit;
  *value = facts.interval_value;
  return true;
}

bool ReadInputHeaderFacts(const std::string& path, InputHeaderFacts* facts, std::string* error) {
  return ReadHeaderWith(path, facts, error, ScanHeader);
}

}  // namespace castflow
