// The engine record of the scan marking module: the record head, then where each range
// begins relative to its marked scan and how many scans it spans. The module front end
// fills it; DoFlagPick reads it.
#pragma once

#include "framework/core/module_data.h"

struct SFlagPickData : SModuleData {
  int Offset = -5;    // scans from the mark to the range's first scan
  int Duration = 10;  // scans from the range's first scan to its last; at least 1
};
