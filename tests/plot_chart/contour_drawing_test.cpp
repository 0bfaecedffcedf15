// Contour annotations drawn on a TS chart land where their values put them.
#include <gtest/gtest.h>

#include "plot/builder/contour_annotations.h"
#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

TEST(ContourDrawing, ContourPixelsLieOnTheComputedLines) {
  ChartModel model = test::PlainModel(ChartFamily::SingleY);
  model.axes[0].auto_range = model.axes[1].auto_range = false;
  model.axes[0].minimum = 0;  // temperature, left
  model.axes[0].maximum = 25;
  model.axes[1].minimum = 30;  // salinity, bottom
  model.axes[1].maximum = 36;
  plot::ContourSettings settings;
  settings.start = 18.0;
  settings.interval = 1.0;
  settings.color = 0x800000;
  plot::DrawContours(settings, {0, 25, 1, 30, 36}, model);
  const test::DrawnChart drawn = test::Draw(model);
  const QRect inner = drawn.geometry.plot.adjusted(2, 2, -2, -2);
  int checked = 0;
  for (const ChartAnnotation& a : model.annotations) {
    if (a.kind == AnnotationKind::Text) continue;
    const QPoint pixel = test::PixelOf(drawn.geometry, model.family, 1, a.x, a.y);
    if (!inner.contains(pixel)) continue;
    ++checked;
    EXPECT_TRUE(test::NearColor(drawn.image, pixel, 0x800000, 1)) << a.x << " " << a.y;
  }
  EXPECT_GT(checked, 200);
  // The labels are written in the contour colour, left of their points.
  EXPECT_FALSE(test::PixelsOf(drawn.image, 0x800000, drawn.geometry.plot).empty());
}

}  // namespace
}  // namespace castflow::chart
