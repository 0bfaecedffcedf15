/*
 * Works out the range an axis covers, maps its values to pixels and back, and chooses its ticks
 * and labels. EffectiveRange takes the fixed limits or scans the series, and DrawableRange then
 * orders the ends, widens an empty range and lifts a log range above zero. AxisScale and MakeTicks
 * need such a range, since they take logarithms of its ends or divide by its span. Dates are
 * serial day numbers on the axis but are handled as seconds since 1970 while ticks are placed.
 */
#include "plot/chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/calendar/time_helpers.h"

namespace castflow::chart {

namespace {

constexpr double kLogFloor = 1e-8;
constexpr double kSerialDateOf1970 = 25569.0;  // 1 January 1970 as days since 30 Dec 1899
constexpr double kSecondsPerDay = 86400.0;

bool DrawnOnAxis(const ChartModel& model, const ChartSeries& series, int axis) {
  return axis == 0 || series.axis == axis;
}

// Which coordinate of a series an axis shows: X for the horizontal axes of the family.
bool AxisShowsX(const ChartModel& model, int axis) {
  // With SingleX, axis 0 shows X and the others Y; with any other family it is the reverse.
  return (model.family == ChartFamily::SingleX) == (axis == 0);
}

template <typename T>
void ScanValues(const T* values, std::size_t count, double null, bool log, double& lowest,
                double& highest, bool& found) {
  for (std::size_t i = 0; i < count; ++i) {
    const double v = values[i];
    if (IsNullValue(v, null) || (log && v <= 0.0)) continue;
    // The three results carry over between calls, so the ranges of several series merge. The first
    // usable value sets both ends, so a later one can pass at most one of them.
    if (!found) {
      lowest = highest = v;
      found = true;
    } else if (v < lowest) {
      lowest = v;
    } else if (v > highest) {
      highest = v;
    }
  }
}

}  // namespace

bool IsNullValue(double value, double null) {
  // A null held in a float series widens to a slightly different double: 0.1 becomes about
  // 0.1000000015. Comparing with the null rounded to float catches it.
  return !std::isfinite(value) || value == null || value == static_cast<double>(static_cast<float>(null));
}

bool AxisDataRange(const ChartModel& model, int axis, double& lowest, double& highest) {
  const bool showsX = AxisShowsX(model, axis);
  const double null = showsX ? model.null_x : model.null_y;
  const bool log = model.axes[axis].log;
  bool found = false;
  for (const ChartSeries& series : model.series) {
    if (!DrawnOnAxis(model, series, axis)) continue;
    const SeriesValues& values = showsX ? series.x : series.y;
    if (values.IsDouble()) {
      ScanValues(values.DoubleData(), values.size(), null, log, lowest, highest, found);
    } else if (values.FloatData() != nullptr) {
      ScanValues(values.FloatData(), values.size(), null, log, lowest, highest, found);
    }
  }
  return found;
}

AxisRange DrawableRange(AxisRange range, bool log) {
  if (!std::isfinite(range.minimum) || !std::isfinite(range.maximum)) {
    return log ? AxisRange{1.0, 10.0} : AxisRange{0.0, 1.0};
  }
  if (range.minimum > range.maximum) std::swap(range.minimum, range.maximum);
  if (log) {
    if (range.maximum <= 0.0) return {1.0, 10.0};
    // Keeps the minimum above zero: -5 to 100 becomes 1e-8 to 100. For a tiny maximum the floor
    // drops to a tenth of it, so 1e-9 gives 1e-10 and the floor stays below the maximum.
    range.minimum = std::max(range.minimum, std::min(kLogFloor, range.maximum / 10.0));
    if (range.minimum >= range.maximum) return {range.minimum / 10.0, range.maximum * 10.0};
    return range;
  }
  const double width = range.maximum - range.minimum;
  const double magnitude = std::max(std::fabs(range.minimum), std::fabs(range.maximum));
  // Zero width, or a width lost in the rounding of the ends: widen around the middle.
  if (!(width > magnitude * 1e-12) || !std::isfinite(width)) {
    // Halving before adding keeps the middle finite where the sum of the ends would overflow. 20
    // to 20 becomes 18 to 22, and 0 to 0 becomes -1 to 1.
    const double middle = range.minimum / 2.0 + range.maximum / 2.0;
    const double half = middle == 0.0 ? 1.0 : std::fabs(middle) * 0.1;
    return {middle - half, middle + half};
  }
  return range;
}

AxisRange EffectiveRange(const ChartModel& model, int axis) {
  const ChartAxis& settings = model.axes[axis];
  if (!settings.auto_range && std::isfinite(settings.minimum) && std::isfinite(settings.maximum) &&
      settings.minimum < settings.maximum) {
    return DrawableRange({settings.minimum, settings.maximum}, settings.log);
  }
  double lowest = 0.0;
  double highest = 0.0;
  if (!AxisDataRange(model, axis, lowest, highest)) {
    return settings.log ? AxisRange{1.0, 10.0} : AxisRange{0.0, 1.0};
  }
  if (settings.log) {
    return DrawableRange({std::max(lowest, kLogFloor), highest}, true);
  }
  // For data from 2 to 102 and a padding of 5, pad is 5: the maximum becomes 107, and the minimum,
  // -3, is held at 0 because no value is negative. A log axis is not padded.
  const double pad = (highest - lowest) * std::clamp(model.auto_range_padding, 0, 100) * 0.01;
  double minimum = lowest - pad;
  if (lowest >= 0.0 && minimum < 0.0) minimum = 0.0;
  return DrawableRange({minimum, highest + pad}, false);
}

AxisScale::AxisScale(AxisRange range, bool log, double pixel_at_minimum, double pixel_at_maximum)
    : range_(range), log_(log) {
  coord_min_ = log ? std::log10(range.minimum) : range.minimum;
  coord_max_ = log ? std::log10(range.maximum) : range.maximum;
  pixel_min_ = pixel_at_minimum;
  const double span = coord_max_ - coord_min_;
  // A log range of 1 to 1000 over pixels 0 to 300 gives 100 pixels per decade. An empty span gives
  // 0, which ToData tests before dividing.
  pixel_per_coord_ = span > 0.0 ? (pixel_at_maximum - pixel_at_minimum) / span : 0.0;
}

double AxisScale::ToPixel(double value) const {
  if (log_) {
    // A log axis has no place for zero or negative values, so the result is NaN and must be tested
    // before drawing. The inverted comparison also catches NaN input.
    if (!(value > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    value = std::log10(value);
  }
  return pixel_min_ + (value - coord_min_) * pixel_per_coord_;
}

double AxisScale::ToData(double pixel) const {
  const double coord = pixel_per_coord_ != 0.0 ? coord_min_ + (pixel - pixel_min_) / pixel_per_coord_ : coord_min_;
  return log_ ? std::pow(10.0, coord) : coord;
}

double SerialDateFromSeconds(double seconds) { return kSerialDateOf1970 + seconds / kSecondsPerDay; }
double SecondsFromSerialDate(double serial) { return (serial - kSerialDateOf1970) * kSecondsPerDay; }

std::string NumberTickText(double value, double step, bool reversed) {
  if (reversed) value = -value;
  // Must follow the sign change, which turns 0 into -0.
  if (std::fabs(value) < std::fabs(step) * 1e-9) value = 0.0;  // no "-0" from rounding
  char text[64];
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e7 || (step > 0.0 && step < 1e-5)) {
    std::snprintf(text, sizeof text, "%g", value);
  } else {
    int decimals = 0;
    if (step > 0.0 && std::isfinite(step)) {
      // Step 0.001 gives 3, and the 1e-9 keeps a logarithm a hair above 3 from giving 4. Steps
      // from 1 up give 0. Step 0.25 gives 1 here; scaled it is 2.5, so the test below raises it to
      // 2.
      decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
      // Steps such as 0.25 need one more digit than their power of ten.
      const double scaled = step * std::pow(10.0, decimals);
      if (std::fabs(scaled - std::round(scaled)) > 1e-6) ++decimals;
    }
    std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 10), value);
  }
  return text;
}

namespace {

std::string LogTickText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is not below span / max_major.
// Span 100 with 8 ticks gives raw 12.5 and power 10, hence step 20 and mantissa 2. LinearTicks
// uses the mantissa to split the step: 20 into four parts of 5, 10 or 50 into five.
double NiceStep(double span, int max_major, int& mantissa) {
  const double raw = span / std::max(1, max_major);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (int m : {1, 2, 5, 10}) {
    if (m * power >= raw * (1.0 - 1e-9)) {
      mantissa = m == 10 ? 1 : m;
      return m * power;
    }
  }
  mantissa = 1;
  return 10.0 * power;
}

void LinearTicks(const ChartAxis& axis, AxisRange range, int max_major, std::vector<AxisTick>& ticks) {
  const double span = range.maximum - range.minimum;
  const double tolerance = span * 1e-9;
  // A given step that would make more than 200 intervals is replaced by an automatic one; a minor
  // step finer than a fiftieth of the major leaves no minor ticks.
  const bool manual = !axis.auto_divisions && std::isfinite(axis.major_step) && axis.major_step > 0.0 &&
                      span / axis.major_step <= 200.0;
  double major = 0.0;
  double minor = 0.0;
  double first = 0.0;
  if (manual) {
    major = axis.major_step;
    minor = std::isfinite(axis.minor_step) && axis.minor_step > 0.0 && major / axis.minor_step <= 50.0
                ? axis.minor_step
                : major;
    // Given steps count from the start of the range, so 3 to 10 by 2 puts ticks at 3, 5, 7 and 9;
    // automatic ones lie on multiples of the step.
    first = range.minimum;
  } else {
    int mantissa = 1;
    major = NiceStep(span, max_major, mantissa);
    minor = major / (mantissa == 2 ? 4 : 5);
    first = std::ceil((range.minimum - tolerance) / major) * major;
  }
  for (int i = 0;; ++i) {
    const double value = first + i * major;
    if (value > range.maximum + tolerance || i > 1000) break;
    ticks.push_back({value, true, NumberTickText(value, major, axis.reversed)});
    for (int j = 1; minor < major; ++j) {
      const double between = value + j * minor;
      if (between >= value + major - tolerance || between > range.maximum + tolerance) break;
      ticks.push_back({between, false, {}});
    }
  }
  // Minor ticks below the first major one.
  if (minor < major) {
    // For 3 to 97 with major 20 and minor 5, first is 20 and this adds 15, 10 and 5. They come
    // last, so the list is not sorted by value.
    for (int j = 1; j < 50; ++j) {
      const double below = first - j * minor;
      if (below < range.minimum - tolerance) break;
      ticks.push_back({below, false, {}});
    }
  }
}

void LogTicks(AxisRange range, int max_major, std::vector<AxisTick>& ticks) {
  const double lo = std::log10(range.minimum);
  const double hi = std::log10(range.maximum);
  const int first = static_cast<int>(std::ceil(lo - 1e-9));
  const int last = static_cast<int>(std::floor(hi + 1e-9));
  const auto inside = [&](double v) { return v >= range.minimum * (1 - 1e-9) && v <= range.maximum * (1 + 1e-9); };
  if (last - first >= 1) {
    const int decades = last - first + 1;
    // Seven decades with room for 3 labels give (7 + 2) / 3 = 3, so the first, fourth and seventh
    // are labelled and minor ticks are dropped.
    const int every = std::max(1, (decades + max_major - 1) / std::max(1, max_major));
    for (int k = first - 1; k <= last; ++k) {
      const double decade = std::pow(10.0, k);
      if (k >= first && (k - first) % every == 0) ticks.push_back({decade, true, LogTickText(decade)});
      if (every == 1) {
        for (int m = 2; m <= 9; ++m) {
          if (inside(m * decade)) ticks.push_back({m * decade, false, {}});
        }
      }
    }
    return;
  }
  // Less than two decades: 1..9 times the powers of ten inside the range.
  std::vector<double> values;
  for (int k = first - 1; k <= last; ++k) {
    for (int m = 1; m <= 9; ++m) {
      const double v = m * std::pow(10.0, k);
      if (inside(v)) values.push_back(v);
    }
  }
  // For 2 to 30 there are 11 values; with max_major 6 every second one is major: 2, 4, 6, 8, 10
  // and 30.
  const std::size_t every = std::max<std::size_t>(1, (values.size() + max_major - 1) / std::max(1, max_major));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool major = i % every == 0;
    ticks.push_back({values[i], major, major ? LogTickText(values[i]) : std::string()});
  }
}

struct DateStep {
  double seconds;  // fixed-length steps
  int months;      // calendar steps (seconds 0)
};

std::string DateText(double serial, double step_seconds, bool with_date) {
  // A day fraction holds a time inexactly; without rounding, noon could be cut to 11:59:59.
  const double seconds = std::round(SecondsFromSerialDate(serial));
  struct tm time {};
  SecondsToTmPlus(static_cast<long long>(seconds), &time);
  char text[64];
  const char* month = castflow::MonthAbbreviation(time.tm_mon);
  if (step_seconds >= 86400.0 * 28) {
    if (step_seconds >= 86400.0 * 365) {
      std::snprintf(text, sizeof text, "%d", time.tm_year + 1900);
    } else {
      std::snprintf(text, sizeof text, "%s %d", month, time.tm_year + 1900);
    }
  } else if (step_seconds >= 86400.0) {
    std::snprintf(text, sizeof text, "%02d %s %d", time.tm_mday, month, time.tm_year + 1900);
  } else {
    char clock[16];
    if (step_seconds < 60.0) {
      std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    } else {
      std::snprintf(clock, sizeof clock, "%02d:%02d", time.tm_hour, time.tm_min);
    }
    if (with_date) {
      std::snprintf(text, sizeof text, "%s\n%02d %s %d", clock, time.tm_mday, month, time.tm_year + 1900);
    } else {
      std::snprintf(text, sizeof text, "%s", clock);
    }
  }
  return text;
}

void DateTicks(AxisRange range, int max_major, std::vector<AxisTick>& ticks) {
  const double start = SecondsFromSerialDate(range.minimum);
  const double end = SecondsFromSerialDate(range.maximum);
  const double span = end - start;
  static const double kFixed[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800,
                                  21600, 43200, 86400, 172800, 604800, 1209600};
  double step = 0.0;
  for (double s : kFixed) {
    if (span / s <= max_major) {
      step = s;
      break;
    }
  }
  if (step > 0.0) {
    const double tolerance = 1e-6 * step;
    long long previous_day = std::numeric_limits<long long>::min();
    // Ticks lie on multiples of the step since 1970, so weekly ones fall on Thursdays. The steps
    // are whole seconds and add up without drift.
    for (double t = std::ceil(start / step - 1e-9) * step; t <= end + tolerance; t += step) {
      // For steps under a day, the date goes below the clock time only at the first tick of each
      // day. Unlike a cast, floor also separates the days on either side of 1970.
      const long long day = static_cast<long long>(std::floor(t / 86400.0));
      ticks.push_back({SerialDateFromSeconds(t), true, DateText(SerialDateFromSeconds(t), step, day != previous_day)});
      previous_day = day;
      if (ticks.size() > 1000) break;
    }
    return;
  }
  // Calendar steps: months, then years.
  int months = 0;
  for (int m : {1, 2, 3, 6}) {
    if (span / (m * 30.44 * 86400.0) <= max_major) {
      months = m;
      break;
    }
  }
  if (months == 0) {
    const double years = span / (365.25 * 86400.0);
    for (double power = 1.0; months == 0; power *= 10.0) {
      for (int m : {1, 2, 5}) {
        // For 40 years with 8 intervals allowed, steps of 1 and 2 years need 40 and 20, and 5
        // years needs 8, so months becomes 60.
        if (years / (m * power) <= max_major) {
          months = static_cast<int>(m * power * 12);
          break;
        }
      }
      if (power > 1e6) months = 12000000;
    }
  }
  struct tm first {};
  SecondsToTmPlus(static_cast<long long>(std::floor(start)), &first);
  long long index = static_cast<long long>(first.tm_year + 1900) * 12 + first.tm_mon;
  // Rounds up to a multiple of the step, counting months from year 0, so quarters begin in
  // January, April, July and October: May 2021 is 24256 and becomes 24258, July.
  index = (index + months - 1) / months * months;
  const double label_step = months >= 12 ? 365.0 * 86400.0 : 30.0 * 86400.0;
  for (int guard = 0; guard < 1000; ++guard, index += months) {
    const long long year = index / 12;
    const int month = static_cast<int>(index % 12) + 1;
    const double t = static_cast<double>(castflow::DaysFromCivil(year, month, 1)) * 86400.0;
    // The starting month may already be a multiple, and its first day can then lie before the
    // range.
    if (t < start - 1e-6) continue;
    if (t > end + 1e-6) break;
    ticks.push_back({SerialDateFromSeconds(t), true, DateText(SerialDateFromSeconds(t), label_step, false)});
  }
}

}  // namespace

// The range must already be drawable, with positive ends on a log axis. The log setting wins over
// date_time when both are set.
std::vector<AxisTick> MakeTicks(const ChartAxis& axis, AxisRange range, int max_major) {
  std::vector<AxisTick> ticks;
  max_major = std::max(2, max_major);
  if (axis.log) {
    LogTicks(range, max_major, ticks);
  } else if (axis.date_time) {
    DateTicks(range, max_major, ticks);
  } else {
    LinearTicks(axis, range, max_major, ticks);
  }
  return ticks;
}

}  // namespace castflow::chart
