/*
 * Turns a chart model, a zoom and a target rectangle into the fonts, rectangles, scales and ticks
 * that drawing and hit testing share. LayoutChart first takes the title off the top and the legend
 * off the bottom. It then settles the plot area against the size of the tick texts, since each
 * depends on the other, and finally stacks the axis bands outwards from the plot. HitTest only
 * reads the finished geometry, so it must be given the one the chart was drawn with.
 */
#include "plot/chart/chart_layout.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "plot/chart/legend_layout.h"

namespace castflow::chart {

namespace {

double FontFactor(FontSize size) {
  switch (size) {
    case FontSize::Large: return 1.2;
    case FontSize::Small: return 0.85;
    case FontSize::Medium: break;
  }
  return 1.0;
}

// Sizes are set in pixels, not points, so they follow the target and not the resolution of the
// device. The floor of 4 keeps the size valid for Qt, which rejects sizes of 0 or less.
QFont MakeFont(const std::string& face, double pixels, bool bold) {
  QFont font(QString::fromStdString(face));
  font.setPixelSize(std::max(4, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

// Counts line breaks plus one, so an empty text still counts as one line.
int TextLines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

double TextWidth(const QFontMetricsF& metrics, const std::string& text) {
  double widest = 0.0;
  for (const QString& line : QString::fromStdString(text).split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

struct BandMeasure {
  double tick_text = 0.0;  // height (horizontal axis) or width (vertical axis) of the tick texts
  double widest_text = 0.0;  // widest tick text, for the spacing of horizontal ticks
};

// Measures how far the tick texts reach away from the axis. Only major ticks carry text. Without
// any, a horizontal axis still reserves one line, while a vertical one reserves nothing.
BandMeasure MeasureTicks(const AxisGeometry& axis, const QFontMetricsF& metrics) {
  BandMeasure measure;
  int lines = 1;
  for (const AxisTick& tick : axis.ticks) {
    if (!tick.major) continue;
    measure.widest_text = std::max(measure.widest_text, TextWidth(metrics, tick.text));
    lines = std::max(lines, TextLines(tick.text));
  }
  measure.tick_text = axis.horizontal ? lines * metrics.lineSpacing() : measure.widest_text;
  return measure;
}

}  // namespace

// The tables are indexed without a check, so `axis` must be 0 to 4. Axes 1 and 3 share an edge, as
// do 2 and 4; LayoutChart stacks them there by number.
ChartEdge AxisEdge(ChartFamily family, int axis) {
  static constexpr ChartEdge kSingleX[kAxisCount] = {ChartEdge::Bottom, ChartEdge::Left, ChartEdge::Right,
                                                      ChartEdge::Left, ChartEdge::Right};
  static constexpr ChartEdge kSingleY[kAxisCount] = {ChartEdge::Left, ChartEdge::Bottom, ChartEdge::Top,
                                                      ChartEdge::Bottom, ChartEdge::Top};
  return family == ChartFamily::SingleX ? kSingleX[axis] : kSingleY[axis];
}

bool AxisIsHorizontal(ChartFamily family, int axis) {
  const ChartEdge edge = AxisEdge(family, axis);
  return edge == ChartEdge::Bottom || edge == ChartEdge::Top;
}

ChartGeometry LayoutChart(const ChartModel& model, const ChartZoom& zoom, const QRect& target) {
  ChartGeometry geometry;
  geometry.target = target;
  // The short side treats the chart as 4:3, so a very wide or very tall target does not get
  // oversized text. A target of 800 by 600 gives min(600, 600) = 600, hence a unit of 1 and a
  // medium base size of 600 / 40 = 15 pixels.
  const double short_side = std::max(1, std::min(target.height(), target.width() * 3 / 4));
  geometry.unit = std::max(1.0, short_side / 600.0);
  // The clamp comes before the font factor, so small text can still fall below 6 pixels: 6 * 0.85
  // = 5.1, which MakeFont rounds to 5.
  const double base = std::clamp(short_side / 40.0, 6.0, 400.0) * FontFactor(model.font_size);
  geometry.title_font = MakeFont(model.font_face, base * 1.5, true);
  geometry.subtitle_font = MakeFont(model.font_face, base * 1.2, false);
  geometry.text_font = MakeFont(model.font_face, base, false);
  geometry.annotation_font =
      MakeFont(model.font_face, base * std::clamp(model.annotation_text_percent, 10, 1000) / 100.0, false);
  geometry.annotation_x_axis = model.family == ChartFamily::SingleX ? 0 : 1;
  geometry.annotation_y_axis = model.family == ChartFamily::SingleX ? 1 : 0;

  const QFontMetricsF text(geometry.text_font);
  const double line = text.lineSpacing();
  const double unit = geometry.unit;
  // DrawAxis works out the tick length and the gap again, the gap from the rounded pixel size of
  // the text font. Change both places together, or the texts drift out of the bands reserved here.
  const double major_tick = std::round(5 * unit);
  const double gap = std::round(2 * unit + base * 0.25);
  const double margin = std::round(base * 0.8);

  // Title block.
  double top = target.top() + margin;
  // Title and subtitle each take one line of their own font. With neither, title_rect stays null,
  // so nothing is drawn or hit there.
  if (!model.title.empty() || !model.subtitle.empty()) {
    double height = 0.0;
    if (!model.title.empty()) height += QFontMetricsF(geometry.title_font).lineSpacing();
    if (!model.subtitle.empty()) height += QFontMetricsF(geometry.subtitle_font).lineSpacing();
    geometry.title_rect = QRect(target.left(), static_cast<int>(top), target.width(), static_cast<int>(std::ceil(height)));
    top += height + gap;
  }
  // Legend block at the bottom.
  double bottom = target.bottom() - margin;
  // The margin is already a whole number, so the width passed here equals that of legend_rect.
  // DrawLegend repeats the call with that width and gets the same arrangement.
  const LegendLayout legend = LayoutLegend(model, geometry.text_font, target.width() - 2 * margin, unit);
  if (legend.height > 0) {
    geometry.legend_rect = QRect(target.left() + static_cast<int>(margin), static_cast<int>(bottom - legend.height),
                                 target.width() - 2 * static_cast<int>(margin), legend.height);
    bottom -= legend.height + gap;
  }

  for (int k = 0; k < kAxisCount; ++k) {
    AxisGeometry& axis = geometry.axes[k];
    axis.shown = model.axes[k].shown;
    axis.edge = AxisEdge(model.family, k);
    axis.horizontal = AxisIsHorizontal(model.family, k);
  }

  // The bands depend on the tick texts, which depend on the plot size: settle in a few rounds.
  std::array<double, kAxisCount> band{};
  std::array<double, kAxisCount> widest{};
  // No text has been measured yet, so the first round assumes a width of five times the base size.
  widest.fill(base * 5);
  QRect plot;
  // The first round has no bands and sees the largest plot. The second places the plot with the
  // measured bands, and the third follows up where the smaller plot changed the ticks and their
  // texts.
  for (int round = 0; round < 3; ++round) {
    double edge_size[4] = {0, 0, 0, 0};
    for (int k = 0; k < kAxisCount; ++k) {
      if (geometry.axes[k].shown) edge_size[static_cast<int>(geometry.axes[k].edge)] += band[k];
    }
    // Tick texts of a horizontal axis are centred on their ticks, so half of one can stick out
    // past either end of the plot. The sides keep room for this even without a vertical axis.
    const double side = std::max(margin, widest[0] / 2);
    const double left = target.left() + std::max(side, edge_size[static_cast<int>(ChartEdge::Left)] + margin);
    const double right = target.right() - std::max(side, edge_size[static_cast<int>(ChartEdge::Right)] + margin);
    const double plot_top = top + std::max(line / 2, edge_size[static_cast<int>(ChartEdge::Top)]);
    const double plot_bottom = bottom - edge_size[static_cast<int>(ChartEdge::Bottom)];
    plot = QRect(QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(plot_top))),
                 QPoint(static_cast<int>(std::lround(right)), static_cast<int>(std::lround(plot_bottom))));
    // Large bands on a small target could leave no plot or a negative size. The left and top edges
    // stay, and the right and bottom ones move out to give 10 pixels.
    if (plot.width() < 10) plot.setWidth(10);
    if (plot.height() < 10) plot.setHeight(10);
    for (int k = 0; k < kAxisCount; ++k) {
      AxisGeometry& axis = geometry.axes[k];
      const ChartAxis& settings = model.axes[k];
      // Zoom ranges go through DrawableRange because they may have no width or, on a log axis,
      // reach 0 or below. The scale is set before the test for shown axes, so a hidden axis can
      // still place data.
      AxisRange range = zoom.active ? DrawableRange(zoom.ranges[k], settings.log) : EffectiveRange(model, k);
      if (axis.horizontal) {
        axis.scale = AxisScale(range, settings.log, plot.left(), plot.right());
      } else {
        // Pixel rows count downwards, so the minimum lands on the bottom row.
        axis.scale = AxisScale(range, settings.log, plot.bottom(), plot.top());
      }
      if (!axis.shown) continue;
      ChartAxis tick_settings = settings;
      // A manual step chosen for the full range may be far too coarse for a zoomed one, so zooming
      // switches to automatic divisions.
      if (zoom.active) tick_settings.auto_divisions = true;
      // Horizontal ticks need the widest text plus two base sizes each: 700 pixels with texts of
      // 40 and a base of 15 allow 700 / 70 = 10. Vertical ticks need two and a half lines each.
      // The result is then held between 2 and 12.
      const int max_major = axis.horizontal ? static_cast<int>(plot.width() / (widest[k] + 2 * base))
                                            : static_cast<int>(plot.height() / (2.5 * line));
      axis.ticks = MakeTicks(tick_settings, range, std::max(2, std::min(max_major, 12)));
      const BandMeasure measure = MeasureTicks(axis, text);
      widest[k] = std::max(base * 2, measure.widest_text);
      // With a tick of 5, a gap of 6 and a line of 18, a horizontal axis with one line of text
      // takes 5 + 6 + 18 + 6 = 35 pixels, and a label adds 18 + 6 for 59.
      band[k] = std::ceil(major_tick + gap + measure.tick_text + gap + (settings.label.empty() ? 0.0 : line + gap));
    }
  }
  geometry.plot = plot;
  // Bands, from the plot area outwards.
  double offset[4] = {0, 0, 0, 0};
  // The ascending order puts axis 1 inside axis 3 and axis 2 inside axis 4, because each axis
  // starts at the offset left by those before it on the same edge.
  for (int k : {0, 1, 2, 3, 4}) {
    AxisGeometry& axis = geometry.axes[k];
    if (!axis.shown) continue;
    const int e = static_cast<int>(axis.edge);
    const double inner = offset[e];
    const double size = band[k];
    offset[e] += size;
    const QRect& p = geometry.plot;
    const int tick_end = static_cast<int>(major_tick + gap);
    const int label_size = static_cast<int>(std::ceil(line));
    switch (axis.edge) {
      case ChartEdge::Bottom:
        axis.line = p.bottom() + static_cast<int>(inner);
        axis.band = QRect(p.left(), axis.line, p.width(), static_cast<int>(size));
        // The rectangle reaches half a text past each end of the plot, to cover the texts centred
        // on the outermost ticks.
        axis.scale_rect = QRect(p.left() - static_cast<int>(widest[k] / 2), axis.line + tick_end,
                                p.width() + static_cast<int>(widest[k]), static_cast<int>(size - tick_end - (model.axes[k].label.empty() ? 0 : label_size + gap)));
        axis.label_rect = QRect(p.left(), axis.scale_rect.bottom() + 1, p.width(), label_size);
        break;
      case ChartEdge::Top:
        axis.line = p.top() - static_cast<int>(inner);
        axis.band = QRect(p.left(), axis.line - static_cast<int>(size), p.width(), static_cast<int>(size));
        axis.scale_rect = QRect(p.left() - static_cast<int>(widest[k] / 2),
                                axis.band.top() + (model.axes[k].label.empty() ? 0 : label_size + static_cast<int>(gap)),
                                p.width() + static_cast<int>(widest[k]), 0);
        // The rectangle was built with height 0 because its lower end is what is known: it stops
        // where the tick marks and their gap begin.
        axis.scale_rect.setBottom(axis.line - tick_end);
        axis.label_rect = QRect(p.left(), axis.band.top(), p.width(), label_size);
        break;
      case ChartEdge::Left:
        axis.line = p.left() - static_cast<int>(inner);
        axis.band = QRect(axis.line - static_cast<int>(size), p.top(), static_cast<int>(size), p.height());
        // Half a line is added above and below, since texts at the ends of a vertical axis are
        // centred on the first and last pixel of the plot.
        axis.scale_rect = QRect(axis.line - tick_end - static_cast<int>(widest[k]), p.top() - label_size / 2,
                                static_cast<int>(widest[k]), p.height() + label_size);
        axis.label_rect = QRect(axis.band.left(), p.top(), label_size, p.height());
        break;
      case ChartEdge::Right:
        axis.line = p.right() + static_cast<int>(inner);
        axis.band = QRect(axis.line, p.top(), static_cast<int>(size), p.height());
        axis.scale_rect = QRect(axis.line + tick_end, p.top() - label_size / 2, static_cast<int>(widest[k]), p.height() + label_size);
        axis.label_rect = QRect(axis.band.right() - label_size, p.top(), label_size, p.height());
        break;
    }
    // A null rectangle contains no point, so HitTest cannot report a label that does not exist.
    if (model.axes[k].label.empty()) axis.label_rect = QRect();
  }
  return geometry;
}

// Labels of all axes are tested before any scale, because a band also covers its label. The plot
// comes last: bottom and right bands begin on its last row or column, and a point there counts as
// the axis. A point on the legend gives None.
ChartHit HitTest(const ChartGeometry& geometry, const QPoint& point) {
  if (geometry.title_rect.contains(point)) return {ChartPart::Title, -1};
  for (int k = 0; k < kAxisCount; ++k) {
    const AxisGeometry& axis = geometry.axes[k];
    if (!axis.shown) continue;
    if (axis.label_rect.contains(point)) return {ChartPart::AxisLabel, k};
  }
  for (int k = 0; k < kAxisCount; ++k) {
    const AxisGeometry& axis = geometry.axes[k];
    if (!axis.shown) continue;
    if (axis.scale_rect.contains(point) || axis.band.contains(point)) return {ChartPart::AxisScale, k};
  }
  if (geometry.plot.contains(point)) return {ChartPart::PlotArea, -1};
  return {};
}

}  // namespace castflow::chart
