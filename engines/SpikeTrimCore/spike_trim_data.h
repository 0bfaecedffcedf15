// The engine record of the wild-point edit module: the record head, the settings (pass
// limits, block length, distance from the mean, whether scans marked bad are left out),
// the variables and one select flag each. The module front end fills it; DoSpikeTrim
// reads it.
#pragma once

#include <vector>

#include "engines/SpikeTrimCore/spike_trim_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct SSpikeTrimData : SModuleData, SSpikeTrimSettings {
  CCalcArray CalcArray;          // the variables, in the input header's order
  std::vector<int> SelectArray;  // one per CalcArray element: nonzero = edited
};
