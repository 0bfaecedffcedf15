#include "plot/data/plot_header.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv_input/column_limit.h"
#include "framework/cnv/cnv_values.h"
#include "framework/variables/variable_functions.h"
#include "platform/calendar/time_helpers.h"

namespace castflow {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The key of a key line: the word from its third character on, as the keys are demanded
// ("# span 3 = ..." is a "span" line even when its "=" is missing).
bool KeyIs(std::string_view line, std::string_view key) {
  if (line.size() < 2 + key.size() || line.substr(2, key.size()) != key) return false;
  return line.size() == 2 + key.size() || line[2 + key.size()] == ' ' || line[2 + key.size()] == '=';
}

// The value behind the "=" of a key line; empty when there is none.
std::string ValueOf(std::string_view line, std::string_view key) {
  std::string_view value;
  if (HeaderEntryValue(line, key, &value)) return std::string(value);
  int index = 0;
  if (HeaderColumnEntry(line, key, &index, &value)) return std::string(value);
  return std::string();
}

// Reads a number at p (blanks before it skipped) as scanf's "%lf" does: the longest
// number text; p moves behind it.
bool ScanDouble(const char*& p, const char* end, double* value) {
  while (p < end && IsBlank(*p)) ++p;
  if (p < end && *p == '+') ++p;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  if (ec != std::errc() || ptr == p) return false;
  p = ptr;
  return true;
}

bool ScanInt(const char*& p, const char* end, long long* value) {
  while (p < end && IsBlank(*p)) ++p;
  if (p < end && *p == '+') ++p;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  if (ec != std::errc() || ptr == p) return false;
  p = ptr;
  return true;
}

// "%lf %s %lf": a number, a separating word (the comma) and a number.
bool ParseSpan(const std::string& value, double* low, double* high) {
  const char* p = value.data();
  const char* end = p + value.size();
  if (!ScanDouble(p, end, low)) return false;
  while (p < end && IsBlank(*p)) ++p;
  const char* word = p;
  while (p < end && !IsBlank(*p)) ++p;
  if (p == word) return false;
  return ScanDouble(p, end, high);
}

// One "name" line: adds the column when its short name is known.
void AddNamedColumn(std::string_view line, bool english, CCalcArray& columns) {
  int index = 0;
  std::string_view text, name, label;
  if (!HeaderColumnEntry(line, "name", &index, &text)) return;
  SplitColumnName(text, &name, &label);
  VARIABLE v{};
  if (name.empty() || name.size() >= sizeof v.name) return;
  name.copy(v.name, name.size());
  v.calcId = -1;
  if (!GetVariableIDFromName(&v, english ? 1 : 0)) return;
  std::unique_ptr<CCalc> calc = CreateCalcObject(v.calcId);
  calc->SetUnitID(v.units);
  calc->SetOrdinal(v.ordinal);
  // A user variable keeps its label; a user polynomial's label follows its own short
  // name, number and comma ("upoly 0, ").
  if (v.calcId == 86) calc->SetName(std::string(label));
  if (v.calcId == 87) calc->SetName(std::string(label.substr(std::min<std::size_t>(9, label.size()))));
  columns.Add(std::move(calc));
}

// The interval line: seconds per scan, or 0 for other units. False when a seconds value
// does not read.
bool ParseInterval(const std::string& value, double* interval) {
  *interval = 0.0;
  std::string_view number = value;
  if (value.find(':') != std::string::npos) {
    std::string_view unit;
    SplitIntervalValue(value, &unit, &number);
    if (unit != "seconds") return true;
  }
  const char* p = number.data();
  return ScanDouble(p, p + number.size(), interval);
}

constexpr const char* kNameSpanCountError = "The number of 'name' entries does not equal the number of 'span' entries";

// Every named column has its own span: as many span lines as columns, none of them read
// before the name it belongs to (such a span is only counted).
bool SpansMatchNames(const PlotHeader& header) {
  const std::size_t columns = static_cast<std::size_t>(header.columns.GetSize());
  return static_cast<std::size_t>(header.spanLines) == columns && header.spanMin.size() == columns;
}

}  // namespace

bool ParsePlotStartTime(const std::string& value, struct tm* time, std::string* error) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = 12;
  for (int m = 0; m < 12; ++m) {
    if (value.compare(0, 3, kMonths[m]) == 0) month = m;
  }
  // Day, year, then hh:mm:ss with its two colons read as blanks.
  std::string rest = value.size() > 3 ? value.substr(3) : std::string();
  for (int colons = 0, i = 0; colons < 2 && i < static_cast<int>(rest.size()); ++i) {
    if (rest[i] == ':') {
      rest[i] = ' ';
      ++colons;
    }
  }
  long long fields[5] = {};
  const char* p = rest.data();
  const char* end = p + rest.size();
  for (long long& field : fields) {
    if (!ScanInt(p, end, &field)) {
      *error = "Header entry 'start_time' could not be read";
      return false;
    }
  }
  // Beyond these the calendar arithmetic would overflow; no instrument writes such a time.
  for (long long field : fields) {
    if (field > 10000000 || field < -10000000) {
      *error = "Header entry 'start_time' is invalid";
      return false;
    }
  }
  struct tm parsed = {};
  parsed.tm_mon = month;
  parsed.tm_mday = static_cast<int>(fields[0]);
  parsed.tm_year = static_cast<int>(fields[1] > 1900 ? fields[1] - 1900 : fields[1]);
  parsed.tm_hour = static_cast<int>(fields[2]);
  parsed.tm_min = static_cast<int>(fields[3]);
  parsed.tm_sec = static_cast<int>(fields[4]);
  MakeTime(&parsed);
  *time = parsed;
  return true;
}

bool ReadPlotHeader(CnvInput& in, PlotHeader* header, std::string* error) {
  *header = PlotHeader();
  CheckedHeaderLines lines(in);
  std::string_view line;
  bool nvalues = false, units = false, interval = false, startTime = false, badFlag = false;
  int names = 0;
  for (;;) {
    const CheckedHeaderLines::Kind kind = lines.Next(&line, error);
    if (kind == CheckedHeaderLines::kError) return false;
    if (kind == CheckedHeaderLines::kEnd) {
      // A name line after the interval line adds a column that has no span.
      if (!SpansMatchNames(*header)) {
        *error = kNameSpanCountError;
        return false;
      }
      if (header->fileType == kPlotFileUnknown) {
        *error = "Header entry 'file_type' not found";
        return false;
      }
      header->dataOffset = in.Tell();
      return true;
    }
    if (KeyIs(line, "nquan")) {
      // The reader needs no count of its own, but takes no more columns than the engines.
      std::int64_t count = 0;
      if (HeaderInteger(ValueOf(line, "nquan"), &count) && count > kMaxColumns) {
        *error = kTooManyColumnsError;
        return false;
      }
    } else if (KeyIs(line, "nvalues")) {
      std::int64_t count = 0;
      if (!HeaderInteger(ValueOf(line, "nvalues"), &count) || count > 2147483647LL) {
        *error = "Header entry 'nvalues' could not be read";
        return false;
      }
      // A negative count is as empty as 0.
      if (count <= 0) {
        *error = "Scan data is missing from file";
        return false;
      }
      header->nvalues = static_cast<int>(count);
      nvalues = true;
    } else if (KeyIs(line, "units")) {
      if (!nvalues) {
        *error = "Header entry 'nvalues' not found";
        return false;
      }
      header->english = ValueOf(line, "units").compare(0, 1, "m") != 0;
      units = true;
    } else if (KeyIs(line, "name")) {
      if (!units) {
        *error = "Header entry 'units' not found";
        return false;
      }
      if (++names > kMaxColumns) {
        *error = kTooManyNamesError;
        return false;
      }
      AddNamedColumn(line, header->english, header->columns);
    } else if (KeyIs(line, "span")) {
      if (header->columns.IsEmpty()) {
        *error = "The 'name' header entries were not found";
        return false;
      }
      const int index = header->spanLines++;
      if (line.find('=') == std::string_view::npos) {
        *error = "Header entry 'span " + std::to_string(index) + "' missing '='";
        return false;
      }
      double low = 0.0, high = 0.0;
      if (!ParseSpan(ValueOf(line, "span"), &low, &high)) {
        *error = "Header entry 'span " + std::to_string(index) + "' could not be read";
        return false;
      }
      // Span lines beyond the named columns are only counted: the interval check reports them.
      if (index < header->columns.GetSize()) {
        header->spanMin.push_back(low);
        header->spanMax.push_back(high);
      }
    } else if (KeyIs(line, "interval")) {
      if (header->columns.IsEmpty()) {
        *error = "The 'name' header entries were not found";
        return false;
      }
      if (!SpansMatchNames(*header)) {
        *error = kNameSpanCountError;
        return false;
      }
      if (!ParseInterval(ValueOf(line, "interval"), &header->interval)) {
        *error = "Header entry 'interval = seconds:' could not be read";
        return false;
      }
      interval = true;
    } else if (KeyIs(line, "start_time")) {
      if (!interval) {
        *error = "Header entry 'interval' not found";
        return false;
      }
      if (!ParsePlotStartTime(ValueOf(line, "start_time"), &header->startTime, error)) return false;
      startTime = true;
    } else if (KeyIs(line, "bad_flag")) {
      if (!startTime) {
        *error = "Header entry 'start_time' not found";
        return false;
      }
      const std::string value = ValueOf(line, "bad_flag");
      double flag = 0.0;
      const char* p = value.data();
      if (!ScanDouble(p, p + value.size(), &flag)) {
        *error = "Header entry 'bad_flag' could not be read";
        return false;
      }
      header->badFlag = static_cast<float>(flag);
      badFlag = true;
    } else if (KeyIs(line, "file_type")) {
      if (!badFlag) {
        *error = "Header entry 'bad_flag' not found";
        return false;
      }
      const std::string value = ValueOf(line, "file_type");
      if (!value.empty() && value[0] == 'a') header->fileType = kPlotFileAscii;
      if (!value.empty() && value[0] == 'b') header->fileType = kPlotFileBinary;
    }
  }
}

}  // namespace castflow
