// The engine record of the window smoothing module: the record head, whether scans
// marked bad are left out, the variables and one filter setting each. The module front
// end fills it; DoKernelSmooth reads it.
#pragma once

#include <vector>

#include "engines/KernelSmoothCore/kernel_smooth_param.h"
#include "engines/KernelSmoothCore/kernel_smooth_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct SKernelSmoothData : SModuleData, SKernelSmoothSettings {
  CCalcArray CalcArray;                          // the variables, in the input header's order
  std::vector<CKernelSmoothParam> FilterParams;  // one per CalcArray element
};
