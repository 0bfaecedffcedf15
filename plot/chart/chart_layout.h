// Where a chart's parts go inside a target rectangle of any paint device: the title, the
// plot area, every axis band with its scale and ticks, the legend; and which part a point
// hits. All sizes follow the target's size, so a printer page and a window show the same
// chart.
#pragma once

#include <QFont>
#include <QRect>

#include <array>
#include <vector>

#include "plot/chart/axis_scale.h"
#include "plot/chart/chart_model.h"

namespace castflow::chart {

// The ranges shown while the user has zoomed; per axis, in the axis's own values.
struct ChartZoom {
  bool active = false;
  std::array<AxisRange, kAxisCount> ranges;
};

enum class ChartEdge { Bottom, Left, Right, Top };

struct AxisGeometry {
  bool shown = false;
  ChartEdge edge = ChartEdge::Bottom;
  bool horizontal = true;
  AxisScale scale;
  std::vector<AxisTick> ticks;
  int line = 0;       // x of a vertical axis line, y of a horizontal one
  QRect band;         // the whole band: ticks, their texts and the label
  QRect scale_rect;   // the tick texts
  QRect label_rect;   // the axis label
};

struct ChartGeometry {
  QRect target;
  QRect plot;  // the plot area; data pixels run from its left/top to right/bottom inclusive
  QRect title_rect;
  QRect legend_rect;
  double unit = 1.0;  // line widths and symbol sizes grow with the target
  QFont title_font;
  QFont subtitle_font;
  QFont text_font;  // tick texts, axis labels, legend
  QFont annotation_font;
  std::array<AxisGeometry, kAxisCount> axes;
  // The axes whose scales place annotations: the bottom and left axes of the family.
  int annotation_x_axis = 0;
  int annotation_y_axis = 1;
};

// The edge and stacking of each axis: inner axes sit on the plot area, outer ones beyond.
ChartEdge AxisEdge(ChartFamily family, int axis);
bool AxisIsHorizontal(ChartFamily family, int axis);

ChartGeometry LayoutChart(const ChartModel& model, const ChartZoom& zoom, const QRect& target);

enum class ChartPart { None, Title, AxisLabel, AxisScale, PlotArea };
struct ChartHit {
  ChartPart part = ChartPart::None;
  int axis = -1;
};
ChartHit HitTest(const ChartGeometry& geometry, const QPoint& point);

}  // namespace castflow::chart
