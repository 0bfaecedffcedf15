/*
 * Looks up the primary (ordinal 0) and secondary (ordinal 1) sensors in the file, one pair per
 * pass.
 */
#include "modules/WallHeat/sensor_presence.h"

namespace castflow::wallheat_module {

SensorPresence ReadSensorPresence(const std::string& path) {
  SensorPresence presence;
  for (int i = 0; i < 2; ++i) {
    presence.temperature[i] = HasTemperatureVariable(path, i);
    presence.conductivity[i] = HasVariable(path, 12, i) != 0;
  }
  return presence;
}

}  // namespace castflow::wallheat_module
