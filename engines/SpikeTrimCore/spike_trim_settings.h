// The wild-point edit settings and the values accepted for them: the program setup record
// and the engine record both hold them; the Data Setup page and the engine check them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SSpikeTrimSettings {
  double StdDevPassOne = 2.0;   // standard deviations
  double StdDevPassTwo = 20.0;  // standard deviations
  int ScansPerBlock = 100;
  double MinDelta = 0.0;  // data this close to the mean are kept
  int ExcludeMarkedBad = 1;

  static constexpr SettingRange kPassLimitRange = Above(0.0);
  static constexpr SettingRange kScansPerBlockRange = Above(0);
  static constexpr SettingRange kMinDeltaRange = AtLeast(0.0);

  bool operator==(const SSpikeTrimSettings& other) const = default;

  static constexpr auto Fields() {
    using S = SSpikeTrimSettings;
    return std::tuple{Field("StdDevPassOne", &S::StdDevPassOne, kPassLimitRange),
                      Field("StdDevPassTwo", &S::StdDevPassTwo, kPassLimitRange),
                      Field("ScansPerBlock", &S::ScansPerBlock, kScansPerBlockRange),
                      Field("MinDelta", &S::MinDelta, kMinDeltaRange),
                      Field("ExcludeMarkedBad", &S::ExcludeMarkedBad)};
  }
};
