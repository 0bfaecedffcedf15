// A chart in a window: draws its model, zooms every axis to a rectangle dragged with the
// left mouse button, and tells its owner about focus, clicks on the title or an axis,
// zooming, undoing the zoom and mouse moves.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "plot/chart/chart_layout.h"
#include "plot/chart/chart_model.h"
#include "plot/chart/series_draw.h"

namespace castflow::chart {

class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ChartWidget(QWidget* parent = nullptr);

  // The chart content; call update() after changing it.
  ChartModel& Model() {
    geometry_valid_ = false;
    return model_;
  }
  const ChartModel& Model() const { return model_; }
  void SetOptions(const RenderOptions& options) { options_ = options; }

  bool IsZoomed() const { return zoom_.active; }
  const ChartZoom& Zoom() const { return zoom_; }
  void SetZoom(const ChartZoom& zoom);
  // Back to the model's own ranges; emits zoomUndone when the chart was zoomed.
  void UndoZoom();

  // Where the last drawing put things; laid out anew when nothing was drawn yet.
  const ChartGeometry& Geometry();
  // The range an axis shows now (the zoomed one while zoomed), in the axis's own values.
  AxisRange VisibleRange(int axis);
  // Conversions between widget pixels and the values of one axis.
  double PixelToData(int axis, const QPoint& pixel);
  double DataToPixel(int axis, double value);

 signals:
  void focusReceived();
  void titleClicked();
  // part is ChartPart::AxisLabel or ChartPart::AxisScale.
  void axisClicked(int axis, castflow::chart::ChartPart part);
  void zoomed();
  void zoomUndone();
  void mouseMoved(QPoint pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ZoomTo(const QRect& pixels);

  ChartModel model_;
  ChartZoom zoom_;
  RenderOptions options_;
  ChartGeometry geometry_;
  bool geometry_valid_ = false;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint press_;
  QPoint drag_end_;
};

}  // namespace castflow::chart
