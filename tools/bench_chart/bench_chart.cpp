// Milliseconds to draw one series of a million points into an offscreen 800 x 600 image
// (smooth and noisy data, thin and thick pens, symbols), and to compute the contours of
// the widest TS box the range check allows.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "plot/builder/contour_annotations.h"
#include "plot/builder/contours.h"
#include "plot/chart/chart_render.h"

namespace {

using namespace castflow;

// Other load on the machine can only lengthen a run, so the shortest one is the closest to the
// true cost. With repeats of 0 or less the work never runs and the starting value 1e300 is
// returned.
double BestMilliseconds(int repeats, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

// The points arrive as shared pointers, so passing the same x to every case copies none of them
// here.
chart::ChartModel SeriesModel(std::shared_ptr<const std::vector<float>> x, std::shared_ptr<const std::vector<float>> y) {
  chart::ChartModel model;
  model.font_face = "DejaVu Sans";
  model.axes[0].shown = model.axes[1].shown = true;
  model.axes[0].label = "Time [s]";
  model.axes[1].label = "Temperature [ITS-90, deg C]";
  chart::ChartSeries series;
  series.x = chart::SeriesValues(std::move(x));
  series.y = chart::SeriesValues(std::move(y));
  series.color = 0x008000;
  model.series.push_back(series);
  return model;
}

// The image is cleared on each call, so every repeat starts from the same white page; the clearing
// is part of the measured time. The painter ends with the function, before the clock is read
// again.
void DrawOnce(const chart::ChartModel& model, QImage& image, const chart::RenderOptions& options = {}) {
  image.fill(Qt::white);
  QPainter painter(&image);
  chart::RenderChart(painter, model, {}, image.rect(), options);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the application object, which chooses its platform plugin when it is
  // constructed. A value already set in the environment is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  const long points = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;

  auto x = std::make_shared<std::vector<float>>(points);
  auto smooth = std::make_shared<std::vector<float>>(points);
  auto noisy = std::make_shared<std::vector<float>>(points);
  // The fixed seed gives the same noise on every run, so timings can be compared from one run to
  // the next.
  std::mt19937 random(7);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  for (long i = 0; i < points; ++i) {
    // t goes from 0 to just below 1, so x covers an hour in seconds. The smooth curve makes about
    // four waves (25 / 2 pi) between 6 and 14, while the noisy one scatters around 10 from point
    // to point.
    const double t = static_cast<double>(i) / points;
    (*x)[i] = static_cast<float>(t * 3600.0);
    (*smooth)[i] = static_cast<float>(10.0 + 4.0 * std::sin(t * 25.0));
    (*noisy)[i] = 10.0f + noise(random);
  }
  QImage image(800, 600, QImage::Format_RGB32);
  std::printf("chart drawing, %ld points per series, 800 x 600 image, best of %d (ms)\n", points, repeats);
  struct Case {
    const char* name;
    std::shared_ptr<std::vector<float>> y;
    chart::LineType line;
    chart::PlotMethod method;
  };
  const Case cases[] = {
      {"smooth, thin pen", smooth, chart::LineType::ThinSolid, chart::PlotMethod::Line},
      {"noisy, thin pen", noisy, chart::LineType::ThinSolid, chart::PlotMethod::Line},
      {"smooth, thick pen", smooth, chart::LineType::ThickSolid, chart::PlotMethod::Line},
      {"noisy, thick pen", noisy, chart::LineType::ThickSolid, chart::PlotMethod::Line},
      {"noisy, dashed pen", noisy, chart::LineType::Dash, chart::PlotMethod::Line},
      {"smooth, symbols", smooth, chart::LineType::ThinSolid, chart::PlotMethod::SymbolsOnly},
      {"noisy, symbols", noisy, chart::LineType::ThinSolid, chart::PlotMethod::SymbolsOnly},
  };
  // Each model is built before its measurement starts, so the figure is for drawing alone.
  for (const Case& c : cases) {
    chart::ChartModel model = SeriesModel(x, c.y);
    model.series[0].line_type = c.line;
    model.series[0].method = c.method;
    model.series[0].symbol = chart::Symbol::SolidCircle;
    std::printf("  %-20s %8.1f\n", c.name, BestMilliseconds(repeats, [&] { DrawOnce(model, image); }));
  }
  {
    chart::ChartModel model = SeriesModel(x, smooth);
    chart::RenderOptions whole;
    // The data and pen are those of the first case, so the two figures show what the column
    // reduction saves. This one is a single run, not the best of several.
    whole.reduce_columns = false;
    std::printf("  %-20s %8.1f  (without the column reduction)\n", "smooth, thin pen",
                BestMilliseconds(1, [&] { DrawOnce(model, image, whole); }));
  }

  // Contours: salinity 0-50, -10 to 50 deg C, start 500 intervals below the box's lowest
  // density, 200 points per line.
  plot::ContourSettings settings;
  settings.interval = 0.5;
  settings.points_per_line = 200;
  // Water gets lighter as it warms and denser with salt, so the corner at salinity 0 and 50 deg C
  // has the lowest density of the box.
  const double lowest = plot::ContourFunction(0.0, 50.0, 0);
  // Starts 499.5 x 0.5 = 249.75 below the lowest density. Levels 0 to 499 reach at most 249.5
  // above the start and miss the box, which makes the 500 misses; level 500 lies 0.25 above the
  // lowest density. The half interval keeps every level away from the corner's exact value.
  settings.start = lowest - 499.5 * settings.interval;
  chart::ChartModel contour_chart;
  const double contour_ms = BestMilliseconds(repeats, [&] { plot::DrawContours(settings, {-10, 50, 1, 0, 50}, contour_chart); });
  std::printf("contours, widest box, 500 misses, 200 points per line: %.1f ms, %zu annotations\n", contour_ms,
              contour_chart.annotations.size());
  // The two buffers must hold as many values as the point count passed to FindContourLine, here
  // 200. Allocating them is included in the time.
  const double one_line_ms = BestMilliseconds(1, [&] {
    std::vector<double> t(200), s(200);
    plot::FindContourLine(10.0, -10, 50, 0, 50, 200, t.data(), s.data(), 0);
  });
  std::printf("one isoline with its own edge scans: %.2f ms\n", one_line_ms);
  return 0;
}
