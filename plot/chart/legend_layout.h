// Rows of legend entries (line sample, symbol, series label) below the plot.
#pragma once

#include <QFont>
#include <QRect>

#include <vector>

#include "plot/chart/chart_model.h"

namespace castflow::chart {

struct LegendEntry {
  int series = 0;
  QRect rect;  // relative to the legend's top left corner
};

struct LegendLayout {
  int height = 0;
  std::vector<LegendEntry> entries;
};

// Entries of the series the model lists; indexes out of range are left out.
LegendLayout LayoutLegend(const ChartModel& model, const QFont& font, int width, double unit);

}  // namespace castflow::chart
