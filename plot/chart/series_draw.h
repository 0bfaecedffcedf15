// Drawing of the series and annotations inside the plot area.
//
// Points become pixels in double, segments are clipped to the plot area in double and
// only then rounded to whole pixels, so no value can overflow a pixel coordinate or bend
// a line. Consecutive points in one pixel column are then reduced to the first, lowest,
// highest and last (a null ends a run): with the thin solid pen without antialiasing this
// lights exactly the pixels of the whole line, since Qt's thin pen joins points of one
// column by a vertical run between their extremes; each line's last point is drawn as
// well, which the thin pen leaves out. Thick and dashed lines are drawn as segments or
// short polylines, which Qt strokes much faster than one long polyline. Symbols are drawn
// once per pixel position.
#pragma once

#include <QPainter>

#include "plot/chart/chart_layout.h"
#include "plot/chart/chart_model.h"

namespace castflow::chart {

// Switches for tests and benchmarks; the defaults are what every window and file gets.
struct RenderOptions {
  bool reduce_columns = true;
  bool antialias_data = false;
};

void DrawSeries(QPainter& painter, const ChartModel& model, const ChartSeries& series,
                const ChartGeometry& geometry, const RenderOptions& options);

void DrawAnnotations(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry,
                     const RenderOptions& options);

}  // namespace castflow::chart
