// The one reader of .cnv and .ros header lines. Every reader of those headers (the input
// checks of the pages, the Header View, every engine) takes its lines and entries from
// here, so a file is judged the same everywhere and what one module writes the next reads.
//
// A header line ends with CR LF and holds at most kMaxHeaderLine characters, its line end
// not counted. An entry line is "# <key> = <value>"; column lines are
// "# name <n> = <short>: <long>" and "# span <n> = <min>, <max>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv_input/header_line_limit.h"

namespace castflow {

enum class HeaderLineStatus {
  kLine,       // a header line before "*END*"
  kEnd,        // the "*END*" line
  kEndOfFile,  // the file ends before "*END*" (or within a line, before its line end)
  kTooLong,    // more than kMaxHeaderLine characters before the line end
  kNoCrLf,     // ended by a line feed alone
  kNul,        // a line (returned whole) that holds a NUL byte: no text line of a header does
};

// Why a header line ended by a line feed alone is refused: files whose lines end in LF
// only (written on another system, or edited there) are told apart from damaged ones.
inline constexpr char kHeaderLineWithoutCr[] = "Header line ends without CR: header lines must end with CR LF";

// Why a header line with a NUL byte is refused, "header line <number> holds a NUL byte";
// `number` counts the header's lines from 1. The checks' reason begins with a capital.
std::string NulHeaderLineText(std::size_t number);
std::string NulHeaderLineError(std::size_t number);

// Reads the next header line; `line` (without CR LF) stays valid until the next read of `in`.
HeaderLineStatus ReadHeaderLine(CnvInput& in, std::string_view* line);

// The key of an entry line: "nquan" of "# nquan = 3", "name" of "# name 0 = ...", "span"
// of "# span 0 = ..."; empty for any other line.
std::string_view HeaderEntryKey(std::string_view line);

// The value of a "# <key> = <value>" line (blanks allowed before '=', one blank after it
// skipped); false when `line` is not that entry.
bool HeaderEntryValue(std::string_view line, std::string_view key, std::string_view* value);

// A column line "# <key> <n> = <text>" (key "name" or "span"): its number and its text.
bool HeaderColumnEntry(std::string_view line, std::string_view key, int* index, std::string_view* text);

// The short and long names of a name line's text "prDM: Pressure, Digiquartz [db]": the
// short name up to the colon (or the whole text without one), blanks trimmed; the long
// name after the colon, one leading blank skipped.
void SplitColumnName(std::string_view text, std::string_view* short_name, std::string_view* long_name);

// An integer as atoi reads it: leading blanks, a sign, digits. False when there are no
// digits; a value beyond the 64-bit range stays at its limit.
bool HeaderInteger(std::string_view value, std::int64_t* number);

// The unit system of a "units" value: 1 english ('e'), 0 metric ('m'), -2 otherwise.
int HeaderUnitSystem(std::string_view units);

// A "file_type" value names binary rows (it begins with "binary" after blanks).
bool HeaderFileTypeIsBinary(std::string_view value);

// An "interval" value "seconds: 0.0416667": the unit before the colon and the number
// text after it, both trimmed.
void SplitIntervalValue(std::string_view value, std::string_view* unit, std::string_view* number);

// The header lines as the input checks of the pages see them: entry lines ('#', ' ' or an
// empty line) and the "*END*" line; other '*' lines are passed over; any other line, a
// line too long and the end of the file are errors, with the checks' own reasons.
class CheckedHeaderLines {
 public:
  enum Kind { kEntry, kEnd, kError };

  explicit CheckedHeaderLines(CnvInput& in) : in_(in) {}

  Kind Next(std::string_view* line, std::string* error);

 private:
  CnvInput& in_;
  std::size_t lines_ = 0;  // lines read so far
};

}  // namespace castflow
