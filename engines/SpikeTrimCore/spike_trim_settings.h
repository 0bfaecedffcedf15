// The wild-point edit settings' defaults and the values accepted for them, shared by the
// engine record, the program setup record and the engine's own check.
#pragma once

#include <cmath>

namespace castflow::spiketrim_settings {

constexpr double kDefaultPassOne = 2.0;   // standard deviations
constexpr double kDefaultPassTwo = 20.0;  // standard deviations
constexpr int kDefaultScansPerBlock = 100;
constexpr double kDefaultMinDelta = 0.0;
constexpr int kDefaultExcludeMarkedBad = 1;

// Finite, greater than 0.
inline bool IsUsablePassLimit(double standardDeviations) {
  return std::isfinite(standardDeviations) && standardDeviations > 0.0;
}
// Greater than 0.
constexpr bool IsUsableBlock(int scans) { return scans > 0; }
// Finite, 0 or more.
inline bool IsUsableMinDelta(double distance) { return std::isfinite(distance) && distance >= 0.0; }

}  // namespace castflow::spiketrim_settings
