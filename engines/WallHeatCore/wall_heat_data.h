// The engine record of the conductivity cell thermal correction module: the record head,
// then per conductivity sensor (0 primary, 1 secondary) whether it is corrected, the
// temperature sensor it uses, the thermal anomaly amplitude alpha and the time constant
// 1/beta in seconds. The module front end fills it; DoWallHeat reads it.
#pragma once

#include "engines/WallHeatCore/wall_heat_settings.h"
#include "framework/core/module_data.h"

struct SWallHeat_Data : SModuleData, SWallHeatSettings {};
