// Charts drawn into images of a fixed size with the DejaVu font, and the pixel queries
// the chart tests share.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <memory>
#include <vector>

#include "plot/chart/chart_render.h"

namespace castflow::chart::test {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct DrawnChart {
  QImage image;
  ChartGeometry geometry;
};

DrawnChart Draw(const ChartModel& model, const RenderOptions& options = {}, const ChartZoom& zoom = {},
                QSize size = QSize(kWidth, kHeight));

// A model of one family with axes 0 and 1 shown, white, no title.
ChartModel PlainModel(ChartFamily family = ChartFamily::SingleX);

ChartSeries MakeSeries(std::vector<double> x, std::vector<double> y, ColorRef color, int axis = 1);

// True when the pixel has exactly this colour.
bool Is(const QImage& image, QPoint pixel, ColorRef color);
// Pixels of exactly this colour inside a rectangle.
std::vector<QPoint> PixelsOf(const QImage& image, ColorRef color, const QRect& area);
// True when some pixel within `distance` (Chebyshev) of `pixel` has the colour.
bool NearColor(const QImage& image, QPoint pixel, ColorRef color, int distance);

// Where a data point lands: the rounded pixel of the series' axes.
QPoint PixelOf(const ChartGeometry& geometry, ChartFamily family, int axis, double x, double y);

}  // namespace castflow::chart::test
