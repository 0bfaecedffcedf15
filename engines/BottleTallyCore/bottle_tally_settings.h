// The bottle summary module's own setting: the program setup record and the engine record
// both hold it.
#pragma once

#include "framework/setup_values/setting_fields.h"

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SBottleTallySettings {
  // Write the (min) and (max) lines.
  int OutputMinMaxValues = 0;

  bool operator==(const SBottleTallySettings& other) const = default;

  static constexpr auto Fields() {
    return std::tuple{Field("OutputMinMaxValues", &SBottleTallySettings::OutputMinMaxValues)};
  }
};
