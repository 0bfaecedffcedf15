// Which conductivity and temperature sensors the header of an input file names.
#pragma once

#include <string>

namespace castflow::wallheat_module {

// TRUE when the header names a variable of that calc id and ordinal before its first
// "span" line or its "*END*" line. A file that cannot be opened or whose header is
// damaged is shown in an "Input File Error" box and ends the check with
// castflow::ui::UserException.
int HasVariable(const std::string& path, int calcId, int ordinal);

struct SensorPresence {
  bool temperature[2] = {true, true};   // primary, secondary
  bool conductivity[2] = {true, true};
};

// The four sensors of the file; throws as HasVariable does. Temperature sensor i is any
// of the calc ids 115, 81, 116, 97 with ordinal i; conductivity sensor i calc id 12.
SensorPresence ReadSensorPresence(const std::string& path);

}  // namespace castflow::wallheat_module
