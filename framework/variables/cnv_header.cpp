/*
 * Checks the header of a .cnv file and builds a variable list from its name lines. CheckCnvHeader
 * and ReadCnvVariables each open the file anew and pull lines from their own CnvHeaderLines, so
 * neither needs the other to have run. The helpers behind them report a fault as a text and
 * success as an empty one; the two entry points add the file name and return 0 or 1. The check
 * shows its fault in a message box, whereas the reader hands it to the caller.
 */
#include "framework/variables/cnv_header.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "framework/variables/cnv_header_lines.h"
#include "framework/variables/variable_functions.h"
#include "platform/msgbox/message_box.h"

namespace {

using castflow::CnvHeaderLines;
using castflow::EntryIs;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for binary reading; null when that is not possible.
FilePtr OpenForReading(const std::string& path) {
  std::error_code ec;
  // On some systems fopen succeeds on a directory, so directories are turned away first. The
  // error_code overload does not throw for a path that cannot be examined; fopen then decides.
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  return FilePtr(std::fopen(path.c_str(), "rb"));
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The integer that starts at `at` as atoi reads it (blanks, a sign, digits; 0 when there
// are none); values beyond the int range stay at its limit.
int IntegerAt(const std::string& line, std::size_t at) {
  std::size_t i = at;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long long value = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    // Digits stop counting once the value has passed INT_MAX, which keeps the long long from
    // overflowing: 99999999999 stops at 9999999999 and is then cut to 2147483647.
    if (value <= INT_MAX) value = value * 10 + (line[i] - '0');
  }
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

bool IsCnvFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".cnv";
}

// The header check proper: the reason of the first fault, or an empty text.
std::string CheckHeaderLines(std::FILE* file, bool isCnv) {
  CnvHeaderLines lines(file);
  std::string line;
  std::string error;
  bool nquan = false, nvalues = false, units = false, interval = false;
  bool startTime = false, badFlag = false, fileType = false;
  for (;;) {
    const CnvHeaderLines::Kind kind = lines.Next(line, error);
    if (kind == CnvHeaderLines::kError) return error;
    if (kind == CnvHeaderLines::kEnd) {
      // Finding file_type is enough, because each entry is accepted only after the one before it
      // in the chain from nquan on. Files with another extension may end without it.
      if (isCnv && !fileType) return "Header entry 'file_type' not found";
      return {};
    }
    // Each flag makes only the first entry of its kind count; later ones are ignored. An entry
    // that comes too early is reported as its predecessor missing: units ahead of nvalues gives
    // "'nvalues' not found".
    if (!nquan && EntryIs(line, "nquan")) {
      // In "# nquan = 5" the number starts at index 10; the longer keyword nvalues moves it to 12.
      if (IntegerAt(line, 10) <= 0) return "Header entry 'nquan' must be > 0";
      nquan = true;
    } else if (!nvalues && EntryIs(line, "nvalues")) {
      if (!nquan) return "Header entry 'nquan' not found";
      if (IntegerAt(line, 12) <= 0) return "Header entry 'nvalues' must be > 0";
      nvalues = true;
    } else if (!units && EntryIs(line, "units")) {
      if (!nvalues) return "Header entry 'nvalues' not found";
      units = true;
    } else if (!interval && EntryIs(line, "interval")) {
      if (!units) return "Header entry 'units' not found";
      interval = true;
    } else if (!startTime && EntryIs(line, "start_time")) {
      if (!interval) return "Header entry 'interval' not found";
      startTime = true;
    } else if (!badFlag && EntryIs(line, "bad_flag")) {
      if (!startTime) return "Header entry 'start_time' not found";
      badFlag = true;
    } else if (!fileType && EntryIs(line, "file_type")) {
      if (!badFlag) return "Header entry 'bad_flag' not found";
      fileType = true;
    }
  }
}

// Reads the variables into `array` (already emptied); the reason of a fault, or empty.
std::string ReadVariableLines(std::FILE* file, CCalcArray& array, const int* excludedIds, int labelOffset) {
  CnvHeaderLines lines(file);
  std::string line;
  std::string error;
  bool unitsSeen = false;
  int english = -2;
  for (;;) {
    const CnvHeaderLines::Kind kind = lines.Next(line, error);
    if (kind == CnvHeaderLines::kError) return error;
    // Name lines after the first span entry are not read.
    if (kind == CnvHeaderLines::kEnd || EntryIs(line, "span")) break;
    if (!unitsSeen && EntryIs(line, "units")) {
      unitsSeen = true;
      const char system = line.size() > 10 ? line[10] : '\0';
      // Index 10 is the first letter after "# units = ". Any other letter, or a line too short to
      // have one, leaves -2.
      english = system == 'e' ? 1 : system == 'm' ? 0 : -2;
      continue;
    }
    if (!EntryIs(line, "name")) continue;
    // The name lookup below takes the unit system, so the units line has to come first.
    if (!unitsSeen) return "Header entry 'units' not found";
    // "# name 0 = prDM: Pressure, Digiquartz [db]": the short name runs from two characters
    // after '=' to the following ':'.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // In the example '=' is at index 9, so the name starts at 11, the colon is found at 15 and the
    // name is "prDM".
    const std::size_t start = equals + 2;
    const std::size_t colon = line.find(':', start);
    if (start > line.size() || colon == std::string::npos) continue;
    const std::string name = line.substr(start, colon - start);
    VARIABLE v{};
    // A name that would leave no room for the terminator is skipped, not shortened; the terminator
    // itself comes from the zeroed struct.
    if (name.size() >= sizeof(v.name)) continue;
    name.copy(v.name, name.size());
    v.calcId = -1;
    if (!GetVariableIDFromName(&v, english)) continue;
    bool excluded = false;
    // The list of excluded ids ends with -1; a null pointer excludes nothing.
    for (const int* id = excludedIds; id != nullptr && *id != -1; ++id) excluded |= *id == v.calcId;
    if (excluded) continue;
    std::unique_ptr<CCalc> calc = CreateCalcObject(v.calcId);
    calc->SetUnitID(v.units);
    calc->SetOrdinal(v.ordinal);
    if (v.calcId == 87) {
      // A user polynomial keeps the label the header gives it.
      const std::size_t from = colon + static_cast<std::size_t>(labelOffset);
      // The offset counts from the colon, so 2 skips the colon and the blank after it. The line
      // still holds its carriage return, which must not end up in the label.
      std::string label = from < line.size() ? line.substr(from) : std::string();
      if (!label.empty() && label.back() == '\r') label.pop_back();
      calc->SetName(std::move(label));
    }
    array.Add(std::move(calc));
  }
  // Also reached when every name was unknown, malformed or excluded.
  if (array.IsEmpty()) return "'name' header entries were not found";
  return {};
}

}  // namespace

int CheckCnvHeader(const std::string& path) {
  FilePtr file = OpenForReading(path);
  if (!file) {
    const std::string text = path + " could not be opened.";
    MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  const std::string reason = CheckHeaderLines(file.get(), IsCnvFile(path));
  if (reason.empty()) return 1;
  const std::string text = reason + " in " + FileName(path) + ".";
  MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
  return 0;
}

int ReadCnvVariables(const std::string& path, CCalcArray& array, const int* excludedIds,
                     std::string* errorText, int labelOffset) {
  FilePtr file = OpenForReading(path);
  if (!file) {
    if (errorText != nullptr) *errorText = path + " could not be opened.";
    return 0;
  }
  CCalcArray keptAside;
  // The caller's entries wait in keptAside while the array is filled from empty. A fault swaps
  // them back, dropping a partly read list; on success they go away with keptAside.
  keptAside.Swap(array);
  // A negative offset counts as 0, since it is later converted to an unsigned position.
  const std::string reason = ReadVariableLines(file.get(), array, excludedIds, labelOffset < 0 ? 0 : labelOffset);
  if (reason.empty()) return 1;
  array.Swap(keptAside);
  if (errorText != nullptr) *errorText = reason + " in " + FileName(path) + ".";
  return 0;
}
