// The engine record of the cast split module: the record head, then which halves are
// written and whether scans marked bad are left out. The module front end fills it;
// DoSplit reads it and names its two files from the record's output path.
#pragma once

#include "engines/CastHalvesCore/split_settings.h"
#include "framework/core/module_data.h"

struct SSplitData : SModuleData {
  CRangedInt OutputFiles = castflow::split_settings::kDefaultOutputFiles;  // 0 downcast and upcast, 1 downcast only
  // Scans whose flag holds the bad value go to neither file.
  int ExcludeMarkedBad = castflow::split_settings::kDefaultExcludeMarkedBad;
};
