// The buoyancy settings and the values accepted for them: the program setup record and the
// engine record both hold them; the Data Setup page and the engine check them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// BuoyancyVariable values.
constexpr int BUOYANCY_USE_LATITUDE = 0;
constexpr int BUOYANCY_USE_GRAVITY = 1;

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SBuoyancySettings {
  CRangedInt BuoyancyVariable{BUOYANCY_USE_LATITUDE, 0, 1, BUOYANCY_USE_LATITUDE};
  double Latitude = 30.0;    // degrees
  double Gravity = 9.79324;  // m/s^2
  double WindowSize = 10.0;  // decibars
  // The output columns: only N is written unless the user picks others.
  int StabilityE_1 = 0;   // E [rad^2/m]
  int StabilityE_2 = 0;   // E [10^-8 rad^2/m]
  int BuoyancyFreq1 = 0;  // N^2 [rad^2/s^2]
  int BuoyancyFreq2 = 1;  // N [cycles/hour]

  static constexpr SettingRange kLatitudeRange = Between(-90.0, 90.0);
  static constexpr SettingRange kGravityRange = Between(9.75, 9.85);
  static constexpr SettingRange kWindowSizeRange = Above(0.0);

  bool operator==(const SBuoyancySettings& other) const = default;

  static constexpr auto Fields() {
    using S = SBuoyancySettings;
    return std::tuple{Field("BuoyancyVariable", &S::BuoyancyVariable),
                      Field("Latitude", &S::Latitude, kLatitudeRange),
                      Field("Gravity", &S::Gravity, kGravityRange),
                      Field("WindowSize", &S::WindowSize, kWindowSizeRange),
                      Field("StabilityE_1", &S::StabilityE_1),
                      Field("StabilityE_2", &S::StabilityE_2),
                      Field("BuoyancyFreq1", &S::BuoyancyFreq1),
                      Field("BuoyancyFreq2", &S::BuoyancyFreq2)};
  }
};
