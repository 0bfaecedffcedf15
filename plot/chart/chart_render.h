// Draws a chart onto any QPainter (a window, an image, a printer page, a picture
// writer) inside a target rectangle in the painter's device pixels.
#pragma once

#include <QPainter>
#include <QRect>

#include "plot/chart/chart_layout.h"
#include "plot/chart/chart_model.h"
#include "plot/chart/series_draw.h"

namespace castflow::chart {

// Draws the chart and returns where its parts went (plot area, scales, ticks).
ChartGeometry RenderChart(QPainter& painter, const ChartModel& model, const ChartZoom& zoom, const QRect& target,
                          const RenderOptions& options = {});

}  // namespace castflow::chart
