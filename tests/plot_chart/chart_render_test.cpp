// A chart drawn into an image: axes where the layout puts them, points where the
// conversion puts them, and drawing that no value can break.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/chart/axis_scale.h"
#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

using test::Draw;
using test::Is;
using test::MakeSeries;
using test::PixelOf;
using test::PlainModel;

// Draws small models into an image and checks both the geometry that comes back and the colours of
// single pixels. A test starts from PlainModel, adds axes and series, passes the model to Draw,
// then asks PixelOf, with the returned geometry, where a value should have landed. Distinct
// colours keep axes and series apart, so counting the pixels of one colour shows what was drawn
// and what strayed. The tests share only the colour constants and the model builder below.
constexpr ColorRef kRed = 0x0000FF;
// No colour is repeated, so the colour of a pixel tells which axis, or which series on that axis,
// it belongs to.
constexpr ColorRef kAxisColors[kAxisCount] = {0x008000, 0x800000, 0x000080, 0x800080, 0x808000};

// Shows the axes in their own colours and gives each axis from 1 on a series in the same colour.
// Axis 0 is the shared one and gets no series of its own, so series i belongs to axis i + 1, an
// offset the legend test relies on.
ChartModel FiveAxisModel(ChartFamily family) {
  ChartModel model = PlainModel(family);
  for (int k = 0; k < kAxisCount; ++k) {
    model.axes[k].shown = true;
    model.axes[k].color = kAxisColors[k];
    model.axes[k].label = "Axis " + std::to_string(k);
  }
  // For k = 3 the points are (1, 3), (2, 6) and (3, 9), stored as series[2] because PlainModel
  // comes without series.
  for (int k = 1; k < kAxisCount; ++k) model.series.push_back(MakeSeries({1, 2, 3}, {k * 1.0, k * 2.0, k * 3.0}, kAxisColors[k], k));
  return model;
}

TEST(ChartLayout, AxisLinesWhereTheLayoutPutsThem) {
  for (ChartFamily family : {ChartFamily::SingleX, ChartFamily::SingleY}) {
    SCOPED_TRACE(family == ChartFamily::SingleX ? "single X" : "single Y");
    const test::DrawnChart drawn = Draw(FiveAxisModel(family));
    const ChartGeometry& g = drawn.geometry;
    const QRect& plot = g.plot;
    for (int k = 0; k < kAxisCount; ++k) {
      const AxisGeometry& axis = g.axes[k];
      // A horizontal axis keeps its line as a y pixel, a vertical one as an x pixel. The other
      // coordinate is taken from the centre of the plot area.
      const QPoint middle = axis.horizontal ? QPoint(plot.center().x(), axis.line) : QPoint(axis.line, plot.center().y());
      EXPECT_TRUE(Is(drawn.image, middle, kAxisColors[k])) << "axis " << k;
      EXPECT_FALSE(axis.ticks.empty());
    }
    // Inner axes on the plot area, outer ones beyond them.
    if (family == ChartFamily::SingleX) {
      EXPECT_EQ(g.axes[0].line, plot.bottom());
      EXPECT_EQ(g.axes[1].line, plot.left());
      EXPECT_EQ(g.axes[2].line, plot.right());
      EXPECT_LT(g.axes[3].line, g.axes[1].line - 10);
      EXPECT_GT(g.axes[4].line, g.axes[2].line + 10);
    } else {
      EXPECT_EQ(g.axes[0].line, plot.left());
      EXPECT_EQ(g.axes[1].line, plot.bottom());
      EXPECT_EQ(g.axes[2].line, plot.top());
      // Pixel y grows downwards: the greater value puts axis 3 below axis 1, and the smaller one
      // puts axis 4 above axis 2.
      EXPECT_GT(g.axes[3].line, g.axes[1].line + 10);
      EXPECT_LT(g.axes[4].line, g.axes[2].line - 10);
    }
    // Everything stays inside the image.
    for (const AxisGeometry& axis : g.axes) EXPECT_TRUE(QRect(0, 0, test::kWidth, test::kHeight).contains(axis.band));
  }
}

TEST(ChartLayout, TextGrowsWithTheTarget) {
  ChartModel model = FiveAxisModel(ChartFamily::SingleX);
  model.title = "Title";
  const test::DrawnChart small = Draw(model);
  const test::DrawnChart big = Draw(model, {}, {}, QSize(1600, 1200));
  // The font size must double exactly, while the plot width may miss the double by up to 8 pixels.
  EXPECT_EQ(big.geometry.text_font.pixelSize(), 2 * small.geometry.text_font.pixelSize());
  EXPECT_NEAR(big.geometry.plot.width(), 2 * small.geometry.plot.width(), 8);
}

TEST(ChartPoints, SolidSquareLandsAtTheConvertedPixel) {
  // The values are given in the form the axis holds them: already negated for the reversed axis,
  // serial days for the date/time axis.
  struct Case {
    const char* what;
    bool log;
    bool reversed;
    bool date_time;
    double x, y;
    AxisRange x_range, y_range;
  };
  const double day = 38722.5;  // 5 January 2006 12:00 UTC as a serial date
  // Across the plot the points lie at 30 %, 30 %, 70 % (-3 in -10 to 0) and 40 % (0.1 of 0.25
  // days). Up the plot they lie at 40 %, except on the log axis: log10(20) is 1.30 of 3 decades,
  // about 43 %.
  const Case cases[] = {
      {"linear", false, false, false, 3, 40, {0, 10}, {0, 100}},
      {"log", true, false, false, 3, 20, {0, 10}, {1, 1000}},
      {"negated", false, true, false, -3, 40, {-10, 0}, {0, 100}},
      {"date/time", false, false, true, day + 0.1, 40, {day, day + 0.25}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartModel model = PlainModel();
    // Automatic ranges could move the ends, and the edge checks below need them exactly as the
    // case gives them.
    model.axes[0].auto_range = model.axes[1].auto_range = false;
    model.axes[0].minimum = c.x_range.minimum;
    model.axes[0].maximum = c.x_range.maximum;
    model.axes[0].reversed = c.reversed;
    model.axes[0].date_time = c.date_time;
    model.axes[1].minimum = c.y_range.minimum;
    model.axes[1].maximum = c.y_range.maximum;
    model.axes[1].log = c.log;
    ChartSeries series = MakeSeries({c.x}, {c.y}, kRed);
    // Without a line, red pixels can come only from the symbol, which the count at the end depends
    // on.
    series.method = PlotMethod::SymbolsOnly;
    series.symbol = Symbol::SolidSquare;
    model.series.push_back(series);
    const test::DrawnChart drawn = Draw(model);
    const QPoint centre = PixelOf(drawn.geometry, model.family, 1, c.x, c.y);
    const QRect& plot = drawn.geometry.plot;
    // The conversion itself: the range ends at the plot's edges.
    EXPECT_NEAR(drawn.geometry.axes[0].scale.ToPixel(c.x_range.minimum), plot.left(), 1e-9);
    // Pixel y grows downwards, so it is the maximum that belongs to the top edge.
    EXPECT_NEAR(drawn.geometry.axes[1].scale.ToPixel(c.y_range.maximum), plot.top(), 1e-9);
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) EXPECT_TRUE(Is(drawn.image, centre + QPoint(dx, dy), kRed)) << dx << "," << dy;
    }
    for (QPoint outside : {QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3)}) {
      EXPECT_FALSE(Is(drawn.image, centre + outside, kRed));
    }
    // The square reaches 2 pixels each way from its centre, 5 x 5 = 25. Counting over the whole
    // image also catches red that strayed far from the point.
    EXPECT_EQ(test::PixelsOf(drawn.image, kRed, drawn.image.rect()).size(), 25u);
  }
}

TEST(ChartLines, NullBreaksTheLineWithLiftPenAndIsJoinedWithout) {
  // As a plain number this is practically 0 and inside the axis range, so a null taken for a value
  // would show as a dip to the bottom of the plot.
  const double null = -9.99e-29;
  for (bool lift : {true, false}) {
    SCOPED_TRACE(lift ? "lift pen" : "join");
    ChartModel model = PlainModel();
    model.lift_pen = lift;
    model.null_y = null;
    model.axes[0].auto_range = model.axes[1].auto_range = false;
    model.axes[0].minimum = 0;
    model.axes[0].maximum = 4;
    model.axes[1].minimum = 0;
    model.axes[1].maximum = 2;
    model.series.push_back(MakeSeries({0, 1, 2, 3, 4}, {1, 1, null, 1, 1}, kRed));
    const test::DrawnChart drawn = Draw(model);
    const QPoint left = PixelOf(drawn.geometry, model.family, 1, 1, 1);
    const QPoint right = PixelOf(drawn.geometry, model.family, 1, 3, 1);
    // QRect includes both corners, so the columns of the two points themselves are left out:
    // points at 100 and 300 give 101 to 299, a width of 199. The full plot height is searched so
    // that a dip is counted too.
    const QRect between(QPoint(left.x() + 1, drawn.geometry.plot.top()), QPoint(right.x() - 1, drawn.geometry.plot.bottom()));
    const std::size_t lit = test::PixelsOf(drawn.image, kRed, between).size();
    if (lift) {
      EXPECT_EQ(lit, 0u);
      EXPECT_TRUE(Is(drawn.image, left, kRed));  // each piece ends at its last point
      EXPECT_TRUE(Is(drawn.image, right, kRed));
    } else {
      // A level line one pixel thick lights one pixel in each column; a dip or a gap would change
      // the count.
      EXPECT_EQ(lit, static_cast<std::size_t>(between.width()));
    }
  }
}

TEST(ChartLines, HugeAndNonFiniteValuesDrawWithoutHarm) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  ChartModel model = PlainModel();
  model.axes[0].auto_range = model.axes[1].auto_range = false;
  model.axes[0].minimum = -1;  // the first point off the axis line
  model.axes[0].maximum = 9;
  model.axes[1].maximum = 2;
  // The odd positions hold the troublesome values and the even ones hold 1, so each bad value has
  // good neighbours on both sides.
  model.series.push_back(MakeSeries({0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 1e30, 1, kInf, 1, kNaN, 1, -1e300, 1}, kRed));
  for (LineType type : {LineType::ThinSolid, LineType::ThickSolid, LineType::Dash}) {
    model.series[0].line_type = type;
    const test::DrawnChart drawn = Draw(model);
    const QRect& plot = drawn.geometry.plot;
    // Nothing outside the plot area.
    const std::vector<QPoint> all = test::PixelsOf(drawn.image, kRed, drawn.image.rect());
    // Two pixels of slack leave room for the width of the pen. ASSERT stops at the first stray
    // pixel instead of reporting thousands.
    for (const QPoint& p : all) ASSERT_TRUE(plot.adjusted(-2, -2, 2, 2).contains(p)) << p.x() << "," << p.y();
    // The pixel-by-pixel checks below need an unbroken thin line; a dashed one has gaps.
    if (type != LineType::ThinSolid) continue;
    // The rise to 1e30 is a straight vertical line at its start: clipped, not bent.
    const QPoint start = PixelOf(drawn.geometry, model.family, 1, 0, 1);
    // Between 1 and the top of the range at 2, the line to 1e30 moves only about 1e-30 along x, so
    // it must stay in the column of its start.
    for (int y = plot.top() + 1; y < start.y(); ++y) ASSERT_TRUE(Is(drawn.image, QPoint(start.x(), y), kRed)) << y;
    // Infinity and NaN are nulls: their neighbours are joined.
    EXPECT_TRUE(Is(drawn.image, PixelOf(drawn.geometry, model.family, 1, 3, 1), kRed));
    EXPECT_TRUE(Is(drawn.image, PixelOf(drawn.geometry, model.family, 1, 5, 1), kRed));
  }
}

TEST(ChartLines, DegenerateRangesAndEmptySeriesStillDrawTheAxes) {
  ChartModel model = PlainModel();
  model.axes[1].color = 0x008000;
  // No series at all, an empty series, a series of nulls only.
  for (int round = 0; round < 3; ++round) {
    if (round == 1) model.series.push_back(MakeSeries({}, {}, kRed));
    // The model is kept between rounds, so this one holds the empty series and the series of nulls
    // together.
    if (round == 2) model.series.push_back(MakeSeries({1, 2}, {model.null_y, model.null_y}, kRed));
    const test::DrawnChart drawn = Draw(model);
    EXPECT_TRUE(Is(drawn.image, QPoint(drawn.geometry.axes[1].line, drawn.geometry.plot.center().y()), 0x008000));
    EXPECT_TRUE(test::PixelsOf(drawn.image, kRed, drawn.image.rect()).empty());
  }
  // A constant series on an automatic axis: the range is widened and the line lies in the middle.
  model.series = {MakeSeries({0, 1, 2}, {5, 5, 5}, kRed)};
  test::DrawnChart drawn = Draw(model);
  EXPECT_TRUE(Is(drawn.image, QPoint(drawn.geometry.plot.center().x(), PixelOf(drawn.geometry, model.family, 1, 1, 5).y()), kRed));
  EXPECT_NEAR(PixelOf(drawn.geometry, model.family, 1, 1, 5).y(), drawn.geometry.plot.center().y(), 1);
  // An inverted manual range is drawn as automatic.
  model.axes[1].auto_range = false;
  model.axes[1].minimum = 10;
  // A minimum above the maximum cannot be scaled, so the range must come from the data again, here
  // the constant 5.
  model.axes[1].maximum = -10;
  drawn = Draw(model);
  EXPECT_EQ(drawn.geometry.axes[1].scale.Range(), EffectiveRange(model, 1));
  // The constant 5 is widened by 0.5 downwards. The fixed number is needed because the line above
  // only compares the drawing with EffectiveRange, and both could be wrong in the same way.
  EXPECT_NEAR(drawn.geometry.axes[1].scale.Range().minimum, 4.5, 1e-9);
}

TEST(ChartLegend, ListsTheSeriesItNames) {
  ChartModel model = FiveAxisModel(ChartFamily::SingleX);
  for (int i = 0; i < 4; ++i) model.series[i].label = "Series " + std::to_string(i);
  EXPECT_TRUE(Draw(model).geometry.legend_rect.isEmpty());
  // The entries are indices into model.series, which holds four series here, so 17 names none.
  model.legend = {0, 2, 17};  // an index out of range is left out
  const test::DrawnChart drawn = Draw(model);
  ASSERT_FALSE(drawn.geometry.legend_rect.isEmpty());
  EXPECT_GT(drawn.geometry.legend_rect.top(), drawn.geometry.axes[0].band.bottom());
  // Series 0 and 2 are drawn in the colours of axes 1 and 3; series 1 is not listed.
  EXPECT_FALSE(test::PixelsOf(drawn.image, kAxisColors[1], drawn.geometry.legend_rect).empty());
  EXPECT_FALSE(test::PixelsOf(drawn.image, kAxisColors[3], drawn.geometry.legend_rect).empty());
  // The colour of axis 2 belongs to series 1. Its line is still drawn in the plot, so only the
  // legend rectangle is searched.
  EXPECT_TRUE(test::PixelsOf(drawn.image, kAxisColors[2], drawn.geometry.legend_rect).empty());
}

}  // namespace
}  // namespace castflow::chart
