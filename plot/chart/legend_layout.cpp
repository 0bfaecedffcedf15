/*
 * Places the legend entries from left to right and wraps them into rows one text line high.
 */
#include "plot/chart/legend_layout.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace castflow::chart {

LegendLayout LayoutLegend(const ChartModel& model, const QFont& font, int width, double unit) {
  LegendLayout layout;
  const QFontMetricsF metrics(font);
  const int line = static_cast<int>(std::ceil(metrics.lineSpacing()));
  const int sample = 3 * line;
  const int spacing = line;
  int x = 0;
  int y = 0;
  for (int index : model.legend) {
    if (index < 0 || index >= static_cast<int>(model.series.size())) continue;
    const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(model.series[index].label))));
    const int entry = sample + line / 2 + text;
    // Wrapping needs an entry already on the row, so one wider than the legend takes a row from x
    // = 0 and leaves no blank row above it.
    if (x > 0 && x + entry > width) {
      x = 0;
      y += line;
    }
    layout.entries.push_back({index, QRect(x, y, entry, line)});
    x += entry + spacing;
  }
  // y is the top of the last row; without entries the height stays 0.
  if (!layout.entries.empty()) layout.height = y + line;
  return layout;
}

}  // namespace castflow::chart
