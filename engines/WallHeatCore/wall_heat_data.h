// The engine record of the conductivity cell thermal correction module: the record head,
// then per conductivity sensor (0 primary, 1 secondary) whether it is corrected, the
// temperature sensor it uses, the thermal anomaly amplitude alpha and the time constant
// 1/beta in seconds. The module front end fills it; DoWallHeat reads it.
#pragma once

#include "engines/WallHeatCore/wall_heat_settings.h"
#include "framework/core/module_data.h"

struct SWallHeat_Data : SModuleData {
  int Correct[2] = {castflow::wallheat_settings::kDefaultCorrect, castflow::wallheat_settings::kDefaultCorrect};
  int TempSensor[2] = {castflow::wallheat_settings::DefaultTempSensor(0),
                       castflow::wallheat_settings::DefaultTempSensor(1)};
  double Alpha[2] = {castflow::wallheat_settings::kDefaultAlpha, castflow::wallheat_settings::kDefaultAlpha};
  double Tau[2] = {castflow::wallheat_settings::kDefaultTau, castflow::wallheat_settings::kDefaultTau};
};
