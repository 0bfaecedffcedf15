/*
 * Turns Qt events into calls of the callbacks in `events_`, skipping empty ones: keys are reported
 * before Qt's own handling, moves and resizes after it, and a close request is ignored before it
 * is reported.
 */
#include "plot/window/plot_view_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace castflow::plot {

void PlotViewWidget::keyPressEvent(QKeyEvent* event) {
  if (events_.key) events_.key(event->key());
  QWidget::keyPressEvent(event);
}

void PlotViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (events_.geometry) events_.geometry();
}

void PlotViewWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (events_.geometry) events_.geometry();
}

void PlotViewWidget::closeEvent(QCloseEvent* event) {
  // The owner destroys the window itself.
  event->ignore();
  if (events_.close) events_.close();
}

}  // namespace castflow::plot
