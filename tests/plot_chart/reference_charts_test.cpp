// Reference charts of the kinds users draw most, each checked for what it must show: its
// size, every series in its colour where its values lie, the legend's entries, the density
// contours, black only in monochrome. With CASTFLOW_CHART_PNG_DIR set they are also
// written there as PNG files for the eye.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "plot/builder/contour_annotations.h"
#include "plot/chart/axis_scale.h"
#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

constexpr ColorRef kColors[] = {0x008000, 0x800000, 0x000080, 0x800080, 0x008080, 0x808000,
                                0x0000FF, 0xFF0000, 0x00A0FF, 0x404040};
constexpr ColorRef kBlack = 0x000000;

void Keep(const test::DrawnChart& drawn, const char* name) {
  const char* folder = std::getenv("CASTFLOW_CHART_PNG_DIR");
  if (folder == nullptr || *folder == '\0') return;
  QDir().mkpath(folder);
  EXPECT_TRUE(drawn.image.save(QDir(folder).filePath(QString(name) + ".png")));
}

// What every reference chart shares: the asked size, a plot area inside it and more than
// a frame drawn.
void ExpectWholeChart(const test::DrawnChart& drawn) {
  EXPECT_EQ(drawn.image.size(), QSize(test::kWidth, test::kHeight));
  EXPECT_TRUE(drawn.image.rect().contains(drawn.geometry.plot));
  EXPECT_GT(drawn.geometry.plot.width(), test::kWidth / 2);
  EXPECT_GT(drawn.geometry.plot.height(), test::kHeight / 3);
  std::size_t inked = 0;
  for (int y = 0; y < drawn.image.height(); ++y)
    for (int x = 0; x < drawn.image.width(); ++x) inked += drawn.image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(inked, 5000u);
}

// Every `step`-th point of the values whose value lies well inside their range, away from
// the frame at the plot area's edges.
std::vector<std::size_t> InnerPoints(const SeriesValues& values, std::size_t step) {
  double low = values[0], high = values[0];
  for (std::size_t i = 0; i < values.size(); ++i) {
    low = std::min(low, values[i]);
    high = std::max(high, values[i]);
  }
  const double margin = 0.1 * (high - low);
  std::vector<std::size_t> inner;
  for (std::size_t i = 0; i < values.size(); i += step)
    if (values[i] > low + margin && values[i] < high - margin) inner.push_back(i);
  return inner;
}

// The points `at` of series `k` lie inside the plot area where the axes put them, and are
// drawn in `color` (within a pixel); a fifth of them may be covered by series drawn later.
void ExpectSeriesAt(const test::DrawnChart& drawn, const ChartModel& model, std::size_t k,
                    const std::vector<std::size_t>& at, ColorRef color) {
  const ChartSeries& series = model.series[k];
  std::size_t covered = 0;
  for (std::size_t i : at) {
    const QPoint pixel = test::PixelOf(drawn.geometry, model.family, series.axis, series.x[i], series.y[i]);
    EXPECT_TRUE(drawn.geometry.plot.adjusted(-1, -1, 1, 1).contains(pixel)) << "series " << k << ", point " << i;
    covered += !test::NearColor(drawn.image, pixel, color, 1);
  }
  EXPECT_LE(covered * 5, at.size()) << "series " << k << ": " << covered << " of " << at.size() << " points not drawn";
}

ChartModel Profile() {
  ChartModel model = test::PlainModel(ChartFamily::SingleY);
  model.title = "cast01.cnv";
  model.grid_lines = GridLines::Both;
  model.grid_style = GridStyle::Dotted;
  const char* labels[] = {"Pressure [db]", "Temperature [ITS-90, deg C]", "Salinity [PSU]", "Oxygen [ml/l]",
                          "Fluorescence [mg/m^3]"};
  std::vector<double> p, t, s, o, f;
  for (int i = 0; i <= 1000; ++i) {
    const double depth = i;
    p.push_back(-depth);  // reversed: the values come negated
    t.push_back(4 + 14 / (1 + std::exp((depth - 150) / 30)));
    s.push_back(34.2 + 0.8 / (1 + std::exp(-(depth - 200) / 60)));
    o.push_back(6.5 - 3 / (1 + std::exp(-(depth - 400) / 80)));
    f.push_back(0.1 + 2.0 * std::exp(-std::pow((depth - 60) / 20, 2)));
  }
  const std::vector<double>* xs[] = {&t, &s, &o, &f};
  for (int k = 0; k < 5; ++k) {
    model.axes[k].shown = true;
    model.axes[k].label = labels[k];
    model.axes[k].color = kColors[k];
  }
  model.axes[0].reversed = true;
  for (int k = 1; k < 5; ++k) {
    ChartSeries series = test::MakeSeries(*xs[k - 1], p, kColors[k], k);
    series.label = labels[k];
    model.series.push_back(series);
  }
  return model;
}

TEST(ReferenceCharts, ProfileShowsEachVariableOnItsOwnAxis) {
  const ChartModel profile = Profile();
  const test::DrawnChart drawn = test::Draw(profile);
  Keep(drawn, "profile_four_x_axes");
  ExpectWholeChart(drawn);
  for (std::size_t k = 0; k < profile.series.size(); ++k) {
    const std::vector<std::size_t> inner = InnerPoints(profile.series[k].x, 10);
    EXPECT_GE(inner.size(), 4u);
    ExpectSeriesAt(drawn, profile, k, inner, kColors[k + 1]);
  }
  // The pressure axis is reversed: the surface at the top.
  const QPoint surface = test::PixelOf(drawn.geometry, profile.family, 1, profile.series[0].x[0], 0.0);
  const QPoint deep = test::PixelOf(drawn.geometry, profile.family, 1, profile.series[0].x[1000], -1000.0);
  EXPECT_LT(surface.y(), deep.y());
}

TEST(ReferenceCharts, TimeSeriesDrawsBothVariablesOverTheDays) {
  // A time series over a day and a half with date/time labels.
  ChartModel series = test::PlainModel(ChartFamily::SingleX);
  series.title = "mooring.cnv";
  series.axes[0].date_time = true;
  series.axes[0].label = "Date/Time";
  series.axes[1].label = "Temperature [ITS-90, deg C]";
  series.axes[2].shown = true;
  series.axes[2].label = "Pressure [db]";
  series.axes[2].color = kColors[1];
  series.grid_lines = GridLines::Horizontal;
  std::vector<double> when, temperature, pressure;
  const double start = SerialDateFromSeconds(1136462400.0);  // 5 Jan 2006 12:00 UTC
  for (int i = 0; i < 2160; ++i) {
    when.push_back(start + i / 1440.0);
    temperature.push_back(12 + 2 * std::sin(i / 1440.0 * 2 * M_PI) + 0.1 * std::sin(i * 0.3));
    pressure.push_back(50 + 1.5 * std::sin(i / 745.0 * 2 * M_PI));
  }
  series.series.push_back(test::MakeSeries(when, temperature, kColors[0], 1));
  series.series.push_back(test::MakeSeries(when, pressure, kColors[1], 2));
  const test::DrawnChart drawn = test::Draw(series);
  Keep(drawn, "time_series_date_axis");
  ExpectWholeChart(drawn);
  ExpectSeriesAt(drawn, series, 1, {200, 700, 1300, 2000}, kColors[1]);
  // Temperature drawn first: checked where the pressure line is far from it.
  std::size_t apart = 0;
  for (std::size_t i = 100; i < 2100; i += 50) {
    const QPoint t = test::PixelOf(drawn.geometry, series.family, 1, when[i], temperature[i]);
    const QPoint p = test::PixelOf(drawn.geometry, series.family, 2, when[i], pressure[i]);
    if (std::abs(t.y() - p.y()) < 6) continue;
    ++apart;
    EXPECT_TRUE(test::NearColor(drawn.image, t, kColors[0], 1)) << "point " << i;
  }
  EXPECT_GT(apart, 10u);
  // A day and a half runs left to right across the plot area.
  const int first = test::PixelOf(drawn.geometry, series.family, 1, when.front(), temperature.front()).x();
  const int last = test::PixelOf(drawn.geometry, series.family, 1, when.back(), temperature.back()).x();
  EXPECT_LT(first, last);
  EXPECT_GT(last - first, drawn.geometry.plot.width() / 2);
}

TEST(ReferenceCharts, OverlayListsEveryCastInTheLegend) {
  // Twelve casts overlaid, rows 0-9 then 0 and 1 again.
  ChartModel overlay = test::PlainModel(ChartFamily::SingleX);
  overlay.title = "Overlay";
  overlay.axes[0].label = "Temperature [ITS-90, deg C]";
  overlay.axes[1].label = "Pressure [db]";
  overlay.axes[1].reversed = true;
  for (int j = 0; j < 12; ++j) {
    std::vector<double> x, y;
    for (int i = 0; i <= 500 - 20 * j; ++i) {
      x.push_back(4 + 14 / (1 + std::exp((i - 100 - 8 * j) / 25.0)) + j * 0.5);
      y.push_back(-i);
    }
    ChartSeries cast = test::MakeSeries(x, y, kColors[j % 10]);
    cast.label = "cast" + std::to_string(j + 1);
    overlay.series.push_back(cast);
    overlay.legend.push_back(j);
  }
  const test::DrawnChart drawn = test::Draw(overlay);
  Keep(drawn, "overlay_twelve_files");
  ExpectWholeChart(drawn);
  ASSERT_FALSE(drawn.geometry.legend_rect.isEmpty());
  for (ColorRef color : kColors)
    EXPECT_FALSE(test::PixelsOf(drawn.image, color, drawn.geometry.legend_rect).empty()) << std::hex << color;
  // The last cast is drawn over the others.
  ExpectSeriesAt(drawn, overlay, 11, {0, 100, 200, 260}, kColors[1]);
}

TEST(ReferenceCharts, TsDiagramDrawsTheDensityContoursOverTheCast) {
  // A TS diagram with density contours.
  ChartModel ts = test::PlainModel(ChartFamily::SingleY);
  ts.title = "TS Plot";
  ts.axes[0].label = "Temperature [ITS-90, deg C]";
  ts.axes[1].label = "Salinity [PSU]";
  ts.axes[0].auto_range = ts.axes[1].auto_range = false;
  ts.axes[0].maximum = 20;
  ts.axes[1].minimum = 33.5;
  ts.axes[1].maximum = 35.5;
  std::vector<double> s, t;
  for (int i = 0; i < 400; ++i) {
    const double depth = i * 2.5;
    t.push_back(4 + 14 / (1 + std::exp((depth - 150) / 30)));
    s.push_back(34.2 + 0.8 / (1 + std::exp(-(depth - 200) / 60)));
  }
  ts.series.push_back(test::MakeSeries(s, t, kColors[0]));
  plot::ContourSettings contours;
  contours.start = 24.0;
  contours.interval = 0.5;
  plot::DrawContours(contours, {0, 20, 1, 33.5, 35.5}, ts);
  ASSERT_FALSE(ts.annotations.empty());
  const test::DrawnChart drawn = test::Draw(ts);
  Keep(drawn, "ts_density_contours");
  ExpectWholeChart(drawn);
  EXPECT_GT(test::PixelsOf(drawn.image, contours.color, drawn.geometry.plot).size(), 500u);
  ExpectSeriesAt(drawn, ts, 0, {20, 60, 100, 200, 350}, kColors[0]);
}

TEST(ReferenceCharts, MonochromeDrawsEverythingInBlack) {
  // Monochrome with symbols on the lines.
  ChartModel mono = Profile();
  mono.monochrome = true;
  mono.symbol_frequency = 40;
  mono.symbol_size = SymbolSize::Medium;
  const Symbol symbols[] = {Symbol::SolidCircle, Symbol::SolidUpTriangle, Symbol::Square, Symbol::SolidDownTriangle};
  for (std::size_t i = 0; i < mono.series.size(); ++i) {
    mono.series[i].show_symbols = true;
    mono.series[i].symbol = symbols[i];
    mono.series[i].line_type = static_cast<LineType>(i);
    mono.legend.push_back(static_cast<int>(i));
  }
  const test::DrawnChart drawn = test::Draw(mono);
  Keep(drawn, "monochrome_symbols");
  ExpectWholeChart(drawn);
  // Greys are the edges of the black text; the colours must be gone.
  for (ColorRef color : kColors) {
    if (color != 0x404040) {
      EXPECT_TRUE(test::PixelsOf(drawn.image, color, drawn.image.rect()).empty()) << std::hex << color;
    }
  }
  for (std::size_t k = 0; k < mono.series.size(); ++k)
    ExpectSeriesAt(drawn, mono, k, InnerPoints(mono.series[k].x, 10), kBlack);
}

}  // namespace
}  // namespace castflow::chart
