// The buoyancy engine: one input .cnv in, the same scans out with the chosen stability
// and buoyancy frequency columns added before the flag column.
#pragma once

#include "engines/StabilityCore/buoyancy_data.h"

// Adds the columns and writes data->OutputPath. Returns 1 when done or stopped, 0 when the
// file failed (the reason was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoBuoyancy(SBuoyancyData* data);
