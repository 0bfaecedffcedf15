/*
 * Draws areas that a caller paints through a callback, and offers a pair of arrow buttons that
 * step a clamped position. Neither widget knows the dialog it sits in: mouse, drawing and position
 * changes go out through std::function members, which may be empty and are tested before each
 * call. Setting a range or position from code is silent; the arrow buttons and arrow keys go
 * through Step, which reports a change.
 */
#include "platform/ui/control_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace castflow::ui {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

COLORREF FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

OwnerDrawArea::OwnerDrawArea(QWidget* parent, Frame frame) : QWidget(parent), frame_(frame) {}

void OwnerDrawArea::SetFill(bool has_fill, COLORREF color) {
  has_fill_ = has_fill;
  fill_ = color;
  update();
}

void OwnerDrawArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The order is fill, then the caller's drawing, then the frame, so the drawing cannot cover the
  // outline. A fill colour replaces the black of kBlackRect.
  const QRect area = rect();
  if (has_fill_) painter.fillRect(area, ToQColor(fill_));
  if (frame_ == Frame::kBlackRect && !has_fill_) painter.fillRect(area, Qt::black);
  if (on_draw) {
    // Keeps a pen, clip or transform set by on_draw from reaching the frame drawn below.
    painter.save();
    on_draw(painter, area);
    painter.restore();
  }
  switch (frame_) {
    case Frame::kBlack:
      painter.setPen(Qt::black);
      // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so the
      // right and bottom edges are pulled in by one to stay inside the widget.
      painter.drawRect(area.adjusted(0, 0, -1, -1));
      break;
    case Frame::kGray:
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawRect(area.adjusted(0, 0, -1, -1));
      break;
    case Frame::kEtched:
      painter.setPen(palette().color(QPalette::Mid));
      // The two outlines lie one pixel apart: in a 10 by 10 area the darker covers 0 to 8 and the
      // lighter 1 to 9.
      painter.drawRect(area.adjusted(0, 0, -2, -2));
      painter.setPen(palette().color(QPalette::Light));
      painter.drawRect(area.adjusted(1, 1, -1, -1));
      break;
    default: break;
  }
}

void OwnerDrawArea::mousePressEvent(QMouseEvent* event) {
  if (on_mouse) on_mouse(MouseAction::kPress, event->position().toPoint().x(), event->position().toPoint().y());
}

void OwnerDrawArea::mouseMoveEvent(QMouseEvent* event) {
  if (on_mouse) on_mouse(MouseAction::kMove, event->position().toPoint().x(), event->position().toPoint().y());
}

void OwnerDrawArea::mouseReleaseEvent(QMouseEvent* event) {
  if (on_mouse) on_mouse(MouseAction::kRelease, event->position().toPoint().x(), event->position().toPoint().y());
}

void OwnerDrawArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (on_mouse) {
    on_mouse(MouseAction::kDoubleClick, event->position().toPoint().x(), event->position().toPoint().y());
  }
}

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  // The buttons take no focus, so it stays on the control itself, whose keyPressEvent handles the
  // arrow keys.
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::TabFocus);
  QObject::connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  QObject::connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetRange(int low, int high) {
  low_ = low;
  high_ = high;
  SetPos(pos_);
}

void UpDownControl::SetPos(int pos) {
  // std::clamp needs its bounds in order, while low_ may be the larger one.
  const int lo = std::min(low_, high_), hi = std::max(low_, high_);
  pos_ = std::clamp(pos, lo, hi);
}

void UpDownControl::Step(int delta) {
  // With a range of 100 to 0 at 40, Step(1) gives 39. At a limit the clamped position stays equal
  // and nothing is reported.
  const int before = pos_;
  // A range given high to low counts the other way, as Windows up-down controls do.
  SetPos(pos_ + (low_ <= high_ ? delta : -delta));
  if (pos_ != before && on_changed) on_changed(pos_);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
  down_->setGeometry(0, half, width(), height() - half);
}

void UpDownControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    Step(1);
  } else if (event->key() == Qt::Key_Down) {
    Step(-1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace castflow::ui
