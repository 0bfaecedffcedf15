// The engine record of the wild-point edit module: the record head, the two pass limits
// in standard deviations, the block length in scans, the distance from the mean within
// which data are kept, whether scans marked bad are left out, the variables and one
// select flag each. The module front end fills it; DoSpikeTrim reads it.
#pragma once

#include <vector>

#include "engines/SpikeTrimCore/spike_trim_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct SSpikeTrimData : SModuleData {
  double StdDevPassOne = castflow::spiketrim_settings::kDefaultPassOne;
  double StdDevPassTwo = castflow::spiketrim_settings::kDefaultPassTwo;
  int ScansPerBlock = castflow::spiketrim_settings::kDefaultScansPerBlock;
  double MinDelta = castflow::spiketrim_settings::kDefaultMinDelta;
  int ExcludeMarkedBad = castflow::spiketrim_settings::kDefaultExcludeMarkedBad;
  CCalcArray CalcArray;         // the variables, in the input header's order
  std::vector<int> SelectArray; // one per CalcArray element: nonzero = edited
};
