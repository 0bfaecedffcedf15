// The conductivity cell thermal correction engine: one input .cnv in, the same scans out
// with the primary and secondary conductivity corrected for the heat stored in the cell.
#pragma once

#include "engines/WallHeatCore/wall_heat_data.h"

// Corrects the conductivity columns of the sensors whose Correct is set and writes
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoWallHeat(SWallHeat_Data* data);
