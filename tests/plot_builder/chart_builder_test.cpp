// Charts built from plot data and the plot setup: titles and labels, the one-file overlay
// fallback, series and axes of both families, overlays, legends, mapped extra axes, kept
// and recreated charts, and date/time axes.
#include <QImage>
#include <QPainter>

#include <cmath>

#include "plot/chart/axis_scale.h"
#include "plot/chart/chart_layout.h"
#include "tests/plot_builder/builder_fixture.h"

namespace castflow::test {
namespace {

// The position in the array is the axis number and the value is the file's column, so pressure is
// axis 0 and conductivity axis 3. Tests that pick a series or an axis by number rely on this
// order.
constexpr std::array<int, 5> kProfileColumns = {kPressure, kTemperature, kSalinity, kConductivity, kFluorescence};
constexpr std::array<int, 5> kSeriesColumns = {kElapsedHours, kTemperature, kSalinity, kConductivity, kFluorescence};

TEST_F(ChartBuilderTest, TitleAndLabelsAreCutByCharacters) {
  Casts(1);
  working_.PlotType.SetValue(PLOT_SINGLE_Y);
  working_.Title = "";
  working_.AddFileName = 1;
  Builder(kProfileColumns);
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(Model().title, CastName(0));  // the file name alone, without ", "
  EXPECT_EQ(Model().axes[0].label, files_[0]->GetDisplayName(kPressure));
  EXPECT_EQ(title_, "Chart View View");

  // Each character takes two bytes in UTF-8, so the title is 600 bytes long. The cut at 255
  // characters must leave 510 bytes; a cut at 255 bytes would end in the middle of a character.
  std::string long_title;
  for (int i = 0; i < 300; ++i) long_title += "\xC3\xA9";  // 300 times e acute
  working_.Title = long_title;
  working_.Axis[1].AutoLabel = 0;
  working_.Axis[1].CustomLabel = std::string(60, 'T');
  // The setup was changed behind the builder's back, so the flag asks the next BuildChart to bring
  // the existing chart up to date.
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(Model().title, long_title.substr(0, 2 * 255));
  EXPECT_EQ(Model().axes[1].label, std::string(48, 'T'));
  working_.AddFileName = 0;
  working_.Title = "Station 4";
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(Model().title, "Station 4");
}

TEST_F(ChartBuilderTest, OneFileOverlayIsDrawnAsItsPlainType) {
  Casts(1);
  Builder(kProfileColumns);
  // BuildChart writes the plain type back into the working copy, one below its overlay type, so
  // each round has to set the overlay type again before building.
  for (int type : {PLOT_SINGLE_X_OVERLAY, PLOT_SINGLE_Y_OVERLAY, PLOT_TS_OVERLAY}) {
    working_.PlotType.SetValue(type);
    state_.refresh[0] = false;
    ASSERT_TRUE(builder_->BuildChart(0));
    EXPECT_EQ(working_.PlotType.value, type - 1);
    EXPECT_EQ(title_, "Chart View View");
    EXPECT_FALSE(builder_->IsMultiFileView());
  }
}

TEST_F(ChartBuilderTest, SeriesAndAxesForTwoToFiveAxesInBothFamilies) {
  Casts(2);
  for (int type : {PLOT_SINGLE_X, PLOT_SINGLE_Y}) {
    for (int n = 2; n <= 5; ++n) {
      SCOPED_TRACE("type " + std::to_string(type) + ", n " + std::to_string(n));
      working_.PlotType.SetValue(type);
      IncludeAxes(n);
      // Clears what the previous combination left in the state, so that the axis count and family
      // checked below come from this build alone.
      state_ = {};
      Builder(kProfileColumns);
      ASSERT_TRUE(builder_->BuildChart(1));
      // The file index counts from 0 but the window title from 1, so file 1 of two reads 2/2.
      EXPECT_EQ(title_, "Chart View View, 2/2");
      const chart::ChartModel& model = Model(1);
      EXPECT_EQ(model.family, type == PLOT_SINGLE_X ? chart::ChartFamily::SingleX : chart::ChartFamily::SingleY);
      for (int k = 0; k < 5; ++k) EXPECT_EQ(model.axes[k].shown, k < n) << k;
      // Axis 0 is shared by all curves and has no series of its own, so n axes give n - 1 series,
      // and series k - 1 belongs to axis k.
      ASSERT_EQ(model.series.size(), static_cast<std::size_t>(n - 1));
      for (int k = 1; k < n; ++k) {
        const chart::ChartSeries& series = model.series[k - 1];
        EXPECT_EQ(series.x.size(), static_cast<std::size_t>(Points(1)));
        EXPECT_EQ(series.y.size(), static_cast<std::size_t>(Points(1)));
        EXPECT_EQ(series.color, static_cast<chart::ColorRef>(working_.Axis[k].LineColor));
        // Single Y with more than two X axes draws axes 2 to 4 against axis 1 or 2.
        int bound = k;
        // With n = 4 the axes 1, 2 and 3 are bound to 1, 1 and 2; with n = 5 the axes 1 to 4 are
        // bound to 1, 1, 1 and 2. Up to n = 3, and for single X at any n, every series stays on
        // its own axis.
        if (type == PLOT_SINGLE_Y && n > 3) bound = (k == 2 || (k == 3 && n == 5)) ? 1 : (k >= 3 ? 2 : 1);
        EXPECT_EQ(series.axis, bound) << k;
      }
      EXPECT_EQ(state_.builtWith.activeAxisCount, n);
      EXPECT_EQ(state_.builtWith.subsetCount, n - 1);
    }
  }
}

TEST_F(ChartBuilderTest, TwelveFileOverlayTakesRowsZeroToNineThenZeroAndOne) {
  Casts(12);
  working_.PlotType.SetValue(PLOT_SINGLE_Y_OVERLAY);
  // Gives each of the ten rows its own colour and line type, so a wrong row shows up in the
  // checks. File 11 must take row 11 % 10 = 1, which holds colour 0x020202 and line type 1.
  for (int row = 0; row < 10; ++row) {
    working_.OverlaySetup.ColorArray[row][0] = 0x010101 * (row + 1);
    working_.OverlaySetup.LineArray[row][0] = row;
  }
  Builder(kProfileColumns);
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(title_, "Chart View View, Overlay");
  const chart::ChartModel& model = Model();
  ASSERT_EQ(model.series.size(), 12u);
  for (int j = 0; j < 12; ++j) {
    EXPECT_EQ(model.series[j].color, static_cast<chart::ColorRef>(0x010101 * (j % 10 + 1))) << j;
    EXPECT_EQ(static_cast<int>(model.series[j].line_type), j % 10) << j;
    // Each file keeps its own length: no padding to the longest.
    EXPECT_EQ(model.series[j].x.size(), static_cast<std::size_t>(Points(j)));
  }
  // The overlay's range covers every file.
  EXPECT_FALSE(model.axes[0].auto_range);
  // Pressure is drawn reversed and a reversed axis holds negated values, so the minimum with its
  // sign turned back is the high-pressure end. It must lie within 100 of the maximum of file 11,
  // the cast with the most scans (40 + 10 * 11 = 150).
  EXPECT_NEAR(-model.axes[0].minimum, files_[11]->GetRangeMax(kPressure) * 1.0, 100.0);
}

TEST_F(ChartBuilderTest, HighlightedLegendCellMarksItsCurves) {
  Casts(3);
  working_.PlotType.SetValue(PLOT_SINGLE_X_OVERLAY);
  working_.PlotSymbolsOnly = 1;
  IncludeAxes(3);
  Builder(kSeriesColumns);
  struct Case {
    int row, column;
    std::vector<bool> highlighted;  // subsets: axis 1 files 0-2, then axis 2 files 0-2
  };
  // A row is a file and a column is an axis counted from 0 after the shared one. A -1 on one side
  // stands for the whole row or column, while -1 on both sides highlights nothing.
  const Case cases[] = {
      {-1, -1, {false, false, false, false, false, false}},
      {1, -1, {false, true, false, false, true, false}},   // file 1, every axis
      {-1, 1, {false, false, false, true, true, true}},    // axis 2, every file
      {2, 0, {false, false, true, false, false, false}},   // one cell
  };
  for (const Case& c : cases) {
    state_.highlight = {c.row, c.column, 0x00FFFF, 13};
    state_.refresh[0] = true;
    ASSERT_TRUE(builder_->BuildChart(0));
    ASSERT_EQ(Model().series.size(), 6u);
    for (int s = 0; s < 6; ++s) {
      const chart::ChartSeries& series = Model().series[s];
      // Series run axis by axis with the files inside each axis, so s = 4 is file 1 (4 % 3) in
      // column 1 (4 / 3), which is axis 2.
      const int j = s % 3;
      const int column = s / 3;
      EXPECT_EQ(series.method, chart::PlotMethod::SymbolsOnly);
      // Compares two truth values, so a curve that is highlighted by mistake fails as well as one
      // that is missed.
      EXPECT_EQ(series.color == 0x00FFFF, c.highlighted[s]) << c.row << "," << c.column << " subset " << s;
      EXPECT_EQ(static_cast<int>(series.symbol),
                c.highlighted[s] ? 13 : working_.OverlaySetup.SymbolArray[j][column]);
    }
  }
  // Monochrome TS overlays take column 4 of the tables.
  state_ = {};
  working_.PlotType.SetValue(PLOT_TS_OVERLAY);
  working_.MonchromePlot = 1;
  working_.PlotSymbolsOnly = 0;
  // The single dependent axis would normally read column 0. Values are put only into column 4 of
  // row 1, so series 1, the curve of file 1, shows which column was taken.
  working_.OverlaySetup.SymbolArray[1][4] = 7;
  working_.OverlaySetup.LineArray[1][4] = 9;
  Builder({kTemperature, kSalinity, -1, -1, -1});
  ASSERT_TRUE(builder_->BuildChart(0));
  ASSERT_EQ(Model().series.size(), 3u);
  EXPECT_TRUE(Model().monochrome);
  EXPECT_TRUE(Model().series[1].show_symbols);
  EXPECT_EQ(Model().series[1].symbol, chart::Symbol::SolidDiamond);
  EXPECT_EQ(Model().series[1].line_type, chart::LineType::ExtraThickSolid);
}

TEST_F(ChartBuilderTest, LegendListsTheFirstSeriesOfEachAxis) {
  Casts(3);
  working_.ShowLineLegends = 1;
  working_.PlotType.SetValue(PLOT_SINGLE_X);
  IncludeAxes(2);
  Builder(kSeriesColumns);
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_TRUE(Model().legend.empty());  // one multiple axis: no legend
  IncludeAxes(4);
  state_.refresh[0] = false;
  ASSERT_TRUE(builder_->BuildChart(0));
  // Without an overlay there is one series per axis, so the first series of axes 1 to 3 are 0, 1
  // and 2.
  EXPECT_EQ(Model().legend, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Model().series[1].label, files_[0]->GetDisplayName(kSalinity));
  working_.PlotType.SetValue(PLOT_SINGLE_X_OVERLAY);
  state_.refresh[0] = false;
  ASSERT_TRUE(builder_->BuildChart(0));
  // With three files each axis owns three consecutive series, so axis k starts at (k - 1) * 3,
  // which gives 0, 3 and 6.
  EXPECT_EQ(Model().legend, (std::vector<int>{0, 3, 6}));
}

TEST_F(ChartBuilderTest, MappedExtraXAxisLandsWhereItsOwnScaleWouldPutIt) {
  Casts(1);
  working_.PlotType.SetValue(PLOT_SINGLE_Y);
  // Both counts are needed because axis 3 is carried by axis 2 when n is 4 and by axis 1 when n is
  // 5.
  for (int n : {4, 5}) {
    IncludeAxes(n);
    working_.Axis[3].LinearScale = n == 5 ? 0 : 1;  // a log axis mapped onto a linear one too
    state_ = {};
    Builder(kProfileColumns);
    ASSERT_TRUE(builder_->BuildChart(0));
    const chart::ChartModel& model = Model();
    // The layout gives the pixel scale of every axis without painting, including axis 3, whose own
    // scale is the reference although its curve is bound to another axis.
    const chart::ChartGeometry geometry = chart::LayoutChart(model, {}, QRect(0, 0, 800, 600));
    const float* own = files_[0]->GetFloatBuffer(kConductivity);  // axis 3
    const chart::ChartSeries& series = model.series[2];
    ASSERT_NE(series.axis, 3);
    for (int i = 0; i < Points(0); i += 7) {
      // The file's value on its own scale and the mapped value on the carrying axis must meet at
      // the same pixel. Otherwise the curve would not agree with the ticks printed for its axis.
      const double by_own_scale = geometry.axes[3].scale.ToPixel(own[i]);
      const double drawn = geometry.axes[series.axis].scale.ToPixel(series.x[i]);
      EXPECT_NEAR(drawn, by_own_scale, 0.01) << "n " << n << " scan " << i;  // mapped floats stay floats
    }
  }
}

TEST_F(ChartBuilderTest, ZoomedChartIsKeptUnlessItsScalesChange) {
  Casts(1);
  working_.PlotType.SetValue(PLOT_SINGLE_Y);
  Builder(kProfileColumns);
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_TRUE(calls_.empty());  // the first chart closes nothing
  chart::ChartWidget* first = Chart();
  chart::ChartZoom zoom;
  zoom.active = true;
  // The zoom ranges are in the values the axis holds, which are negated for the reversed pressure
  // axis, so -100 to -50 shows pressures from 50 to 100.
  zoom.ranges[0] = {-100, -50};
  zoom.ranges[1] = {5, 10};
  first->SetZoom(zoom);
  // Taken before the rebuild, to be compared with what the chart holds afterwards.
  const chart::SeriesValues data = Model().series[0].x;

  // Only the title changes: the chart and its zoom stay, the data are not handed again.
  working_.Title = "New title";
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(Chart(), first);
  EXPECT_TRUE(Chart()->IsZoomed());
  EXPECT_TRUE(state_.zoomed);
  EXPECT_EQ(Model().title, "New title, " + CastName(0));
  EXPECT_EQ(Model().series[0].x.FloatData(), data.FloatData());

  // A changed MajorDivisions while zoomed: a new chart, the zoom is gone.
  working_.Axis[1].MajorDivisions = 7;
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_NE(Chart(), first);
  EXPECT_FALSE(Chart()->IsZoomed());
  // The list is not cleared anywhere in this test, so its single entry also shows that the rebuild
  // for the title closed nothing.
  EXPECT_EQ(calls_, (std::vector<std::string>{"close cursor and legend"}));
  EXPECT_EQ(state_.builtWith.axes[1].MajorDivisions, 7);

  // Unzoomed, a changed setting is built into the same chart.
  chart::ChartWidget* second = Chart();
  working_.Axis[1].MajorDivisions = 3;
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_EQ(Chart(), second);
  // Fewer axes or another plot type: a new chart.
  working_.PlotType.SetValue(PLOT_SINGLE_X);
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_NE(Chart(), second);
}

TEST_F(ChartBuilderTest, ElapsedHoursDrawnAsDatesFromTheStartTime) {
  Casts(1);
  working_.PlotType.SetValue(PLOT_SINGLE_X);
  working_.Axis[0].ShowDateTime = 1;
  working_.Axis[0].LinearScale = 1;
  working_.Axis[0].AutoDivisions = 1;
  // A reversed axis would hold negated values, and the dates compared below would then have the
  // wrong sign.
  working_.Axis[0].ReverseScale = 0;
  Builder(kSeriesColumns);
  ASSERT_TRUE(builder_->BuildChart(0));
  const chart::ChartModel& model = Model();
  EXPECT_TRUE(model.axes[0].date_time);
  EXPECT_EQ(model.axes[0].label, "Date/Time");
  EXPECT_TRUE(state_.dateTime.allowed && state_.dateTime.on && state_.dateTime.elapsedTime);
  EXPECT_EQ(state_.dateTime.elapsedUnit, 22);
  // 18 May 2006 10:00 UTC plus 0.25 hours a scan.
  const double start = chart::SerialDateFromSeconds(1147946400.0);
  ASSERT_EQ(model.series[0].x.size(), static_cast<std::size_t>(Points(0)));
  EXPECT_NEAR(model.series[0].x[0], start, 1e-9);
  // Scan 4 lies 4 * 0.25 = 1 hour after the start, which is 1/24 of a day.
  EXPECT_NEAR(model.series[0].x[4], start + 1.0 / 24.0, 1e-9);
  const chart::ChartGeometry geometry = chart::LayoutChart(model, {}, QRect(0, 0, 800, 600));
  ASSERT_FALSE(geometry.axes[0].ticks.empty());
  EXPECT_NE(geometry.axes[0].ticks.front().text.find("18 May 2006"), std::string::npos)
      << geometry.axes[0].ticks.front().text;

  // Shown as plain hours when the option is off.
  working_.Axis[0].ShowDateTime = 0;
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_FALSE(Model().axes[0].date_time);
  // The same scan 4, now in the file's own unit, reads 1 hour again, so the conversion to dates
  // must not have changed the file's data.
  EXPECT_EQ(Model().series[0].x[4], 1.0);
}

}  // namespace
}  // namespace castflow::test
