// The bad value: marks a missing or rejected value in converted data.
#pragma once

namespace castflow {

constexpr double kBadValue = -9.990e-29;

// Whether a value is the bad value. Files carry it as text or as a float32, so the test
// allows the rounding of either form.
inline bool IsBadValue(double v) { return v < -9.9899e-29 && v > -9.9901e-29; }

}  // namespace castflow
