/*
 * Paints a chart with any QPainter, back to front. RenderChart has LayoutChart compute the
 * geometry once and hands it to every drawing step, so grid, series, annotations and axes agree on
 * their pixels. The helpers set the pen, font and render hints they need and mostly leave them
 * changed, so a new step must set its own. The geometry is returned to the caller, who can pass it
 * to HitTest.
 */
#include "plot/chart/chart_render.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

#include "plot/chart/chart_style.h"
#include "plot/chart/legend_layout.h"

namespace castflow::chart {

namespace {

QColor AxisColor(const ChartModel& model, int axis) {
  return model.monochrome ? QColor(Qt::black) : ToQColor(model.axes[axis].color);
}

// Grid lines stand at the major ticks of two axes only. LayoutChart makes no ticks for a hidden
// axis, so hiding the bottom or left one also removes its grid lines.
void DrawGrid(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry) {
  if (model.grid_lines == GridLines::None) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(GridPen(model.grid_style, geometry.unit));
  const QRect& plot = geometry.plot;
  // The bottom and left axes of the family carry the grid.
  const int horizontal_axis = geometry.annotation_x_axis;
  const int vertical_axis = geometry.annotation_y_axis;
  if (model.grid_lines == GridLines::Both || model.grid_lines == GridLines::Vertical) {
    const AxisGeometry& axis = geometry.axes[horizontal_axis];
    for (const AxisTick& tick : axis.ticks) {
      const double x = axis.scale.ToPixel(tick.value);
      // The position is rounded as in DrawAxis, so a grid line meets its tick mark. ToPixel gives
      // NaN for a value the axis cannot show, and such a tick is skipped.
      if (tick.major && std::isfinite(x)) painter.drawLine(QPointF(std::round(x), plot.top()), QPointF(std::round(x), plot.bottom()));
    }
  }
  if (model.grid_lines == GridLines::Both || model.grid_lines == GridLines::Horizontal) {
    const AxisGeometry& axis = geometry.axes[vertical_axis];
    for (const AxisTick& tick : axis.ticks) {
      const double y = axis.scale.ToPixel(tick.value);
      if (tick.major && std::isfinite(y)) painter.drawLine(QPointF(plot.left(), std::round(y)), QPointF(plot.right(), std::round(y)));
    }
  }
  painter.restore();
}

void DrawMultiline(QPainter& painter, const QRectF& box, int flags, const std::string& text) {
  painter.drawText(box, flags, QString::fromStdString(text));
}

// Draws the axis line, the ticks with their texts and the label, all placed by the line and
// rectangles from LayoutChart. One sign, `outward`, serves both edges of a direction.
void DrawAxis(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry, int k) {
  const AxisGeometry& axis = geometry.axes[k];
  if (!axis.shown) return;
  const QColor color = AxisColor(model, k);
  const QRect& plot = geometry.plot;
  const double unit = geometry.unit;
  const double major_tick = std::round(5 * unit);
  const double minor_tick = std::round(3 * unit);
  const double gap = std::round(2 * unit + geometry.text_font.pixelSize() * 0.25);
  QPen pen(color);
  // Width 0 is Qt's cosmetic pen, always one device pixel. Larger units get whole widths: 1.25
  // still gives 1, and 1.5 gives 2.
  pen.setWidthF(unit < 1.25 ? 0.0 : std::round(unit));
  painter.setPen(pen);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetricsF metrics(geometry.text_font);
  const double line = metrics.lineSpacing();
  const bool horizontal = axis.horizontal;
  // Outward direction: +1 down or right, -1 up or left.
  const int outward = axis.edge == ChartEdge::Bottom || axis.edge == ChartEdge::Right ? 1 : -1;
  if (horizontal) {
    painter.drawLine(QPointF(plot.left(), axis.line), QPointF(plot.right(), axis.line));
  } else {
    painter.drawLine(QPointF(axis.line, plot.top()), QPointF(axis.line, plot.bottom()));
  }
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(geometry.text_font);
  for (const AxisTick& tick : axis.ticks) {
    // Rounding leaves NaN as it is, so the test below still catches values the axis cannot show.
    const double p = std::round(axis.scale.ToPixel(tick.value));
    if (!std::isfinite(p)) continue;
    const double length = tick.major ? major_tick : minor_tick;
    if (horizontal) {
      // A tick outside the plot is dropped together with its text, so no mark hangs beyond the
      // ends of the axis line.
      if (p < plot.left() - 0.5 || p > plot.right() + 0.5) continue;
      painter.drawLine(QPointF(p, axis.line), QPointF(p, axis.line + outward * length));
    } else {
      if (p < plot.top() - 0.5 || p > plot.bottom() + 0.5) continue;
      painter.drawLine(QPointF(axis.line, p), QPointF(axis.line + outward * length, p));
    }
    if (!tick.major || tick.text.empty()) continue;
    const double away = major_tick + gap;
    if (horizontal) {
      // The box is an anchor rather than a measured size: centred on the tick, with room for four
      // lines. The alignment pushes the text against the edge nearest the axis, so two-line texts
      // grow outwards.
      const double width = 1000.0;
      const double height = line * 4;
      const QRectF box(p - width / 2, outward > 0 ? axis.line + away : axis.line - away - height, width, height);
      DrawMultiline(painter, box, Qt::AlignHCenter | (outward > 0 ? Qt::AlignTop : Qt::AlignBottom), tick.text);
    } else {
      const double width = 1000.0;
      // The text is centred vertically on the tick and starts or ends at the side facing the axis,
      // so texts on a left axis line up at their right ends.
      const QRectF box(outward > 0 ? axis.line + away : axis.line - away - width, p - line, width, 2 * line);
      DrawMultiline(painter, box, Qt::AlignVCenter | (outward > 0 ? Qt::AlignLeft : Qt::AlignRight), tick.text);
    }
  }
  const std::string& label = model.axes[k].label;
  if (label.empty()) return;
  const QString text = QString::fromStdString(label);
  const QRect& box = axis.label_rect;
  if (horizontal) {
    painter.drawText(box, Qt::AlignCenter, text);
  } else {
    painter.save();
    const QPointF centre = QRectF(box).center();
    // The origin moves to the centre of the label rectangle before the turn, so the box is given
    // around 0 with width and height swapped: a rectangle of 18 by 400 becomes a text box of 400
    // by 18. Left labels read upwards, right ones downwards.
    painter.translate(centre);
    painter.rotate(axis.edge == ChartEdge::Left ? -90.0 : 90.0);
    painter.drawText(QRectF(-box.height() / 2.0, -box.width() / 2.0, box.height(), box.width()), Qt::AlignCenter, text);
    painter.restore();
  }
}

void DrawTitle(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry) {
  if (geometry.title_rect.isEmpty()) return;
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(model.monochrome ? QColor(Qt::black) : ToQColor(model.title_color));
  QRectF box = geometry.title_rect;
  if (!model.title.empty()) {
    painter.setFont(geometry.title_font);
    const double height = QFontMetricsF(geometry.title_font).lineSpacing();
    painter.drawText(QRectF(box.left(), box.top(), box.width(), height), Qt::AlignCenter, QString::fromStdString(model.title));
    // The title uses up one line of its font, the same height LayoutChart reserved for it, and the
    // subtitle starts below. Without a title the subtitle starts at the top of the rectangle.
    box.setTop(box.top() + height);
  }
  if (!model.subtitle.empty()) {
    painter.setFont(geometry.subtitle_font);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(model.subtitle));
  }
}

void DrawLegend(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry) {
  if (geometry.legend_rect.isEmpty()) return;
  // The geometry keeps only the rectangle of the legend, so the entries are laid out again. Font,
  // width and unit must be those LayoutChart used, or the entries no longer fit the reserved
  // height.
  const LegendLayout legend = LayoutLegend(model, geometry.text_font, geometry.legend_rect.width(), geometry.unit);
  const QFontMetricsF metrics(geometry.text_font);
  const int line = static_cast<int>(std::ceil(metrics.lineSpacing()));
  painter.setFont(geometry.text_font);
  for (const LegendEntry& entry : legend.entries) {
    const ChartSeries& series = model.series[entry.series];
    const QColor color = model.monochrome ? QColor(Qt::black) : ToQColor(series.color);
    // Entry rectangles are relative to the legend block and are moved to its place in the chart.
    const QRect box = entry.rect.translated(geometry.legend_rect.topLeft());
    const int y = box.center().y();
    // The sample is three line heights long and the text follows half a line later: with a line of
    // 18, the sample takes 54 pixels and the text starts at 63.
    const int sample = 3 * line;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (series.method == PlotMethod::Line) {
      painter.setPen(LineTypePen(series.line_type, color, geometry.unit));
      painter.drawLine(box.left(), y, box.left() + sample, y);
    }
    // A line series that shows symbols gets both, with one symbol in the middle of the sample
    // line.
    if (series.method == PlotMethod::SymbolsOnly || series.show_symbols) {
      DrawSymbol(painter, series.symbol, QPointF(box.left() + sample / 2, y), SymbolPixels(model.symbol_size, geometry.unit), color);
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(color);
    painter.drawText(QRect(box.left() + sample + line / 2, box.top(), box.width(), box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(series.label));
  }
}

}  // namespace

ChartGeometry RenderChart(QPainter& painter, const ChartModel& model, const ChartZoom& zoom, const QRect& target,
                          const RenderOptions& options) {
  const ChartGeometry geometry = LayoutChart(model, zoom, target);
  painter.save();
  // The clip keeps everything inside the target, even when a tiny target makes the plot larger
  // than the room left for it. The save and restore around the drawing give the caller its own
  // clip and pen back.
  painter.setClipRect(target);
  painter.fillRect(target, model.monochrome ? QColor(Qt::white) : ToQColor(model.outside_color));
  const QRect& plot = geometry.plot;
  const QRect area = plot.adjusted(0, 0, 1, 1);  // the pixels from left to right inclusive
  if (model.plot_shadow) {
    const int offset = static_cast<int>(std::lround(5 * geometry.unit));
    // The shadow is painted before the plot area, which then covers all but a strip along the
    // right and bottom, 5 pixels wide at a unit of 1.
    painter.fillRect(area.translated(offset, offset), QColor(0x80, 0x80, 0x80));
  }
  painter.fillRect(area, model.monochrome ? QColor(Qt::white) : ToQColor(model.inside_color));
  if (!model.grid_in_front) DrawGrid(painter, model, geometry);
  // Series are painted in model order, so a later one covers an earlier one where they cross.
  for (const ChartSeries& series : model.series) DrawSeries(painter, model, series, geometry, options);
  DrawAnnotations(painter, model, geometry, options);
  if (model.grid_in_front) DrawGrid(painter, model, geometry);
  // The frame; shown axes draw their own lines over it in their colours.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(Qt::black), 0));
  painter.drawLine(plot.topLeft(), plot.topRight());
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.topLeft(), plot.bottomLeft());
  painter.drawLine(plot.topRight(), plot.bottomRight());
  // Axes come after the series and the frame, so their lines and ticks stay visible over data that
  // runs along the edge of the plot.
  for (int k = 0; k < kAxisCount; ++k) DrawAxis(painter, model, geometry, k);
  DrawTitle(painter, model, geometry);
  DrawLegend(painter, model, geometry);
  painter.restore();
  return geometry;
}

}  // namespace castflow::chart
