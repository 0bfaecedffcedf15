// What modules need to know of an input file's header before they accept the file: its
// interval line, and whether it has a pressure and a depth column.
#pragma once

#include <string>

namespace castflow {

struct InputHeaderFacts {
  std::string interval_unit;   // "seconds", "decibars", ...; empty without an interval line
  std::string interval_value;  // the text after the unit, e.g. "0.0416667"
  bool has_pressure = false;   // a column of calc id 64, 65, 67 or 95 with ordinal 0
  bool has_depth = false;      // a column of calc id 17 with ordinal 0
};

// Reads the header of `path` up to "*END*". On failure returns false with the text the
// page shows: "<path> could not be opened." or the reason followed by " in <file name>.".
bool ReadInputHeaderFacts(const std::string& path, InputHeaderFacts* facts, std::string* error);

// Reads the interval line of `path`, which must come before the "start_time" line and
// "*END*" ("Interval is missing" otherwise). Errors as ReadInputHeaderFacts gives them.
bool ReadInputInterval(const std::string& path, std::string* unit, std::string* value, std::string* error);

}  // namespace castflow
