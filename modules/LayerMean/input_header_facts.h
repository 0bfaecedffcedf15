// What the bin averaging module needs to know of an input file's header before it accepts
// the file: its interval line, and whether it has a pressure and a depth column.
#pragma once

#include <string>

namespace castflow::layermean_module {

struct InputHeaderFacts {
  std::string interval_unit;   // "seconds", "decibars", ...; empty without an interval line
  std::string interval_value;  // the text after the unit, e.g. "0.0416667"
  bool has_pressure = false;   // a column of calc id 64, 65, 67 or 95 with ordinal 0
  bool has_depth = false;      // a column of calc id 17 with ordinal 0
};

// Reads the header of `path` up to "*END*". On failure returns false with the text the
// page shows: "<path> could not be opened." or the reason followed by " in <file name>.".
bool ReadInputHeaderFacts(const std::string& path, InputHeaderFacts* facts, std::string* error);

}  // namespace castflow::layermean_module
