/*
 * Draws a data series, or the model's annotation lines and labels, into the plot rectangle. Trace
 * walks the points once, converts them to pixels, drops null and undrawable ones, and passes line
 * pieces to a LineSink and new symbol positions through a PixelSet into a list. LineSink buffers
 * whole-pixel points, can reduce a run inside one pixel column to a few points, and draws them in
 * chunks. Symbols and marks are painted after the trace, so they lie on top of their line.
 */
#include "plot/chart/series_draw.h"

#include <QFontMetricsF>
#include <QLine>
#include <QPaintEngine>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "plot/chart/chart_style.h"

namespace castflow::chart {

namespace {

constexpr double kPixelLimit = 1e150;  // beyond this a pixel coordinate is taken as not drawable
constexpr std::size_t kPolylineChunk = 4096;

// All four edges belong to the box, so a point exactly on an edge counts as inside.
struct ClipBox {
  double left, top, right, bottom;
  bool Contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Liang-Barsky clipping of the segment (x0, y0)-(x1, y1); false when nothing is inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const ClipBox& box) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  double u0 = 0.0;
  double u1 = 1.0;
  // With u running from 0 at the first end to 1 at the second, side i keeps the part where u *
  // p[i] <= q[i]. The sides are left, right, top and bottom.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so it lies wholly within it or wholly beyond it, and
    // dividing by p would fail.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    // A negative p means the segment enters through this side and raises u0; a positive one means
    // it leaves and lowers u1. From x = -10 to 10 with left = 0, p is -20 and q is -10, so u = 0.5
    // and the visible part starts half way.
    const double u = q[i] / p[i];
    if (p[i] < 0.0) {
      if (u > u1) return false;
      u0 = std::max(u0, u);
    } else {
      if (u < u0) return false;
      u1 = std::min(u1, u);
    }
  }
  const double sx = x0;
  const double sy = y0;
  // An end is recomputed only when it was cut off, so one that was inside keeps its exact
  // coordinates.
  if (u1 < 1.0) {
    x1 = sx + u1 * dx;
    y1 = sy + u1 * dy;
  }
  if (u0 > 0.0) {
    x0 = sx + u0 * dx;
    y0 = sy + u0 * dy;
  }
  // The clipped ends lie on the box up to rounding: keep them on it.
  x0 = std::clamp(x0, box.left, box.right);
  x1 = std::clamp(x1, box.left, box.right);
  y0 = std::clamp(y0, box.top, box.bottom);
  y1 = std::clamp(y1, box.top, box.bottom);
  return true;
}

// Halves round up on both sides of zero (-0.5 gives 0, 0.5 gives 1), so the rounding does not
// change direction there. Trace passes only coordinates within the clip box, which fit an int.
QPoint Snap(double x, double y) { return QPoint(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5))); }

// Receives the runs of whole-pixel points of a line and draws them with one pen.
class LineSink {
 public:
  LineSink(QPainter& painter, const QPen& pen, bool reduce)
      : painter_(painter), thin_(IsThinSolidPen(pen)), dashed_(pen.style() != Qt::SolidLine), reduce_(reduce) {
    // The pen is set once for all runs, so nobody else may change the painter's pen while the sink
    // is in use.
    painter_.setPen(pen);
    buffer_.reserve(kPolylineChunk + 8);
  }
  // A run still open is drawn here, so the painter must outlive the sink.
  ~LineSink() { End(); }

  void Start(QPoint point) {
    End();
    open_ = true;
    Add(point);
  }
  void LineTo(QPoint point) { Add(point); }
  void End() {
    if (!open_) return;
    // The column being gathered is not in the buffer yet and would be missing from the drawing.
    if (reduce_) FlushColumn();
    Draw(true);
    open_ = false;
  }

 private:
  void Add(QPoint point) {
    if (!reduce_) {
      Emit(point);
      return;
    }
    // A point in the current column only updates its record. Rows 5, 9, 2, 6 give first 5, highest
    // 9 with order 1, lowest 2 with order 2 and last 6, and come out in that sequence. However
    // many points fall in the column, at most four are kept.
    if (column_active_ && point.x() == column_x_) {
      last_ = point;
      if (point.y() < lowest_.y()) lowest_ = point, lowest_order_ = ++order_;
      if (point.y() > highest_.y()) highest_ = point, highest_order_ = ++order_;
      return;
    }
    FlushColumn();
    column_active_ = true;
    column_x_ = point.x();
    first_ = last_ = lowest_ = highest_ = point;
    lowest_order_ = highest_order_ = order_ = 0;
  }

  void FlushColumn() {
    if (!column_active_) return;
    EmitOnce(first_);
    // The extremes go out in the order they were reached, so the line enters and leaves the column
    // as the data did. If neither moved, both equal the first point and EmitOnce drops them.
    if (lowest_order_ <= highest_order_) {
      EmitOnce(lowest_);
      EmitOnce(highest_);
    } else {
      EmitOnce(highest_);
      EmitOnce(lowest_);
    }
    EmitOnce(last_);
    column_active_ = false;
  }

  void EmitOnce(QPoint point) {
    if (buffer_.empty() || buffer_.back() != point) Emit(point);
  }

  void Emit(QPoint point) {
    buffer_.push_back(point);
    if (buffer_.size() >= kPolylineChunk) Draw(false);
  }

  // Draws the buffered points; a chunk in the middle of a run keeps its last point as the
  // start of the next one, so the pieces join as one line would.
  void Draw(bool run_end) {
    if (buffer_.empty()) return;
    if (buffer_.size() == 1) {
      // A run of a single point has no segment to draw, so it shows as a dot.
      if (run_end) painter_.drawPoint(buffer_.front());
    } else if (thin_) {
      painter_.drawPolyline(buffer_.data(), static_cast<int>(buffer_.size()));
      // The end pixel is set explicitly, so the line reaches it however the paint engine treats
      // the end of a thin line.
      if (run_end) painter_.drawPoint(buffer_.back());
    } else if (dashed_) {
      // Dashed lines go out in polylines of up to 32 points. The step of 31 makes neighbours share
      // a point (0 to 31, then 31 to 62), and the loop condition stops before a piece of one
      // point.
      for (std::size_t i = 0; i + 1 < buffer_.size(); i += 31) {
        const std::size_t count = std::min<std::size_t>(32, buffer_.size() - i);
        painter_.drawPolyline(buffer_.data() + i, static_cast<int>(count));
      }
    } else {
      lines_.clear();
      // Wide solid lines are drawn as separate segments, so n points give n - 1 lines.
      for (std::size_t i = 0; i + 1 < buffer_.size(); ++i) lines_.emplace_back(buffer_[i], buffer_[i + 1]);
      painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }
    const QPoint keep = buffer_.back();
    buffer_.clear();
    if (!run_end) buffer_.push_back(keep);
  }

  QPainter& painter_;
  bool thin_;
  bool dashed_;
  bool reduce_;
  bool open_ = false;
  std::vector<QPoint> buffer_;
  std::vector<QLine> lines_;
  // The column being gathered, meaningful only while column_active_ is set. lowest_ has the
  // smallest y and is therefore the uppermost on the screen.
  bool column_active_ = false;
  int column_x_ = 0;
  QPoint first_, last_, lowest_, highest_;
  int order_ = 0, lowest_order_ = 0, highest_order_ = 0;
};

// Marks the pixel positions already given a symbol, so each is drawn once.
class PixelSet {
 public:
  // One byte for each pixel of the area, row by row. An empty area takes no storage and makes
  // Insert refuse all positions.
  explicit PixelSet(const QRect& area)
      : area_(area), seen_(static_cast<std::size_t>(std::max(0, area.width())) * std::max(0, area.height()), 0) {}
  // True the first time a position inside the area is offered.
  bool Insert(QPoint point) {
    // This test must come before the index is computed, which is valid only for positions inside
    // the area.
    if (!area_.contains(point)) return false;
    std::uint8_t& slot = seen_[static_cast<std::size_t>(point.y() - area_.top()) * area_.width() + (point.x() - area_.left())];
    if (slot) return false;
    slot = 1;
    return true;
  }

 private:
  QRect area_;
  std::vector<std::uint8_t> seen_;
};

// Tells Trace what to collect and where. The pointers are borrowed: symbols and symbol_points must
// be set when symbol_every is above 0, and mark_points when marks is set.
struct TraceTarget {
  LineSink* line = nullptr;   // null: no line
  PixelSet* symbols = nullptr;
  std::vector<QPoint>* symbol_points = nullptr;
  int symbol_every = 0;  // 1: every point; n: every n-th point; 0: none
  PixelSet* marks = nullptr;
  std::vector<QPoint>* mark_points = nullptr;
};

// Compiled for each pairing of float and double arrays, so the loop does not have to test the
// storage type at each point. Both arrays must hold at least count values.
template <typename X, typename Y>
void Trace(const X* xs, const Y* ys, std::size_t count, const ChartModel& model, const AxisScale& horizontal,
           const AxisScale& vertical, const ClipBox& box, TraceTarget& target) {
  bool have_previous = false;
  double px = 0.0;
  double py = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = xs[i];
    const double y = ys[i];
    double cx = 0.0;
    double cy = 0.0;
    bool good = !IsNullValue(x, model.null_x) && !IsNullValue(y, model.null_y);
    if (good) {
      cx = horizontal.ToPixel(x);
      cy = vertical.ToPixel(y);
      // The limit also keeps the differences taken in ClipSegment from overflowing.
      good = std::fabs(cx) < kPixelLimit && std::fabs(cy) < kPixelLimit;  // NaN fails too
    }
    if (!good) {
      // With lift_pen a bad point leaves a gap. Without it the previous good point is kept, and
      // the next good one is joined to it across the hole.
      if (model.lift_pen) {
        have_previous = false;
        if (target.line) target.line->End();
      }
      continue;
    }
    const bool inside = box.Contains(cx, cy);
    if (inside) {
      const QPoint pixel = Snap(cx, cy);
      // i counts bad points too: with every third point wanted, a null at index 3 gets no symbol
      // and the next candidate is 6. Insert comes last because it marks the pixel as taken.
      if (target.symbol_every > 0 && i % target.symbol_every == 0 && target.symbols->Insert(pixel)) {
        target.symbol_points->push_back(pixel);
      }
      if (target.marks && target.marks->Insert(pixel)) target.mark_points->push_back(pixel);
    }
    if (target.line) {
      if (!have_previous) {
        // A first point outside starts no run, but it is still remembered, so the next segment can
        // enter the plot from it.
        if (inside) target.line->Start(Snap(cx, cy));
      } else if (inside && box.Contains(px, py)) {
        target.line->LineTo(Snap(cx, cy));
      } else {
        double x0 = px, y0 = py, x1 = cx, y1 = cy;
        // At least one end is outside. A segment coming in starts a run at the crossing, one going
        // out ends its run there, and one that passes right through does both.
        if (ClipSegment(x0, y0, x1, y1, box)) {
          if (!box.Contains(px, py)) target.line->Start(Snap(x0, y0));
          target.line->LineTo(Snap(x1, y1));
          if (!inside) target.line->End();
        }
      }
    }
    have_previous = true;
    // The unclipped position is stored, so the next segment keeps its true slope.
    px = cx;
    py = cy;
  }
  if (target.line) target.line->End();
}

template <typename X>
void TraceY(const X* xs, const SeriesValues& y, std::size_t count, const ChartModel& model, const AxisScale& h,
            const AxisScale& v, const ClipBox& box, TraceTarget& target) {
  if (y.IsDouble()) {
    Trace(xs, y.DoubleData(), count, model, h, v, box, target);
  } else {
    Trace(xs, y.FloatData(), count, model, h, v, box, target);
  }
}

void TraceValues(const SeriesValues& x, const SeriesValues& y, const ChartModel& model, const AxisScale& h,
                 const AxisScale& v, const ClipBox& box, TraceTarget& target) {
  // Surplus values in the longer array are ignored.
  const std::size_t count = std::min(x.size(), y.size());
  if (count == 0) return;
  if (x.IsDouble()) {
    TraceY(x.DoubleData(), y, count, model, h, v, box, target);
  } else {
    TraceY(x.FloatData(), y, count, model, h, v, box, target);
  }
}

ClipBox PlotBox(const QRect& plot) {
  // QRect's right() and bottom() are the last column and row inside, so the box ends on pixels
  // that belong to the plot.
  return {static_cast<double>(plot.left()), static_cast<double>(plot.top()), static_cast<double>(plot.right()),
          static_cast<double>(plot.bottom())};
}

void DrawSymbols(QPainter& painter, const std::vector<QPoint>& points, Symbol symbol, int pixels, const QColor& color) {
  if (points.empty()) return;
  if (symbol == Symbol::Pixel) {
    painter.setPen(color);
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
    return;
  }
  // Stamping an image suits raster targets; other engines get real shapes, which do not depend on
  // a pixel image when scaled.
  const bool raster = painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
  if (raster) {
    const QImage sprite = SymbolSprite(symbol, pixels, color);
    const int half = pixels / 2;
    // The sprite's centre lands on the point: with 7 pixels and x = 100 it covers columns 97 to
    // 103.
    for (const QPoint& point : points) painter.drawImage(point.x() - half, point.y() - half, sprite);
    return;
  }
  for (const QPoint& point : points) DrawSymbol(painter, symbol, point, pixels, color);
}

}  // namespace

void DrawSeries(QPainter& painter, const ChartModel& model, const ChartSeries& series, const ChartGeometry& geometry,
                const RenderOptions& options) {
  // Axis 0 is the one all series share, so a series may only name axis 1 or higher. It is the
  // horizontal axis in the SingleX family and the vertical one otherwise.
  const int axis = std::clamp(series.axis, 1, kAxisCount - 1);
  const bool single_x = model.family == ChartFamily::SingleX;
  const AxisScale& horizontal = geometry.axes[single_x ? 0 : axis].scale;
  const AxisScale& vertical = geometry.axes[single_x ? axis : 0].scale;
  const QColor color = model.monochrome ? QColor(Qt::black) : ToQColor(series.color);
  const ClipBox box = PlotBox(geometry.plot);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, options.antialias_data);
  // The clip is one column and one row larger than the plot, and cuts off wide pens and symbols
  // centred near the edge.
  painter.setClipRect(geometry.plot.adjusted(0, 0, 1, 1));
  PixelSet symbol_set(geometry.plot);
  // Without marks the set gets an empty area, so it costs no memory.
  PixelSet mark_set(model.mark_data_points ? geometry.plot : QRect());
  std::vector<QPoint> symbol_points;
  std::vector<QPoint> mark_points;
  TraceTarget target;
  target.symbols = &symbol_set;
  target.symbol_points = &symbol_points;
  // Here the symbols are the whole drawing, so show_symbols and symbol_frequency are not
  // consulted.
  if (series.method == PlotMethod::SymbolsOnly) {
    target.symbol_every = 1;
  } else if (series.show_symbols && model.symbol_frequency > 0) {
    target.symbol_every = model.symbol_frequency;
  }
  if (model.mark_data_points) {
    target.marks = &mark_set;
    target.mark_points = &mark_points;
  }
  {
    // The sink lives only in this block, so it is finished before the symbols change the pen.
    // target.line points into it and must not be used afterwards.
    std::optional<LineSink> line;
    if (series.method == PlotMethod::Line) {
      line.emplace(painter, LineTypePen(series.line_type, color, geometry.unit), options.reduce_columns);
      target.line = &*line;
    }
    TraceValues(series.x, series.y, model, horizontal, vertical, box, target);
  }
  if (!mark_points.empty()) {
    painter.setPen(color);
    painter.setBrush(color);
    // At unit 1 this gives a square of 3 pixels, from one before the point to one after it.
    const int size = static_cast<int>(std::lround(2 * geometry.unit)) + 1;
    for (const QPoint& point : mark_points) painter.fillRect(point.x() - size / 2, point.y() - size / 2, size, size, color);
  }
  DrawSymbols(painter, symbol_points, series.symbol, SymbolPixels(model.symbol_size, geometry.unit), color);
  painter.restore();
}

void DrawAnnotations(QPainter& painter, const ChartModel& model, const ChartGeometry& geometry,
                     const RenderOptions& options) {
  if (!model.show_annotations || model.annotations.empty()) return;
  const AxisScale& horizontal = geometry.axes[geometry.annotation_x_axis].scale;
  const AxisScale& vertical = geometry.axes[geometry.annotation_y_axis].scale;
  const ClipBox box = PlotBox(geometry.plot);
  ChartModel plain;  // annotations have no null value: only non-finite points are left out
  plain.null_x = plain.null_y = std::numeric_limits<double>::quiet_NaN();
  // A non-finite point inside an annotation line therefore breaks it in two.
  plain.lift_pen = true;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, options.antialias_data);
  painter.setClipRect(geometry.plot.adjusted(0, 0, 1, 1));
  std::vector<double> xs;
  std::vector<double> ys;
  const auto color_of = [&](const ChartAnnotation& a) { return model.monochrome ? QColor(Qt::black) : ToQColor(a.color); };
  // Draws the points gathered so far with the width and colour of the annotation that began the
  // line, then empties the lists for the next one.
  const auto flush_line = [&](const ChartAnnotation& start) {
    if (xs.empty()) return;
    const double width = start.kind == AnnotationKind::LineStartThick    ? 3.0
                         : start.kind == AnnotationKind::LineStartMedium ? 2.0
                                                                         : 1.0;
    QPen pen(color_of(start));
    const double scaled = width * geometry.unit;
    pen.setWidthF(scaled < 1.25 ? 0.0 : std::round(scaled));
    pen.setCapStyle(Qt::RoundCap);
    // A text label drawn earlier may have widened the clip to the whole target, so it is set back
    // for the line.
    painter.setClipRect(geometry.plot.adjusted(0, 0, 1, 1));
    LineSink sink(painter, pen, options.reduce_columns);
    TraceTarget target;
    target.line = &sink;
    TraceValues(SeriesValues::Copy(xs), SeriesValues::Copy(ys), plain, horizontal, vertical, box, target);
    xs.clear();
    ys.clear();
  };
  // Null while no line is open, in which case a LineContinue is skipped.
  const ChartAnnotation* line_start = nullptr;
  painter.setFont(geometry.annotation_font);
  const QFontMetricsF metrics(geometry.annotation_font);
  for (const ChartAnnotation& annotation : model.annotations) {
    switch (annotation.kind) {
      case AnnotationKind::LineStartThin:
      case AnnotationKind::LineStartMedium:
      case AnnotationKind::LineStartThick:
        if (line_start) flush_line(*line_start);
        line_start = &annotation;
        xs.push_back(annotation.x);
        ys.push_back(annotation.y);
        break;
      case AnnotationKind::LineContinue:
        if (line_start) {
          xs.push_back(annotation.x);
          ys.push_back(annotation.y);
        }
        break;
      case AnnotationKind::Text: {
        // A text ends the open line, which is drawn first so that the label lies over it. Later
        // LineContinue entries are skipped until a new start.
        if (line_start) flush_line(*line_start);
        line_start = nullptr;
        const double x = horizontal.ToPixel(annotation.x);
        const double y = vertical.ToPixel(annotation.y);
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) break;
        QString text = QString::fromStdString(annotation.text);
        // A leading "|r" is not printed; it makes the text end at x instead of starting there. It
        // is removed before the width is measured.
        const bool right = text.startsWith(QStringLiteral("|r"));
        if (right) text = text.mid(2);
        const double width = metrics.horizontalAdvance(text);
        const double left = right ? x - width : x;
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setClipRect(geometry.target);  // a label may reach out of the plot area
        painter.setPen(color_of(annotation));
        // drawText expects the baseline. With ascent 12 and descent 4 it goes 4 below y, so the
        // text spans y - 8 to y + 8, centred on the point.
        painter.drawText(QPointF(left, y + (metrics.ascent() - metrics.descent()) / 2), text);
        break;
      }
    }
  }
  // The last line has no later annotation to trigger its drawing.
  if (line_start) flush_line(*line_start);
  painter.restore();
}

}  // namespace castflow::chart
