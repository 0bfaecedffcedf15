// The pixel-column reduction changes nothing a user sees: the thin solid pen lights the
// same pixels, thick and antialiased pens stay within a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

// Draws the same large series twice, once with the reduction and once without, and compares the
// two images. Shapes() supplies a smooth curve, pure noise and a profile that doubles back on
// itself, and ModelOf wraps one of them in a chart with the wanted line type. Thin solid lines,
// with or without symbols, must give identical images. Thick and antialiased lines are compared in
// both directions by AllNear, which tolerates a shift of one pixel.
constexpr ColorRef kBlue = 0xFF0000;
// Far more points than the image has pixel columns, so many of them share a column and there is
// something to reduce.
constexpr int kPoints = 200000;

struct Shape {
  const char* name;
  std::vector<double> x, y;
  ChartFamily family;
};

// The fixed seed repeats the same noise on each call. Noisy and profile draw in turn from one
// generator, so adding or reordering a draw changes both shapes.
std::vector<Shape> Shapes() {
  std::mt19937 random(21);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<Shape> shapes;
  Shape smooth{"smooth", {}, {}, ChartFamily::SingleX};
  Shape noisy{"noisy", {}, {}, ChartFamily::SingleX};
  Shape profile{"profile", {}, {}, ChartFamily::SingleY};
  for (int i = 0; i < kPoints; ++i) {
    const double t = i / static_cast<double>(kPoints);
    smooth.x.push_back(t);
    smooth.y.push_back(std::sin(t * 20.0) + 0.3 * std::sin(t * 170.0));
    noisy.x.push_back(t);
    noisy.y.push_back(noise(random));
    // A cast: depth down the left axis, temperature falling through a thermocline, with
    // sensor noise and a few loops of the ship's heave.
    const double depth = t * 1000.0 + 3.0 * std::sin(i * 0.01);
    // Depth gains 0.005 a point while the sine changes by up to 0.03, so at times depth runs
    // backwards and the line crosses the same pixels again.
    profile.y.push_back(depth);
    // About 18 near the surface, 11 at a depth of 150 and close to 4 far below, before the noise.
    profile.x.push_back(4.0 + 14.0 / (1.0 + std::exp((depth - 150.0) / 30.0)) + 0.05 * noise(random));
  }
  shapes.push_back(std::move(smooth));
  shapes.push_back(std::move(noisy));
  shapes.push_back(std::move(profile));
  return shapes;
}

ChartModel ModelOf(const Shape& shape, LineType type) {
  ChartModel model = test::PlainModel(shape.family);
  ChartSeries series = test::MakeSeries(shape.x, shape.y, kBlue);
  series.line_type = type;
  model.series.push_back(series);
  return model;
}

// The outermost pixel row and column on each side are left out, away from what is drawn along the
// plot's edges.
std::vector<QPoint> Lit(const test::DrawnChart& drawn) {
  return test::PixelsOf(drawn.image, kBlue, drawn.geometry.plot.adjusted(1, 1, -1, -1));
}

// Lit pixels (any colour but white) inside the plot area, for antialiased drawings.
std::vector<QPoint> NotWhite(const QImage& image, const QRect& area) {
  std::vector<QPoint> found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) found.emplace_back(x, y);
    }
  }
  return found;
}

// Looks for a lit pixel in the 3 x 3 block around each given one. It checks one direction only, so
// callers run it twice with the images swapped. It stops at the first pixel without a neighbour,
// which keeps a bad drawing from flooding the log.
bool AllNear(const std::vector<QPoint>& pixels, const QImage& other, const QRect& area) {
  for (const QPoint& p : pixels) {
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy) {
      for (int dx = -1; dx <= 1 && !near; ++dx) {
        const QPoint q = p + QPoint(dx, dy);
        // contains() comes first, so a neighbour beyond the area is never read.
        near = area.contains(q) && other.pixel(q) != qRgb(255, 255, 255);
      }
    }
    if (!near) {
      ADD_FAILURE() << "pixel " << p.x() << "," << p.y() << " has no lit neighbour in the other drawing";
      return false;
    }
  }
  return true;
}

TEST(SeriesReduction, ThinSolidPenLightsExactlyTheSamePixels) {
  const RenderOptions reduced{true, false};
  const RenderOptions whole{false, false};
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const ChartModel model = ModelOf(shape, LineType::ThinSolid);
    const test::DrawnChart a = test::Draw(model, reduced);
    const test::DrawnChart b = test::Draw(model, whole);
    // Two empty drawings would also be equal, so the comparison counts only if enough of the line
    // is there.
    EXPECT_GT(Lit(a).size(), 500u);
    EXPECT_TRUE(a.image == b.image);
  }
}

TEST(SeriesReduction, ThickAndAntialiasedPensStayWithinAPixel) {
  struct Pen {
    LineType type;
    bool antialias;
  };
  for (const Shape& shape : Shapes()) {
    for (const Pen pen : {Pen{LineType::MediumSolid, false}, Pen{LineType::ThickSolid, false}, Pen{LineType::ThinSolid, true}}) {
      SCOPED_TRACE(std::string(shape.name) + " line type " + std::to_string(static_cast<int>(pen.type)) +
                   (pen.antialias ? " antialiased" : ""));
      const ChartModel model = ModelOf(shape, pen.type);
      const test::DrawnChart a = test::Draw(model, {true, pen.antialias});
      const test::DrawnChart b = test::Draw(model, {false, pen.antialias});
      const QRect area = a.geometry.plot.adjusted(1, 1, -1, -1);
      // Antialiasing blends the pen with the background into other shades, so pixels are picked by
      // not being white instead of by the series colour.
      const std::vector<QPoint> lit_a = NotWhite(a.image, area);
      const std::vector<QPoint> lit_b = NotWhite(b.image, area);
      EXPECT_GT(lit_a.size(), 500u);
      EXPECT_TRUE(AllNear(lit_a, b.image, area));
      // The check above finds pixels the reduction added, this one finds pixels it lost.
      EXPECT_TRUE(AllNear(lit_b, a.image, area));
    }
  }
}

TEST(SeriesReduction, SymbolsOncePerPixelLookTheSame) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    ChartModel model = ModelOf(shape, LineType::ThinSolid);
    model.series[0].show_symbols = true;
    model.symbol_frequency = 997;
    model.series[0].symbol = Symbol::Circle;
    const test::DrawnChart a = test::Draw(model, {true, false});
    const test::DrawnChart b = test::Draw(model, {false, false});
    // The whole image is compared, so a symbol that is missing, moved or added fails the test.
    EXPECT_TRUE(a.image == b.image);
  }
}

}  // namespace
}  // namespace castflow::chart
