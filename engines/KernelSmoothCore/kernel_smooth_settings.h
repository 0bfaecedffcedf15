// The window smoothing module's own setting: the program setup record and the engine
// record both hold it (each variable's filter setting is CKernelSmoothParam).
#pragma once

#include "framework/setup_values/setting_fields.h"

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SKernelSmoothSettings {
  int ExcludeMarkedBad = 1;

  bool operator==(const SKernelSmoothSettings& other) const = default;

  static constexpr auto Fields() {
    return std::tuple{Field("ExcludeMarkedBad", &SKernelSmoothSettings::ExcludeMarkedBad)};
  }
};
