// The engine record of the loop editing module: the record head and the settings (how the
// minimum velocity is set, the surface soak settings, whether scans already marked bad
// are left out). The module front end fills it; DoHeaveCut reads it.
#pragma once

#include "engines/HeaveCutCore/heave_cut_settings.h"
#include "framework/core/module_data.h"

struct SHeaveCutData : SModuleData, SHeaveCutSettings {};
