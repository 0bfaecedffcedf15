// The engine record of the scan marking module: the record head, then where each range
// begins relative to its marked scan and how many scans it spans. The module front end
// fills it; DoFlagPick reads it.
#pragma once

#include "engines/FlagPickCore/flag_pick_settings.h"
#include "framework/core/module_data.h"

struct SFlagPickData : SModuleData {
  int Offset = castflow::flagpick_settings::kDefaultOffset;      // scans from the mark to the range's first scan
  int Duration = castflow::flagpick_settings::kDefaultDuration;  // scans from the range's first scan to its last
};
