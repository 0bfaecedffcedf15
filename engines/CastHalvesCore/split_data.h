// The engine record of the cast split module: the record head, then which halves are
// written and whether scans marked bad are left out. The module front end fills it;
// DoSplit reads it and names its two files from the record's output path.
#pragma once

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"

struct SSplitData : SModuleData {
  CRangedInt OutputFiles{0, 0, 1, 0};  // 0 downcast and upcast, 1 downcast only
  int ExcludeMarkedBad = 1;            // scans whose flag holds the bad value go to neither file
};
