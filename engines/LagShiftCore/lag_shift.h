// The sensor alignment engine: one input .cnv in, the same scans out with chosen
// variables advanced in time.
#pragma once

#include "engines/LagShiftCore/lag_shift_data.h"

// Advances each variable of data->CalcArray by its advance value and writes
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoLagShift(SLagShift_Data* data);
