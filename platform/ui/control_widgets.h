// Widgets for the control kinds Qt has no direct counterpart for: owner-drawn areas and
// frames (with an optional fill colour) and the stand-alone up-down control.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/ui/dialog_window.h"

class QToolButton;

namespace castflow::ui {

class OwnerDrawArea : public QWidget {
 public:
  enum class Frame { kNone, kBlack, kGray, kEtched, kBlackRect };
  OwnerDrawArea(QWidget* parent, Frame frame);

  void SetFill(bool has_fill, COLORREF color);
  std::function<void(QPainter&, const QRect&)> on_draw;
  std::function<void(MouseAction, int, int)> on_mouse;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Frame frame_;
  bool has_fill_ = false;
  COLORREF fill_ = 0;
};

class UpDownControl : public QWidget {
 public:
  explicit UpDownControl(QWidget* parent);

  void SetRange(int low, int high);
  int Low() const { return low_; }
  int High() const { return high_; }
  void SetPos(int pos);  // clamped to the range
  int Pos() const { return pos_; }
  // Steps by `delta` as a click on an arrow does, then reports the new position.
  void Step(int delta);

  std::function<void(int)> on_changed;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  int low_ = 0, high_ = 100, pos_ = 0;
};

QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);

}  // namespace castflow::ui
