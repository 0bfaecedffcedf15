// Which conductivity and temperature sensors the header of an input file names.
#pragma once

#include <string>

#include "framework/pages/has_variable.h"

namespace castflow::wallheat_module {

using castflow::HasVariable;

struct SensorPresence {
  bool temperature[2] = {true, true};   // primary, secondary
  bool conductivity[2] = {true, true};
};

// The four sensors of the file; throws as HasVariable does. Temperature sensor i is any
// of the calc ids 115, 81, 116, 97 with ordinal i; conductivity sensor i calc id 12.
SensorPresence ReadSensorPresence(const std::string& path);

}  // namespace castflow::wallheat_module
