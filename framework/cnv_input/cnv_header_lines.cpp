/*
 * Reads a data file's header line by line and takes its entries apart. ReadHeaderLine turns the
 * input's line status into a header status; CheckedHeaderLines::Next loops over it, counts lines
 * and words the errors. The entry functions work on one line already read, and the views they
 * return point into that line, so they last only until the input is read again. Both entry readers
 * finish in ValueAfterEquals, which decides where the value begins.
 */
#include "framework/cnv_input/cnv_header_lines.h"

#include <charconv>

namespace castflow {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsKeyCharacter(char c) { return c != ' ' && c != '=' && c != '\t'; }

// From `at`: blanks, '=', one blank skipped; the rest is the value.
bool ValueAfterEquals(std::string_view line, std::size_t at, std::string_view* value) {
  while (at < line.size() && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != '=') return false;
  ++at;
  // Only one blank goes: "=  3" gives " 3", and trailing blanks stay in the value too.
  if (at < line.size() && line[at] == ' ') ++at;
  *value = line.substr(at);
  return true;
}

}  // namespace

HeaderLineStatus ReadHeaderLine(CnvInput& in, std::string_view* line) {
  // The start position tells two kNoCrLf cases apart: "abc" plus a line feed moves the input 4
  // bytes for a 3-character line, while "abc" cut off by the end of the file moves it 3.
  const std::int64_t start = in.Tell();
  switch (in.ReadLine(*line, kMaxHeaderLine)) {
    case LineStatus::kEnd:
      return HeaderLineStatus::kEndOfFile;
    case LineStatus::kTooLong:
      return HeaderLineStatus::kTooLong;
    case LineStatus::kNoCrLf:
      // A line feed was read after the line, or the file ended within it.
      return in.Tell() - start > static_cast<std::int64_t>(line->size()) ? HeaderLineStatus::kNoCrLf
                                                                        : HeaderLineStatus::kEndOfFile;
    case LineStatus::kLine:
      break;
  }
  // A NUL would end the line early for every reader that takes it as a C string, and the
  // engines copy header lines into their output.
  if (line->find('\0') != std::string_view::npos) return HeaderLineStatus::kNul;
  // Only the first five characters count, so text after "*END*" is accepted.
  return line->substr(0, 5) == "*END*" ? HeaderLineStatus::kEnd : HeaderLineStatus::kLine;
}

std::string NulHeaderLineText(std::size_t number) {
  return "header line " + std::to_string(number) + " holds a NUL byte";
}

std::string NulHeaderLineError(std::size_t number) { return "H" + NulHeaderLineText(number).substr(1); }

std::string_view HeaderEntryKey(std::string_view line) {
  if (line.substr(0, 2) != "# ") return {};
  std::size_t end = 2;
  while (end < line.size() && IsKeyCharacter(line[end])) ++end;
  const std::string_view key = line.substr(2, end - 2);
  if (key.empty()) return {};
  // These two keys need a column number before the '=', so "# name = x" yields no key.
  if (key == "name" || key == "span") {
    int index = 0;
    std::string_view text;
    return HeaderColumnEntry(line, key, &index, &text) ? key : std::string_view();
  }
  std::string_view value;
  return HeaderEntryValue(line, key, &value) ? key : std::string_view();
}

bool HeaderEntryValue(std::string_view line, std::string_view key, std::string_view* value) {
  if (line.substr(0, 2) != "# " || line.substr(2, key.size()) != key) return false;
  // The comparison above matches only a prefix; a longer key fails here, as "n" against "# nquan =
  // 3" meets 'q' where blanks or '=' must follow.
  return ValueAfterEquals(line, 2 + key.size(), value);
}

bool HeaderColumnEntry(std::string_view line, std::string_view key, int* index, std::string_view* text) {
  if (line.substr(0, 2) != "# " || line.substr(2, key.size()) != key) return false;
  std::size_t at = 2 + key.size();
  if (at >= line.size() || line[at] != ' ') return false;
  ++at;
  const char* begin = line.data() + at;
  const char* end = line.data() + line.size();
  auto [ptr, ec] = std::from_chars(begin, end, *index);
  // from_chars takes a minus sign but no leading blank or '+', so "-1" is refused by the range
  // test and a second blank before the number by ec. *index may already be changed when this
  // returns false.
  if (ec != std::errc() || ptr == begin || *index < 0) return false;
  return ValueAfterEquals(line, static_cast<std::size_t>(ptr - line.data()), text);
}

void SplitColumnName(std::string_view text, std::string_view* short_name, std::string_view* long_name) {
  const std::size_t colon = text.find(':');
  *short_name = Trimmed(text.substr(0, colon));
  *long_name = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (!long_name->empty() && long_name->front() == ' ') long_name->remove_prefix(1);
}

bool HeaderInteger(std::string_view value, std::int64_t* number) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  const std::size_t digits = i;
  // Accumulated toward the sign, so the most negative value is reached without overflow.
  std::int64_t result = 0;
  bool saturated = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    const int digit = value[i] - '0';
    if (saturated) continue;
    if (negative) {
      // The division rounds towards zero, which keeps the limit itself reachable: from
      // -922337203685477580 a digit 8 still passes and gives INT64_MIN, while a digit 9 saturates.
      if (result < (INT64_MIN + digit) / 10) {
        result = INT64_MIN;
        saturated = true;
      } else {
        result = result * 10 - digit;
      }
    } else if (result > (INT64_MAX - digit) / 10) {
      result = INT64_MAX;
      saturated = true;
    } else {
      result = result * 10 + digit;
    }
  }
  // A lone sign or no digit fails and leaves *number untouched; text behind the digits is ignored,
  // so "12 m" reads as 12.
  if (i == digits) return false;
  *number = result;
  return true;
}

int HeaderUnitSystem(std::string_view units) {
  if (units.empty()) return -2;
  return units[0] == 'e' ? 1 : units[0] == 'm' ? 0 : -2;
}

bool HeaderFileTypeIsBinary(std::string_view value) { return Trimmed(value).substr(0, 6) == "binary"; }

void SplitIntervalValue(std::string_view value, std::string_view* unit, std::string_view* number) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) {
    // "seconds 0.5": the unit ends at the first blank.
    const std::string_view trimmed = Trimmed(value);
    // Only a blank separates here, not a tab; without one the whole text is the unit and the
    // number is empty.
    const std::size_t blank = trimmed.find(' ');
    *unit = trimmed.substr(0, blank);
    *number = blank == std::string_view::npos ? std::string_view() : Trimmed(trimmed.substr(blank + 1));
    return;
  }
  *unit = Trimmed(value.substr(0, colon));
  *number = Trimmed(value.substr(colon + 1));
}

CheckedHeaderLines::Kind CheckedHeaderLines::Next(std::string_view* line, std::string* error) {
  for (;;) {
    // Counted before reading, so an error names the line at fault; '*' lines passed over count as
    // well.
    ++lines_;
    switch (ReadHeaderLine(in_, line)) {
      case HeaderLineStatus::kNul:
        *error = NulHeaderLineError(lines_);
        return kError;
      case HeaderLineStatus::kEnd:
        return kEnd;
      case HeaderLineStatus::kEndOfFile:
        *error = "Unexpected end of file";
        return kError;
      case HeaderLineStatus::kTooLong:
        *error = "Header line length exceeds buffer length";
        return kError;
      case HeaderLineStatus::kNoCrLf:
        *error = kHeaderLineWithoutCr;
        return kError;
      case HeaderLineStatus::kLine:
        break;
    }
    if (line->empty() || line->front() == '#' || line->front() == ' ') return kEntry;
    // "*END*" has already returned kEnd above, so only other '*' lines get here.
    if (line->front() == '*') continue;
    *error = "Required header *END* line not found";
    return kError;
  }
}

}  // namespace castflow
