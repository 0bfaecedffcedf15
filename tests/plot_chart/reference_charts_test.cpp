// Reference charts for the eye: with CASTFLOW_CHART_PNG_DIR set they are written there
// as PNG files; without it they are only drawn.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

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

void Keep(const test::DrawnChart& drawn, const char* name) {
  const char* folder = std::getenv("CASTFLOW_CHART_PNG_DIR");
  if (folder == nullptr || *folder == '\0') return;
  QDir().mkpath(folder);
  EXPECT_TRUE(drawn.image.save(QDir(folder).filePath(QString(name) + ".png")));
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

TEST(ReferenceCharts, DrawAndKeep) {
  Keep(test::Draw(Profile()), "profile_four_x_axes");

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
  Keep(test::Draw(series), "time_series_date_axis");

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
  Keep(test::Draw(overlay), "overlay_twelve_files");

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
  Keep(test::Draw(ts), "ts_density_contours");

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
  Keep(test::Draw(mono), "monochrome_symbols");
}

}  // namespace
}  // namespace castflow::chart
