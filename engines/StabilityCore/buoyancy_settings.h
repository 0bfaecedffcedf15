// The buoyancy settings' defaults and the values accepted for them, shared by the engine
// record, the program setup record, its Data Setup page and the engine's own check.
#pragma once

#include <cmath>

#include "framework/setup_values/ranged_int.h"

// BuoyancyVariable values.
constexpr int BUOYANCY_USE_LATITUDE = 0;
constexpr int BUOYANCY_USE_GRAVITY = 1;

namespace castflow::buoyancy_settings {

constexpr CRangedInt kDefaultBuoyancyVariable{BUOYANCY_USE_LATITUDE, 0, 1, BUOYANCY_USE_LATITUDE};
constexpr double kDefaultLatitude = 30.0;    // degrees
constexpr double kDefaultGravity = 9.79324;  // m/s^2
constexpr double kDefaultWindowSize = 10.0;  // decibars
// The output columns: only N is written unless the user picks others.
constexpr int kDefaultStabilityE_1 = 0;
constexpr int kDefaultStabilityE_2 = 0;
constexpr int kDefaultBuoyancyFreq1 = 0;
constexpr int kDefaultBuoyancyFreq2 = 1;

constexpr double kMinLatitude = -90.0;
constexpr double kMaxLatitude = 90.0;
constexpr double kMinGravity = 9.75;
constexpr double kMaxGravity = 9.85;

inline bool IsUsableLatitude(double value) { return value >= kMinLatitude && value <= kMaxLatitude; }
inline bool IsUsableGravity(double value) { return value >= kMinGravity && value <= kMaxGravity; }
// Above 0.
inline bool IsUsableWindowSize(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace castflow::buoyancy_settings
