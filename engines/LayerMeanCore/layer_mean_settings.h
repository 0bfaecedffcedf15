// The bin averaging settings' defaults, shared by the engine record and the program setup
// record.
#pragma once

#include "framework/setup_values/ranged_int.h"

// BinType values.
constexpr int BIN_TYPE_PRESSURE = 0;
constexpr int BIN_TYPE_PRESSURE_NO_INTERPOLATION = 1;
constexpr int BIN_TYPE_DEPTH = 2;
constexpr int BIN_TYPE_SCAN_NUMBER = 3;
constexpr int BIN_TYPE_TIME_SECONDS = 4;
constexpr int BIN_TYPE_TIME_HOURS = 5;
constexpr int BIN_TYPE_DEPTH_NO_INTERPOLATION = 6;

// CastToProcess values.
constexpr int CAST_UP_AND_DOWN = 0;
constexpr int CAST_DOWN = 1;
constexpr int CAST_UP = 2;

namespace castflow::layermean_settings {

constexpr int kDefaultBinType = BIN_TYPE_PRESSURE;
constexpr double kDefaultBinSize = 1.0;
constexpr int kDefaultIncludeNumberScans = 0;
constexpr int kDefaultExcludeMarkedBad = 1;
constexpr int kDefaultScansToSkip = 0;
constexpr CRangedInt kDefaultCastToProcess{CAST_UP_AND_DOWN, CAST_UP_AND_DOWN, CAST_UP, CAST_UP_AND_DOWN};
constexpr int kDefaultIncludeSurfaceBin = 0;
constexpr double kDefaultSurfaceBinMinVal = 0.0;
constexpr double kDefaultSurfaceBinMaxVal = 0.0;
constexpr double kDefaultSurfaceBinVal = 0.0;

}  // namespace castflow::layermean_settings
