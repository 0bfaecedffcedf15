// The bad value: marks a missing or rejected value in converted data.
#pragma once

namespace castflow {

constexpr double kBadValue = -9.990e-29;

// The values taken for the bad value lie strictly between these two. Files carry it as
// text or as a float32, so the bounds allow the rounding of either form.
constexpr double kBadValueBelow = -9.9901e-29;
constexpr double kBadValueAbove = -9.9899e-29;

// Whether a value is the bad value.
inline bool IsBadValue(double v) { return v < kBadValueAbove && v > kBadValueBelow; }

}  // namespace castflow
