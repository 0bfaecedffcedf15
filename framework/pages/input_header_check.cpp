/*
 * Reads the header of a data file line by line, either to judge whether it is acceptable or to
 * turn its "name" lines into calc objects. Both public functions open the file, hand it to a
 * scanner that returns the reason of the first fault or an empty text, and turn that text into
 * their result. CheckCnvHeader shows the reason in a box itself, while ReadCnvVariables passes it
 * to the caller. The two scans share no state, so reading the variables does not depend on an
 * earlier check.
 */
#include "framework/pages/input_header_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv_input/column_limit.h"
#include "framework/variables/variable_functions.h"
#include "platform/msgbox/message_box.h"

namespace {

using castflow::CnvInput;

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The comparison ignores case, so "CAST.CNV" counts as well. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
bool IsCnvFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".cnv";
}

// The integer of a "# <key> = <n>" entry as the checks read it; 0 without digits.
std::int64_t EntryInteger(std::string_view value) {
  // Text that is no integer and a real 0 both give 0, so the "must be > 0" tests refuse them with
  // the same message.
  std::int64_t number = 0;
  return castflow::HeaderInteger(value, &number) ? number : 0;
}

// The header check proper: the reason of the first fault, or an empty text.
std::string CheckHeaderLines(CnvInput& in, bool isCnv) {
  castflow::CheckedHeaderLines lines(in);
  std::string_view line;
  std::string_view value;
  std::string error;
  // Each flag is set once its entry has been seen, and an entry is accepted only when the flag
  // before it is set. With "units" ahead of "nvalues", the units line ends the check with "Header
  // entry 'nvalues' not found", even if nvalues follows later.
  bool nquan = false, nvalues = false, units = false, interval = false;
  bool startTime = false, badFlag = false, fileType = false;
  int names = 0;
  for (;;) {
    const castflow::CheckedHeaderLines::Kind kind = lines.Next(&line, &error);
    if (kind == castflow::CheckedHeaderLines::kError) return error;
    if (kind == castflow::CheckedHeaderLines::kEnd) {
      // fileType can only be set after the six entries before it, so a .cnv file that passes here
      // has the whole chain.
      if (isCnv && !fileType) return "Header entry 'file_type' not found";
      return {};
    }
    using castflow::HeaderEntryValue;
    // The counter moves only on "name" lines, and the first one beyond kMaxColumns ends the check.
    if (castflow::HeaderEntryKey(line) == "name" && ++names > castflow::kMaxColumns)
      return castflow::kTooManyNamesError;
    // Only the first line of each kind is judged. Once its flag is set, a repeated entry matches
    // no branch and is passed over.
    if (!nquan && HeaderEntryValue(line, "nquan", &value)) {
      if (EntryInteger(value) <= 0) return "Header entry 'nquan' must be > 0";
      if (EntryInteger(value) > castflow::kMaxColumns) return castflow::kTooManyColumnsError;
      nquan = true;
    } else if (!nvalues && HeaderEntryValue(line, "nvalues", &value)) {
      if (!nquan) return "Header entry 'nquan' not found";
      if (EntryInteger(value) <= 0) return "Header entry 'nvalues' must be > 0";
      nvalues = true;
    } else if (!units && HeaderEntryValue(line, "units", &value)) {
      if (!nvalues) return "Header entry 'nvalues' not found";
      units = true;
    } else if (!interval && HeaderEntryValue(line, "interval", &value)) {
      if (!units) return "Header entry 'units' not found";
      interval = true;
    } else if (!startTime && HeaderEntryValue(line, "start_time", &value)) {
      if (!interval) return "Header entry 'interval' not found";
      startTime = true;
    } else if (!badFlag && HeaderEntryValue(line, "bad_flag", &value)) {
      if (!startTime) return "Header entry 'start_time' not found";
      badFlag = true;
    } else if (!fileType && HeaderEntryValue(line, "file_type", &value)) {
      if (!badFlag) return "Header entry 'bad_flag' not found";
      fileType = true;
    }
  }
}

// Reads the variables into `array` (already emptied); the reason of a fault, or empty.
std::string ReadVariableLines(CnvInput& in, CCalcArray& array, const int* excludedIds, std::size_t labelSkip) {
  // Appends to the array in the order of the header lines; the column index read from a line is
  // not used for placing. Names are looked up in the unit system of the "units" line, which must
  // therefore come first.
  castflow::CheckedHeaderLines lines(in);
  std::string_view line;
  std::string_view text;
  std::string error;
  bool unitsSeen = false;
  int english = -2;
  int index = 0;
  int names = 0;
  for (;;) {
    const castflow::CheckedHeaderLines::Kind kind = lines.Next(&line, &error);
    if (kind == castflow::CheckedHeaderLines::kError) return error;
    // A "span" line ends the scan early, just as the end of the header does; name lines after it
    // are not read.
    if (kind == castflow::CheckedHeaderLines::kEnd || castflow::HeaderEntryKey(line) == "span") break;
    if (!unitsSeen && castflow::HeaderEntryValue(line, "units", &text)) {
      unitsSeen = true;
      english = castflow::HeaderUnitSystem(text);
      continue;
    }
    if (!castflow::HeaderColumnEntry(line, "name", &index, &text)) continue;
    if (!unitsSeen) return "Header entry 'units' not found";
    // Counted before the lookup, so unknown and excluded names use up the limit too.
    if (++names > castflow::kMaxColumns) return castflow::kTooManyNamesError;
    std::string_view name, label;
    castflow::SplitColumnName(text, &name, &label);
    VARIABLE v;
    if (!castflow::VariableOfShortName(name, english, &v)) continue;
    bool excluded = false;
    // A null list excludes nothing. With {17, -1} a variable of calc id 17 is left out and the
    // loop stops at the -1.
    for (const int* id = excludedIds; id != nullptr && *id != -1; ++id) excluded |= *id == v.calcId;
    if (excluded) continue;
    std::unique_ptr<CCalc> calc = CreateCalcObject(v.calcId);
    calc->SetUnitID(v.units);
    calc->SetOrdinal(v.ordinal);
    // A user polynomial keeps the label the header gives it.
    if (v.calcId == 87) calc->SetName(std::string(label.substr(std::min(labelSkip, label.size()))));
    array.Add(std::move(calc));
  }
  // The test is on the array and not on the lines seen, so a header whose names are all unknown or
  // excluded fails here as well.
  if (array.IsEmpty()) return "'name' header entries were not found";
  return {};
}

}  // namespace

int CheckCnvHeader(const std::string& path) {
  CnvInput file;
  if (!file.Open(path)) {
    const std::string text = path + " could not be opened.";
    MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  const std::string reason = CheckHeaderLines(file, IsCnvFile(path));
  if (reason.empty()) return 1;
  const std::string text = reason + " in " + FileName(path) + ".";
  MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
  return 0;
}

// A file that cannot be opened returns before the array is touched. The error text may be null, in
// which case only the return value tells of the failure.
int ReadCnvVariables(const std::string& path, CCalcArray& array, const int* excludedIds,
                     std::string* errorText, int labelSkip) {
  CnvInput file;
  if (!file.Open(path)) {
    if (errorText != nullptr) *errorText = path + " could not be opened.";
    return 0;
  }
  // The caller's objects are set aside so that the scan starts with an empty array, as its final
  // emptiness test requires. On a fault the second swap brings them back, and the partly read ones
  // go away with keptAside.
  CCalcArray keptAside;
  keptAside.Swap(array);
  // A negative labelSkip is taken as 0. One longer than the label gives an empty name: with a
  // label of 5 characters and a skip of 9, the cut is made at 5.
  const std::string reason = ReadVariableLines(file, array, excludedIds, labelSkip > 0 ? static_cast<std::size_t>(labelSkip) : 0);
  if (reason.empty()) return 1;
  array.Swap(keptAside);
  if (errorText != nullptr) *errorText = reason + " in " + FileName(path) + ".";
  return 0;
}
