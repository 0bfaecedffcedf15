// The contour lines of a TS plot as chart annotations: every isoline from the first
// value that crosses the box, each with its number label. No Qt.
#pragma once

#include "plot/chart/chart_model.h"

namespace castflow::plot {

// The contour settings of a TS plot.
struct ContourSettings {
  int variable = 0;          // 0 density anomaly, 1 thermosteric anomaly
  double start = 0.0;        // first contour value
  double interval = 1.0;
  int sig_digits = 2;        // digits after the point in the labels
  int points_per_line = 40;
  double label_position_pct = 5.0;  // label offset, percent of the salinity span
  int label_size = 8;        // 1 to 10
  int line_type = 0;         // 0 thin, 1 medium, other thick
  chart::ColorRef color = 0x800000;
};

// The box the contours cross, in the axis units: temperature in the unit of its
// variable, salinity.
struct ContourBox {
  double temperature_low = 0.0;
  double temperature_high = 0.0;
  int temperature_unit = -1;
  double salinity_low = 0.0;
  double salinity_high = 0.0;
};

// Annotations stop at this index; the line being drawn then still gets its label.
constexpr int kMaxContourAnnotations = 20000;
// Values without an isoline tried before the first isoline is found.
constexpr int kMaxContourMisses = 500;

// Replaces the chart's annotations by the contours of the box and shows them.
void DrawContours(const ContourSettings& settings, const ContourBox& box, chart::ChartModel& chart);

}  // namespace castflow::plot
