// Whether the header of an input file names a variable: the File Setup checks of the
// modules that need certain sensors (cell thermal correction, buoyancy, loop editing).
#pragma once

#include <string>

namespace castflow {

// TRUE when the header names a variable of that calc id and ordinal before its first
// "span" line or its "*END*" line. A file that cannot be opened or whose header is
// damaged is shown in an "Input File Error" box and ends the check with
// castflow::ui::UserException.
int HasVariable(const std::string& path, int calcId, int ordinal);

// A pressure column: calc id 64, 65, 67 or 95 with ordinal 0. Throws as HasVariable.
bool HasPressureVariable(const std::string& path);
// A temperature of sensor `ordinal` (calc id 115, 81, 116 or 97). Throws as HasVariable.
bool HasTemperatureVariable(const std::string& path, int ordinal);

}  // namespace castflow
