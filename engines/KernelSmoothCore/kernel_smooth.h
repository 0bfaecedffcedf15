// The window smoothing engine: one input .cnv in, the same scans out with chosen
// variables smoothed over a moving window of scans.
#pragma once

#include "engines/KernelSmoothCore/kernel_smooth_data.h"

// Smooths each variable of data->CalcArray whose filter type is not None and writes
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoKernelSmooth(SKernelSmoothData* data);
