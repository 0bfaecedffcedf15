/*
 * Draws a chart model into an image in memory and answers questions about its pixels. A test makes
 * a model, adds series, draws it, uses the returned geometry to find the pixel where a data point
 * must lie, and checks the colour there. Colours are compared exactly, so a blended edge pixel
 * does not match.
 */
#include "tests/plot_chart/chart_image.h"

#include <QPainter>

#include <cmath>

#include "plot/chart/chart_style.h"

namespace castflow::chart::test {

DrawnChart Draw(const ChartModel& model, const RenderOptions& options, const ChartZoom& zoom, QSize size) {
  DrawnChart drawn;
  drawn.image = QImage(size, QImage::Format_RGB32);
  // A new QImage holds uninitialised memory, so unpainted pixels would be random without this.
  drawn.image.fill(Qt::white);
  QPainter painter(&drawn.image);
  drawn.geometry = RenderChart(painter, model, zoom, QRect(QPoint(0, 0), size), options);
  return drawn;
}

ChartModel PlainModel(ChartFamily family) {
  ChartModel model;
  model.family = family;
  model.font_face = "DejaVu Sans";
  model.axes[0].shown = true;
  model.axes[1].shown = true;
  return model;
}

ChartSeries MakeSeries(std::vector<double> x, std::vector<double> y, ColorRef color, int axis) {
  ChartSeries series;
  series.x = SeriesValues::Copy(x);
  series.y = SeriesValues::Copy(y);
  series.color = color;
  series.axis = axis;
  return series;
}

bool Is(const QImage& image, QPoint pixel, ColorRef color) {
  if (!image.rect().contains(pixel)) return false;
  return QColor(image.pixel(pixel)) == ToQColor(color);
}

std::vector<QPoint> PixelsOf(const QImage& image, ColorRef color, const QRect& area) {
  std::vector<QPoint> found;
  const QRgb wanted = ToQColor(color).rgb();
  const QRect box = area.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (image.pixel(x, y) == wanted) found.emplace_back(x, y);
    }
  }
  return found;
}

bool NearColor(const QImage& image, QPoint pixel, ColorRef color, int distance) {
  // The square is 2 * distance + 1 pixels wide, so a distance of 2 searches 5 by 5 pixels, less
  // whatever lies outside the image.
  return !PixelsOf(image, color, QRect(pixel.x() - distance, pixel.y() - distance, 2 * distance + 1, 2 * distance + 1)).empty();
}

QPoint PixelOf(const ChartGeometry& geometry, ChartFamily family, int axis, double x, double y) {
  const bool single_x = family == ChartFamily::SingleX;
  const double px = geometry.axes[single_x ? 0 : axis].scale.ToPixel(x);
  const double py = geometry.axes[single_x ? axis : 0].scale.ToPixel(y);
  // Rounds halves upwards, so 350.5 becomes 351. The point must have a place on its axes: a value
  // of 0 or less on a log axis gives NaN, which cannot be converted to int.
  return QPoint(static_cast<int>(std::floor(px + 0.5)), static_cast<int>(std::floor(py + 0.5)));
}

}  // namespace castflow::chart::test
