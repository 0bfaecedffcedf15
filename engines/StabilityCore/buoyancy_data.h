// The engine record of the buoyancy module: the record head, then whether gravity comes
// from the latitude or is given, the window and the four output columns. The module front
// end fills it; DoBuoyancy reads it.
#pragma once

#include "engines/StabilityCore/buoyancy_settings.h"
#include "framework/core/module_data.h"

struct SBuoyancyData : SModuleData, SBuoyancySettings {};
