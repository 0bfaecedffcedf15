// The cast split settings: the program setup record and the engine record both hold them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// OutputFiles values.
constexpr int SPLIT_UP_AND_DOWN = 0;
constexpr int SPLIT_DOWN_ONLY = 1;

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SSplitSettings {
  CRangedInt OutputFiles{SPLIT_UP_AND_DOWN, SPLIT_UP_AND_DOWN, SPLIT_DOWN_ONLY, SPLIT_UP_AND_DOWN};
  // Scans whose flag holds the bad value go to neither file.
  int ExcludeMarkedBad = 1;

  bool operator==(const SSplitSettings& other) const = default;

  static constexpr auto Fields() {
    using S = SSplitSettings;
    return std::tuple{Field("OutputFiles", &S::OutputFiles), Field("ExcludeMarkedBad", &S::ExcludeMarkedBad)};
  }
};
