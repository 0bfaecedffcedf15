/*
 * Keeps a chart's model, zoom and cached geometry together in one widget. Each paint renders the
 * chart and stores the geometry it produced; between paints, queries go through Geometry(), which
 * lays the chart out again once a zoom, a resize or access to the mutable model has cleared
 * geometry_valid_. Left button presses, moves and releases run through pressed_ and dragging_ and
 * end either in ZoomTo or in a hit test that emits a click signal.
 */
#include "plot/chart/chart_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "plot/chart/chart_render.h"

namespace castflow::chart {

namespace {
constexpr int kDragThreshold = 4;  // pixels a press must move to become a zoom drag
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background before a paint, so the paint event has to cover the whole
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::SetZoom(const ChartZoom& zoom) {
  zoom_ = zoom;
  geometry_valid_ = false;
  update();
}

void ChartWidget::UndoZoom() {
  if (!zoom_.active) return;
  zoom_ = ChartZoom{};
  geometry_valid_ = false;
  update();
  emit zoomUndone();
}

const ChartGeometry& ChartWidget::Geometry() {
  if (!geometry_valid_) {
    geometry_ = LayoutChart(model_, zoom_, rect());
    geometry_valid_ = true;
  }
  return geometry_;
}

// An axis number out of range is moved to the nearest existing axis, here and in both conversions
// below.
AxisRange ChartWidget::VisibleRange(int axis) { return Geometry().axes[std::clamp(axis, 0, kAxisCount - 1)].scale.Range(); }

double ChartWidget::PixelToData(int axis, const QPoint& pixel) {
  const AxisGeometry& geometry = Geometry().axes[std::clamp(axis, 0, kAxisCount - 1)];
  return geometry.scale.ToData(geometry.horizontal ? pixel.x() : pixel.y());
}

double ChartWidget::DataToPixel(int axis, double value) {
  return Geometry().axes[std::clamp(axis, 0, kAxisCount - 1)].scale.ToPixel(value);
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  geometry_ = RenderChart(painter, model_, zoom_, rect(), options_);
  geometry_valid_ = true;
  if (dragging_) {
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(press_, drag_end_).normalized());
  }
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  geometry_valid_ = false;
  QWidget::resizeEvent(event);
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  press_ = drag_end_ = event->position().toPoint();
  pressed_ = true;
  dragging_ = false;
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (pressed_) {
    drag_end_ = position;
    const bool was_dragging = dragging_;
    // Four pixels along either direction are enough, so a move of (4, 0) starts a drag and (3, 3)
    // does not. Once set, the flag survives the pointer coming back towards the press.
    dragging_ = dragging_ || (Geometry().plot.contains(press_) && (std::abs(position.x() - press_.x()) >= kDragThreshold ||
                                                                    std::abs(position.y() - press_.y()) >= kDragThreshold));
    if (dragging_ || was_dragging) update();
  }
  emit mouseMoved(position);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  const QPoint position = event->position().toPoint();
  if (!dragging_ && Geometry().plot.contains(press_) &&
      (std::abs(position.x() - press_.x()) >= kDragThreshold || std::abs(position.y() - press_.y()) >= kDragThreshold)) {
    dragging_ = true;  // a drag whose moves were not seen
  }
  if (dragging_) {
    dragging_ = false;
    // The rectangle is normalised so that a drag may go in any direction, and cut to the plot so
    // that a zoom cannot reach beyond what is shown.
    const QRect rectangle = QRect(press_, position).normalized().intersected(Geometry().plot);
    if (rectangle.width() >= kDragThreshold && rectangle.height() >= kDragThreshold) {
      ZoomTo(rectangle);
    } else {
      // Too small to zoom into: repaint only to remove the dashed rectangle.
      update();
    }
    return;
  }
  const ChartHit hit = HitTest(Geometry(), position);
  if (hit.part == ChartPart::Title) {
    emit titleClicked();
  } else if (hit.part == ChartPart::AxisLabel || hit.part == ChartPart::AxisScale) {
    emit axisClicked(hit.axis, hit.part);
  }
}

void ChartWidget::ZoomTo(const QRect& pixels) {
  const ChartGeometry& geometry = Geometry();
  ChartZoom zoom;
  zoom.active = true;
  for (int k = 0; k < kAxisCount; ++k) {
    const AxisScale& scale = geometry.axes[k].scale;
    // Vertical axes go from bottom to top because pixel rows grow downwards. The min and max below
    // keep the range ascending on a reversed scale too.
    const double a = geometry.axes[k].horizontal ? scale.ToData(pixels.left()) : scale.ToData(pixels.bottom());
    const double b = geometry.axes[k].horizontal ? scale.ToData(pixels.right()) : scale.ToData(pixels.top());
    zoom.ranges[k] = {std::min(a, b), std::max(a, b)};
  }
  zoom_ = zoom;
  geometry_valid_ = false;
  update();
  // Emitted after the new zoom is stored, so a slot that asks for VisibleRange gets a layout made
  // with it.
  emit zoomed();
}

void ChartWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit focusReceived();
}

}  // namespace castflow::chart
