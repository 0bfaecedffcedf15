// The loop editing settings' defaults and the values accepted for them, shared by the
// engine record, the program setup record, its Data Setup page and the engine's own check.
#pragma once

#include <cmath>

#include "framework/setup_values/ranged_int.h"

// MinVelocityType values.
constexpr int MIN_VELOCITY_FIXED = 0;
constexpr int MIN_VELOCITY_PERCENT_OF_MEAN = 1;

namespace castflow::heavecut_settings {

constexpr CRangedInt kDefaultMinVelocityType{MIN_VELOCITY_FIXED, 0, 1, MIN_VELOCITY_FIXED};
constexpr double kDefaultMinCTD_Velocity = 0.25;     // m/s
constexpr double kDefaultTimeWindowSize = 300.0;     // seconds
constexpr double kDefaultPercentMeanSpeed = 20.0;    // percent
constexpr double kDefaultSurfaceSoakDepth = 10.0;    // m
constexpr double kDefaultSurfaceSoakDepthMin = 5.0;  // m
constexpr double kDefaultSurfaceSoakDepthMax = 20.0; // m
constexpr int kDefaultRemoveSurfaceSoak = 1;
constexpr int kDefaultUseDeckPressure = 1;
constexpr int kDefaultExcludeMarkedBad = 1;

constexpr double kMinSurfaceSoakDepth = 1.0;
constexpr double kMaxSurfaceSoakDepth = 100.0;

// 0 or more.
inline bool IsUsableMinVelocity(double value) { return std::isfinite(value) && value >= 0.0; }
// Window and percent: above 0.
inline bool IsUsablePositive(double value) { return std::isfinite(value) && value > 0.0; }
inline bool IsUsableSoakDepth(double value) {
  return value >= kMinSurfaceSoakDepth && value <= kMaxSurfaceSoakDepth;
}
// Soak minimum below the soak depth, maximum above it.
inline bool IsUsableSoakMin(double value, double depth) { return std::isfinite(value) && value < depth; }
inline bool IsUsableSoakMax(double value, double depth) { return std::isfinite(value) && value > depth; }

}  // namespace castflow::heavecut_settings
