// The conductivity cell thermal correction settings' defaults and the values accepted for
// them, shared by the engine record, the program setup record and the engine's own check.
#pragma once

#include <cmath>

namespace castflow::wallheat_settings {

constexpr int kDefaultCorrect = 1;  // both sensors corrected
constexpr double kDefaultAlpha = 0.03;
constexpr double kDefaultTau = 7.0;  // seconds
// Each conductivity sensor with its own temperature sensor (0 primary, 1 secondary).
constexpr int DefaultTempSensor(int sensor) { return sensor; }
constexpr bool IsUsableTempSensor(int value) { return value == 0 || value == 1; }

// Alpha and 1/beta: 0 or more.
inline bool IsUsableSetting(double value) { return std::isfinite(value) && value >= 0.0; }

}  // namespace castflow::wallheat_settings
