// Ranges, pixel mapping and ticks of the chart axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/chart/axis_scale.h"
#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs each case through the y values of axis 1 and compares the range that would be drawn with
// the expected one. The cases cover automatic ranges, manual ones, and manual ones that cannot be
// used.
TEST(ChartRanges, AutomaticManualAndDegenerate) {
  struct Case {
    const char* what;
    std::vector<double> y;
    bool log;
    bool auto_range;
    double minimum, maximum;
    AxisRange expected;
  };
  const double null = -9.99e-29;
  // Automatic linear ranges are padded by 5 percent of the span on both sides: 2 to 10 spans 8, so
  // 0.4 is added at each end. For 0.1 to 10 the padding of 0.495 would pass below 0 and stops
  // there, as no value is negative. A zero width is widened by a tenth of the value, or by 1 when
  // the value is 0. The null is listed a second time after a trip through float, because it must
  // also be recognised in its rounded form.
  const Case cases[] = {
      {"padding", {2, 10}, false, true, 0, 0, {1.6, 10.4}},
      {"padding floored at 0", {0.1, 10}, false, true, 0, 0, {0, 10.495}},
      {"padding below 0", {-2, 10}, false, true, 0, 0, {-2.6, 10.6}},
      {"nulls and non-finite values left out", {5, null, kNaN, kInf, 15, static_cast<float>(null)}, false, true, 0, 0, {4.5, 15.5}},
      {"log: no padding, values at or below 0 left out", {-1, 0, 0.5, 200}, true, true, 0, 0, {0.5, 200}},
      {"zero width widened", {7, 7}, false, true, 0, 0, {6.3, 7.7}},
      {"zero width at 0", {0, 0}, false, true, 0, 0, {-1, 1}},
      {"no drawable value", {null, kNaN}, false, true, 0, 0, {0, 1}},
      {"no drawable value, log", {-5}, true, true, 0, 0, {1, 10}},
      {"manual", {1, 2}, false, false, -3, 8, {-3, 8}},
      {"manual inverted drawn as auto", {2, 10}, false, false, 8, -3, {1.6, 10.4}},
      {"manual empty drawn as auto", {2, 10}, false, false, 5, 5, {1.6, 10.4}},
      {"manual log below 0 floored", {1, 2}, true, false, -5, 100, {1e-8, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartModel model = test::PlainModel();
    model.null_y = null;
    model.axes[1].log = c.log;
    model.axes[1].auto_range = c.auto_range;
    model.axes[1].minimum = c.minimum;
    model.axes[1].maximum = c.maximum;
    // The x values are all 1 and do not matter; each series only needs as many of them as it has y
    // values.
    model.series.push_back(test::MakeSeries(std::vector<double>(c.y.size(), 1.0), c.y, 0));
    const AxisRange range = EffectiveRange(model, 1);
    // The tolerance grows with the expected value but never falls below 1e-9, so it works at 0 and
    // still tells the log floor of 1e-8 from 0.
    EXPECT_NEAR(range.minimum, c.expected.minimum, 1e-9 * (1 + std::fabs(c.expected.minimum)));
    EXPECT_NEAR(range.maximum, c.expected.maximum, 1e-9 * (1 + std::fabs(c.expected.maximum)));
  }
}

TEST(ChartScale, MapsBothWaysOnLinearAndLogAxes) {
  // The last two arguments are the pixels of the minimum and the maximum. The value 5 is halfway,
  // so it lands at 100 + 0.5 * 500 = 350.
  const AxisScale linear({0, 10}, false, 100, 600);
  EXPECT_DOUBLE_EQ(linear.ToPixel(5), 350);
  EXPECT_DOUBLE_EQ(linear.ToData(350), 5);
  const AxisScale down({0, 10}, false, 500, 100);  // vertical: maximum at the top
  EXPECT_DOUBLE_EQ(down.ToPixel(10), 100);
  // Three decades over 300 pixels give 100 pixels each, so 10 lies at pixel 100, and pixel 200
  // reads back as 100.
  const AxisScale log({1, 1000}, true, 0, 300);
  EXPECT_NEAR(log.ToPixel(10), 100, 1e-9);
  EXPECT_NEAR(log.ToData(200), 100, 1e-9);
  // A log axis has no place for 0 or negative values. NaN marks them, so a caller has to test the
  // result before using it as a pixel.
  EXPECT_TRUE(std::isnan(log.ToPixel(0)));
  EXPECT_TRUE(std::isnan(log.ToPixel(-3)));
}

std::vector<double> MajorValues(const std::vector<AxisTick>& ticks) {
  std::vector<double> values;
  for (const AxisTick& tick : ticks) {
    if (tick.major) values.push_back(tick.value);
  }
  return values;
}

std::vector<std::string> MajorTexts(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> texts;
  for (const AxisTick& tick : ticks) {
    if (tick.major) texts.push_back(tick.text);
  }
  return texts;
}

// The last argument of MakeTicks guides how many major ticks are wanted, not how many must come:
// -20 to 80 with 3 takes a step of 50 and only 0 and 50 fall inside. Ticks lie on multiples of the
// step, so 0.13 to 0.61 starts at 0.2.
TEST(ChartTicks, StepsOfOneTwoAndFive) {
  ChartAxis axis;
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {0, 10}, 6)), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {0.13, 0.61}, 6)), (std::vector<std::string>{"0.2", "0.3", "0.4", "0.5", "0.6"}));
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {-20, 80}, 3)), (std::vector<std::string>{"0", "50"}));
  // Four minor divisions in a step of 2.
  const std::vector<AxisTick> ticks = MakeTicks(axis, {0, 4}, 3);
  // Minor ticks come every 2 / 4 = 0.5, so 0 to 4 holds 9 ticks in all, 3 of them major.
  EXPECT_EQ(ticks.size(), 9u);
  // Reversed axes hold negated values and show them with the sign turned back.
  axis.reversed = true;
  // Turning the sign of zero gives a negative zero in floating point, which must still be printed
  // as plain 0.
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {-1000, -0}, 3)), (std::vector<std::string>{"1000", "500", "0"}));
}

TEST(ChartTicks, ManualDivisionsCountFromTheMinimum) {
  ChartAxis axis;
  axis.auto_divisions = false;
  axis.major_step = 2.5;
  axis.minor_step = 1.25;
  const std::vector<AxisTick> ticks = MakeTicks(axis, {1, 11}, 6);
  EXPECT_EQ(MajorValues(ticks), (std::vector<double>{1, 3.5, 6, 8.5, 11}));
  // The range of 10 divided by the minor step of 1.25 gives 8 intervals and so 9 ticks, counting
  // the 5 major ones once.
  EXPECT_EQ(ticks.size(), 9u);
  EXPECT_EQ(MajorTexts(ticks).front(), "1.0");
  axis.major_step = 0.0;  // unusable: automatic
  EXPECT_EQ(MajorValues(MakeTicks(axis, {0, 10}, 6)).size(), 6u);
}

TEST(ChartTicks, DecadesOnLogAxes) {
  ChartAxis axis;
  axis.log = true;
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {0.01, 1000}, 10)), (std::vector<std::string>{"0.01", "0.1", "1", "10", "100", "1000"}));
  // The range spans 16 decades and has room for about 5 labels, so only every fourth power of ten
  // is labelled.
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {1e-8, 1e8}, 5)), (std::vector<std::string>{"1e-08", "0.0001", "1", "10000", "1e+08"}));
  // Less than two decades: 1..9 times the powers of ten.
  EXPECT_EQ(MajorTexts(MakeTicks(axis, {2, 8}, 10)), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
}

TEST(ChartTicks, CalendarStepsOnDateAxes) {
  ChartAxis axis;
  axis.date_time = true;
  // 5 January 2006 12:00 to 18:00 UTC.
  const double start = SerialDateFromSeconds(1136462400.0);
  // The .5 is noon, since whole serial dates fall on midnight UTC.
  EXPECT_DOUBLE_EQ(start, 38722.5);
  const std::vector<AxisTick> hours = MakeTicks(axis, {start, start + 0.25}, 4);
  // The date stands under the first label only; the later ones on the same day show just the time.
  EXPECT_EQ(MajorTexts(hours), (std::vector<std::string>{"12:00\n05 Jan 2006", "14:00", "16:00", "18:00"}));
  // Across midnight the date comes again.
  const std::vector<AxisTick> night = MakeTicks(axis, {start + 0.25, start + 0.75}, 3);
  EXPECT_EQ(MajorTexts(night), (std::vector<std::string>{"18:00\n05 Jan 2006", "00:00\n06 Jan 2006", "06:00"}));
  const std::vector<AxisTick> months = MakeTicks(axis, {start, start + 200}, 4);
  // The range runs from 5 January to late July. Ticks stand at the start of a month, two months
  // apart, and 1 January lies before the range, so March comes first.
  EXPECT_EQ(MajorTexts(months), (std::vector<std::string>{"Mar 2006", "May 2006", "Jul 2006"}));
  const std::vector<AxisTick> seconds = MakeTicks(axis, {start, start + 20.0 / 86400}, 5);
  // The range ends exactly on this tick, which must not be lost to rounding in the fractions of a
  // day.
  EXPECT_EQ(MajorTexts(seconds).back(), "12:00:20");
  const std::vector<AxisTick> years = MakeTicks(axis, {start, start + 365.25 * 30}, 4);
  EXPECT_EQ(MajorTexts(years), (std::vector<std::string>{"2010", "2020", "2030"}));
}

TEST(ChartText, CutByCharactersNotBytes) {
  EXPECT_EQ(CutToCharacters("Temperature", 4), "Temp");
  // The literals are split because C and F are hex digits and would otherwise be read as part of
  // the escape before them. Three characters are kept here, which take four bytes.
  EXPECT_EQ(CutToCharacters("\xC2\xB0" "C \xC2\xB0" "F", 3), "\xC2\xB0" "C ");  // "°C °F"
  EXPECT_EQ(CutToCharacters("short", 48), "short");
}

}  // namespace
}  // namespace castflow::chart

namespace castflow::chart {
namespace {

TEST(ChartSeriesValues, KeepTheirCountAndKind) {
  auto floats = std::make_shared<const std::vector<float>>(std::vector<float>{1, 2, 3, 4});
  // The count limits how much of the shared array is seen, so only the first two of its four
  // values belong to the series.
  const SeriesValues first_two(floats, 2);
  EXPECT_EQ(first_two.size(), 2u);
  EXPECT_FALSE(first_two.IsDouble());
  EXPECT_EQ(first_two[1], 2.0);
  EXPECT_EQ(SeriesValues(floats, 10).size(), 4u);  // never past the array
  EXPECT_EQ(SeriesValues(floats).size(), 4u);
  const SeriesValues doubles = SeriesValues::Copy(std::vector<double>{0.5});
  EXPECT_TRUE(doubles.IsDouble());
  EXPECT_EQ(doubles[0], 0.5);
  EXPECT_TRUE(SeriesValues().empty());
}

}  // namespace
}  // namespace castflow::chart
