// The scan marking settings and the durations accepted: the program setup record and the
// engine record both hold them; the Data Setup page and the engine check them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SFlagPickSettings {
  int Offset = -5;    // scans from the mark to the range's first scan
  int Duration = 10;  // scans from the range's first scan to its last

  // A shorter range would end before it begins.
  static constexpr SettingRange kDurationRange = Above(0);

  bool operator==(const SFlagPickSettings& other) const = default;

  static constexpr auto Fields() {
    using S = SFlagPickSettings;
    return std::tuple{Field("Offset", &S::Offset), Field("Duration", &S::Duration, kDurationRange)};
  }
};
