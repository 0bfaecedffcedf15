// The header of a .cnv (or .ros) file as readers see it: the lines before "*END*", and
// what the processing lines say about the data (columns, row count, interval, row form).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/CnvFile/cnv_input.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

struct CnvHeader {
  std::vector<std::string> lines;   // every line before "*END*", line ends removed
  int nquan = 0;                    // "# nquan"; 0 when missing
  long nvalues = -1;                // "# nvalues"; -1 when missing
  std::string units;                // value of "# units"
  bool english = false;             // units value begins with 'e'
  std::vector<VARIABLE> variables;  // one per "# name" line, calc id -1 when unknown
  std::vector<std::string> long_names;  // text after "name: " of each "# name" line
  std::string interval_unit;        // "seconds", "decibars", ... (colon removed)
  double interval = 0.0;
  bool has_interval = false;
  bool binary = false;              // "# file_type = binary"
  std::int64_t data_start = 0;      // file position of the first row
};

// Reads the header from the start of `in` up to and including "*END*" and leaves `in`
// at the first row. On failure returns false with the reason in `error`.
bool ReadCnvHeader(CnvInput& in, CnvHeader* header, std::string* error);

// The value of a "# key = value" line when `line` has that key, else false.
bool GetHeaderValue(const std::string& line, const char* key, std::string* value);

// Short name of a "# name %d = short: long" line: the text after " = " up to the colon.
std::string ShortNameOf(const std::string& name_value);

}  // namespace castflow
