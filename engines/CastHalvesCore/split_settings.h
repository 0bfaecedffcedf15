// The cast split settings' defaults, shared by the engine record and the program setup
// record.
#pragma once

#include "framework/setup_values/ranged_int.h"

// OutputFiles values.
constexpr int SPLIT_UP_AND_DOWN = 0;
constexpr int SPLIT_DOWN_ONLY = 1;

namespace castflow::split_settings {

constexpr CRangedInt kDefaultOutputFiles{SPLIT_UP_AND_DOWN, SPLIT_UP_AND_DOWN, SPLIT_DOWN_ONLY, SPLIT_UP_AND_DOWN};
constexpr int kDefaultExcludeMarkedBad = 1;

}  // namespace castflow::split_settings
