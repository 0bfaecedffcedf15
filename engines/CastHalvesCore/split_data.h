// The engine record of the cast split module: the record head and the settings (which
// halves are written, whether scans marked bad are left out). The module front end fills
// it; DoSplit reads it and names its two files from the record's output path.
#pragma once

#include "engines/CastHalvesCore/split_settings.h"
#include "framework/core/module_data.h"

struct SSplitData : SModuleData, SSplitSettings {};
