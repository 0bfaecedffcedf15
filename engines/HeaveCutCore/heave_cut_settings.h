// The loop editing settings and the values accepted for them: the program setup record and
// the engine record both hold them; the Data Setup page and the engine check them.
#pragma once

#include <cmath>

#include "framework/setup_values/setting_fields.h"

// MinVelocityType values.
constexpr int MIN_VELOCITY_FIXED = 0;
constexpr int MIN_VELOCITY_PERCENT_OF_MEAN = 1;

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SHeaveCutSettings {
  CRangedInt MinVelocityType{MIN_VELOCITY_FIXED, 0, 1, MIN_VELOCITY_FIXED};
  double MinCTD_Velocity = 0.25;  // m/s (decibars per second as they stand)
  double TimeWindowSize = 300.0;  // seconds, window of the mean speed
  // Minimum velocity in percent of the mean speed.
  double PercentMeanSpeed = 20.0;
  double SurfaceSoakDepth = 10.0;     // m, only reported
  double SurfaceSoakDepthMin = 5.0;   // m, below the soak depth
  double SurfaceSoakDepthMax = 20.0;  // m, above the soak depth
  int RemoveSurfaceSoak = 1;
  int UseDeckPressure = 1;
  int ExcludeMarkedBad = 1;

  static constexpr SettingRange kMinCTD_VelocityRange = AtLeast(0.0);
  static constexpr SettingRange kTimeWindowSizeRange = Above(0.0);
  static constexpr SettingRange kPercentMeanSpeedRange = Above(0.0);
  static constexpr SettingRange kSurfaceSoakDepthRange = Between(1.0, 100.0);

  bool operator==(const SHeaveCutSettings& other) const = default;

  // The soak limits are checked against the soak depth (IsUsableSoakMin, IsUsableSoakMax)
  // and are read and written after these.
  static constexpr auto Fields() {
    using S = SHeaveCutSettings;
    constexpr SetupForms kPsaOnly = SetupForms::kPsaOnly;
    return std::tuple{Field("MinVelocityType", &S::MinVelocityType),
                      Field("MinCTD_Velocity", &S::MinCTD_Velocity, kMinCTD_VelocityRange),
                      Field("TimeWindowSize", &S::TimeWindowSize, kTimeWindowSizeRange),
                      Field("PercentMeanSpeed", &S::PercentMeanSpeed, kPercentMeanSpeedRange),
                      Field("ExcludeMarkedBad", &S::ExcludeMarkedBad),
                      Field("RemoveSurfaceSoak", &S::RemoveSurfaceSoak, {}, kPsaOnly),
                      Field("UseDeckPressure", &S::UseDeckPressure, {}, kPsaOnly),
                      Field("SurfaceSoakDepth", &S::SurfaceSoakDepth, kSurfaceSoakDepthRange, kPsaOnly)};
  }
};

// Soak minimum below the soak depth, maximum above it.
inline bool IsUsableSoakMin(double value, double depth) { return std::isfinite(value) && value < depth; }
inline bool IsUsableSoakMax(double value, double depth) { return std::isfinite(value) && value > depth; }
