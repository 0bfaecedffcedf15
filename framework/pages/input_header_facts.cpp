#include "framework/pages/input_header_facts.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "framework/variables/cnv_header_lines.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "# interval = seconds: 0.0416667": the unit before the colon, the value text after it.
void ReadIntervalLine(const std::string& line, InputHeaderFacts* facts) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  const std::string rest = line.substr(equals + 1);
  const std::size_t colon = rest.find(':');
  facts->interval_unit = Trimmed(rest.substr(0, colon));
  facts->interval_value = colon == std::string::npos ? std::string() : Trimmed(rest.substr(colon + 1));
}

// "# name 0 = prDM: Pressure, Digiquartz [db]": the short name between "= " and ':'.
bool ShortName(const std::string& line, VARIABLE* v) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  const std::size_t start = equals + 2;
  if (start > line.size()) return false;
  const std::size_t colon = line.find(':', start);
  if (colon == std::string::npos) return false;
  const std::string name = line.substr(start, colon - start);
  if (name.size() >= sizeof(v->name)) return false;
  *v = VARIABLE{};
  name.copy(v->name, name.size());
  v->calcId = -1;
  return true;
}

std::string ScanHeader(std::FILE* file, InputHeaderFacts* facts) {
  CnvHeaderLines lines(file);
  std::string line;
  std::string error;
  bool unitsSeen = false;
  int english = -2;
  for (;;) {
    const CnvHeaderLines::Kind kind = lines.Next(line, error);
    if (kind == CnvHeaderLines::kError) return error;
    if (kind == CnvHeaderLines::kEnd) return {};
    if (!unitsSeen && EntryIs(line, "units")) {
      unitsSeen = true;
      const char system = line.size() > 10 ? line[10] : '\0';
      english = system == 'e' ? 1 : system == 'm' ? 0 : -2;
    } else if (EntryIs(line, "interval")) {
      ReadIntervalLine(line, facts);
    } else if (EntryIs(line, "name")) {
      if (!unitsSeen) return "Header entry 'units' not found";
      VARIABLE v;
      if (!ShortName(line, &v) || !GetVariableIDFromName(&v, english) || v.ordinal != 0) continue;
      if (v.calcId == 64 || v.calcId == 65 || v.calcId == 67 || v.calcId == 95) facts->has_pressure = true;
      if (v.calcId == 17) facts->has_depth = true;
    }
  }
}

std::string ScanForInterval(std::FILE* file, InputHeaderFacts* facts) {
  CnvHeaderLines lines(file);
  std::string line;
  std::string error;
  for (;;) {
    const CnvHeaderLines::Kind kind = lines.Next(line, error);
    if (kind == CnvHeaderLines::kError) return error;
    if (kind == CnvHeaderLines::kEnd || EntryIs(line, "start_time")) return "Interval is missing";
    if (EntryIs(line, "interval")) {
      ReadIntervalLine(line, facts);
      return {};
    }
  }
}

// Opens `path` and runs `scan` on it; the error text names the file.
template <typename Scan>
bool ReadHeaderWith(const std::string& path, InputHeaderFacts* facts, std::string* error, Scan scan) {
  *facts = InputHeaderFacts{};
  std::error_code ec;
  std::unique_ptr<std::FILE, FileCloser> file;
  if (!std::filesystem::is_directory(path, ec)) file.reset(std::fopen(path.c_str(), "rb"));
  if (!file) {
    *error = path + " could not be opened.";
    return false;
  }
  const std::string reason = scan(file.get(), facts);
  if (reason.empty()) return true;
  *error = reason + " in " + std::filesystem::path(path).filename().string() + ".";
  return false;
}

}  // namespace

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
