/*
 * Supplies the range values that turn counts into frequencies and the arithmetic that corrects
 * those frequencies with two references. A ReferenceTransform is fixed by its pair, so new
 * references need a new object.
 */
#include "engines/RawDecodeCore/frame_references.h"

#include <algorithm>
#include <cmath>

#include "engines/RawDecodeCore/scan_buffer.h"

namespace castflow {

namespace {
// Indexed by range type; each row lists A, B, C, D and flag.
constexpr RangeValues kRanges[9] = {
    {2100.0, 6250000.0, 2100.0, 19.0, 0}, {2900.0, 6250000.0, 2100.0, 19.0, 0},
    {210.0, 8702500.0, 2100.0, 19.0, 0},  {2900.0, 6250000.0, 1950.0, 17.0, 0},
    {244.0, 7562500.0, 1950.0, 17.0, 0},  {2900.0, 6250000.0, 1950.0, 17.0, 1},
    {244.0, 7562500.0, 1950.0, 17.0, 1},  {2900.0, 6250000.0, 1950.0, 12.0, 1},
    {303.0, 6250000.0, 1950.0, 17.0, 1},
};
constexpr double kReferenceScale = 95758860.540629802854;
constexpr double kOffsetScale = 1.1949586754315026e-7;
constexpr double kFloor = 41634.27993192709;
}  // namespace

bool SetRangeType(int rangeType, RangeValues* values) {
  if (rangeType < 0 || rangeType > 8) return false;
  *values = kRanges[rangeType];
  return true;
}

RangeValues MooredRangeValues(bool narrowRange) {
  return RangeValues{narrowRange ? 303.0 : 2100.0, 6250000.0, 2100.0, 19.0, 0};
}

ReferenceTransform::ReferenceTransform(double r1, double r2) {
  k_ = (r1 * r1 - r2 * r2) / kReferenceScale;
  // Equal or reversed references make k_ zero or negative, unusable as the divisor in Apply, so no
  // scaling or offset is applied.
  if (k_ < 0.001) {
    k_ = 1.0;
    e_ = 0.0;
  } else {
    // With this offset, Apply turns r2 squared into 1 / kOffsetScale and r1 squared into that plus
    // kReferenceScale.
    e_ = r2 * r2 - k_ / kOffsetScale;
  }
}

double ReferenceTransform::Apply(double f) const {
  // The clamp keeps the root's argument from going negative: low frequencies give 0, not NaN.
  return std::sqrt(std::max((f * f - e_) / k_, kFloor) - kFloor);
}

int PressureTemperatureWordFromStatus(int word, int electronicsCode) {
  // Both scales end at 5 V: word 4095 normally, word 32760 for code 755.
  const double volts = electronicsCode == 755 ? word * 0.00015262515262515263 : word * 0.001221001221001221;
  return PressureTemperatureWordFromVolts(volts);
}

}  // namespace castflow
