// The header of a .cnv (or .ros) file as engines see it: the lines before "*END*", and
// what the entry lines say about the data (columns, row count, interval, row form). An
// engine's header pass reads it with ReadCnvHeader, then copies `lines` to its output,
// replacing the entries it rewrites (HeaderEntryKey of framework/cnv_input/cnv_header_lines.h
// names the entry of a line).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv_input/cnv_input.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

struct CnvHeader {
  std::vector<std::string> lines;   // every line before "*END*", line ends removed
  int nquan = 0;                    // "# nquan"; 0 when missing
  long nvalues = -1;                // "# nvalues"; -1 when missing
  std::string units;                // value of "# units"
  bool english = false;             // units value begins with 'e'
  // One per "# name" line before the first "# span" line, in file order: short name, calc id (-1 when unknown), units,
  // ordinal; its long name (after "short: ") and its whole text after " = " for copying.
  std::vector<VARIABLE> variables;
  std::vector<std::string> long_names;
  std::vector<std::string> name_texts;
  std::string interval_unit;        // "seconds", "decibars", ... (colon removed)
  double interval = 0.0;
  bool has_interval = false;        // an interval line with a number
  std::string start_time;           // value of "# start_time" ("Dec 16 2026 10:00:00 [...]")
  bool has_start_time = false;
  std::string bad_flag_text;        // value of "# bad_flag"
  double bad_flag = 0.0;
  bool has_bad_flag = false;        // a bad_flag line with a number
  std::string file_type;            // value of "# file_type"; empty when missing
  bool binary = false;              // "# file_type = binary"
  std::int64_t data_start = 0;      // file position of the first row
};

// Reads the header from the start of `in` up to and including "*END*" and leaves `in`
// at the first row. On failure returns false with the reason in `error`. As the page
// checks judge it, the first line of each entry counts and the columns are the name lines
// before the first span line; a header that states nquan has at least nquan of them, so
// `variables` serves GetValues as it is.
bool ReadCnvHeader(CnvInput& in, CnvHeader* header, std::string* error);

// The value of a "# key = value" line when `line` has that key, else false.
bool GetHeaderValue(const std::string& line, const char* key, std::string* value);

// Short name of a "# name %d = short: long" line: the text after " = " up to the colon.
std::string ShortNameOf(const std::string& name_value);

}  // namespace castflow
