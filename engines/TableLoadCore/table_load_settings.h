// The text import settings' defaults and the values accepted for them, shared by the
// engine record, the program setup record and the engine's own check.
#pragma once

#include <cmath>

#include "framework/setup_values/ranged_int.h"

// ScanIntervalVariable values.
constexpr int INTERVAL_TIME = 0;      // seconds
constexpr int INTERVAL_PRESSURE = 1;  // decibars
constexpr int INTERVAL_DEPTH = 2;     // meters

namespace castflow::tableload_settings {

constexpr CRangedInt kDefaultIntervalVariable{INTERVAL_TIME, INTERVAL_TIME, INTERVAL_DEPTH, INTERVAL_TIME};
constexpr double kDefaultInterval = 0.5;

// Greater than 0.
inline bool IsUsableInterval(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace castflow::tableload_settings
