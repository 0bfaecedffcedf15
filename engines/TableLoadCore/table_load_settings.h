// The text import settings and the values accepted for them: the program setup record and
// the engine record both hold them; the Data Setup page and the engine check them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// ScanIntervalVariable values.
constexpr int INTERVAL_TIME = 0;      // seconds
constexpr int INTERVAL_PRESSURE = 1;  // decibars
constexpr int INTERVAL_DEPTH = 2;     // meters

// The module's settings, each with its default; Fields() names them as the .psa does.
struct STableLoadSettings {
  CRangedInt ScanIntervalVariable{INTERVAL_TIME, INTERVAL_TIME, INTERVAL_DEPTH, INTERVAL_TIME};
  double ScanIntervalValue = 0.5;

  static constexpr SettingRange kScanIntervalValueRange = Above(0.0);

  bool operator==(const STableLoadSettings& other) const = default;

  static constexpr auto Fields() {
    using S = STableLoadSettings;
    return std::tuple{Field("ScanIntervalVariable", &S::ScanIntervalVariable),
                      Field("ScanIntervalValue", &S::ScanIntervalValue, kScanIntervalValueRange)};
  }
};
