// Scales of the chart axes: the range each axis draws (automatic or manual, made
// drawable), the mapping between data values and pixels, and the tick marks with their
// texts. No Qt.
//
// Ticks (our choice): linear axes step by 1, 2 or 5 times a power of ten, with 5, 4 or
// 5 minor divisions; manual divisions count from the range minimum. Log axes tick at
// decades (every few decades on a long axis) with minor ticks at 2..9 times a decade;
// a log axis shorter than two decades ticks at 1..9 times its powers of ten. Date/time
// axes step by 1, 2, 5, 10, 15 or 30 seconds or minutes, 1, 2, 3, 6 or 12 hours, 1, 2,
// 7 or 14 days, 1, 2, 3 or 6 months, or 1, 2 or 5 times a power of ten years, aligned on
// whole units in UTC.
#pragma once

#include <string>
#include <vector>

#include "plot/chart/chart_model.h"

namespace castflow::chart {

struct AxisRange {
  double minimum = 0.0;
  double maximum = 1.0;
  bool operator==(const AxisRange&) const = default;
};

// True when a value of a series coordinate is not drawn: not finite, or the null value
// (also as a float, since float columns hold the null rounded to float).
bool IsNullValue(double value, double null);

// The lowest and highest drawable value of what is drawn against `axis` (nulls,
// non-finite values and, on a log axis, values at or below 0 left out); false when
// there is none.
bool AxisDataRange(const ChartModel& model, int axis, double& lowest, double& highest);

// The range axis `axis` draws: the manual range, or (when auto or when the manual range
// is not usable: lower end not below the upper, or not finite) the data range widened by
// auto_range_padding on a linear axis, floored at 1e-8 on a log axis. A range of zero
// width is widened; an axis without drawable values gets 0 to 1 (1 to 10 when log).
AxisRange EffectiveRange(const ChartModel& model, int axis);

// Makes a range drawable: finite, lower end below the upper one (zero width widened), on
// a log axis both ends above 0.
AxisRange DrawableRange(AxisRange range, bool log);

// Maps data values of one axis onto a pixel direction: `pixel_at_minimum` is where the
// range minimum lands, `pixel_at_maximum` where the maximum lands.
class AxisScale {
 public:
  AxisScale() = default;
  AxisScale(AxisRange range, bool log, double pixel_at_minimum, double pixel_at_maximum);

  // Pixel of a value; NaN for a value the axis cannot show (at or below 0 on a log axis).
  double ToPixel(double value) const;
  double ToData(double pixel) const;
  const AxisRange& Range() const { return range_; }
  bool IsLog() const { return log_; }

 private:
  AxisRange range_;
  bool log_ = false;
  double coord_min_ = 0.0;  // range ends as coordinates: values, or decimal logarithms
  double coord_max_ = 1.0;
  double pixel_min_ = 0.0;
  double pixel_per_coord_ = 1.0;
};

struct AxisTick {
  double value = 0.0;
  bool major = true;
  std::string text;  // major ticks only; may hold two lines ('\n')
};

// The ticks of an axis over `range`, at most about `max_major` major ticks.
std::vector<AxisTick> MakeTicks(const ChartAxis& axis, AxisRange range, int max_major);

// The text of a value on a linear axis whose major step is `step`; reversed axes show
// the sign turned back.
std::string NumberTickText(double value, double step, bool reversed);

// Serial dates (days since 30 December 1899 00:00 UTC) and seconds since 1970.
double SerialDateFromSeconds(double seconds);
double SecondsFromSerialDate(double serial);

}  // namespace castflow::chart
