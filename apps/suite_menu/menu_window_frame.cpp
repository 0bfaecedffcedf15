/*
 * Fits the dialog's window with a menu bar above a picture drawn in code, and pops up, minimizes
 * and restores on the dialog's behalf. FrameMenuWindow installs the layout from which
 * PopupMenuAtClientOrigin later reads the bar's height, so it has to run first for the popup to
 * open below the bar.
 */
#include "apps/suite_menu/menu_window_frame.h"

#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/menu_bar.h"

namespace castflow::menu {
namespace {

// The window's picture: a research ship over a sea whose temperature profile is drawn as
// a CTD cast. Painted once; the window stretches it to its client area.
QImage SuitePicture() {
  QImage image(380, 212, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 70);
  sky.setColorAt(0, QColor(0xB8, 0xD8, 0xF0));
  sky.setColorAt(1, QColor(0xE8, 0xF2, 0xFA));
  p.fillRect(0, 0, 380, 70, sky);
  // Row 70 is the horizon: the sky ends there, and the sea's 142 rows reach the bottom edge at
  // 212.
  QLinearGradient sea(0, 70, 0, 212);
  sea.setColorAt(0, QColor(0x2A, 0x7F, 0xBF));
  sea.setColorAt(1, QColor(0x08, 0x1E, 0x40));
  p.fillRect(0, 70, 380, 142, sea);
  // The ship.
  QPainterPath hull;
  hull.moveTo(60, 58);
  hull.lineTo(190, 58);
  hull.lineTo(176, 72);
  hull.lineTo(70, 72);
  hull.closeSubpath();
  p.fillPath(hull, QColor(0x30, 0x30, 0x38));
  p.fillRect(QRectF(100, 44, 44, 14), QColor(0xF0, 0xF0, 0xF0));
  p.fillRect(QRectF(120, 34, 6, 10), QColor(0xC0, 0x30, 0x30));
  // The wire and the instrument on it.
  p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
  // The wire ends at x 230, the middle of the 12 wide instrument that starts at x 224.
  p.drawLine(QPointF(176, 60), QPointF(230, 150));
  p.fillRect(QRectF(224, 150, 12, 22), QColor(0xE0, 0xC0, 0x40));
  // A temperature profile: warm mixed layer, thermocline, cold deep water.
  QPainterPath profile;
  for (int y = 74; y <= 206; y += 2) {
    const double depth = (y - 74) / 132.0;
    // A falling S-curve with its middle at depth 0.3: warm is about 0.985 at depth 0, 0.5 at 0.3
    // and nearly 0 at 1. Before the small ripple is added, x thus runs from about 359 down to 300.
    const double warm = 1.0 / (1.0 + std::exp((depth - 0.3) * 14.0));
    const double x = 300 + 60 * warm + 3 * std::sin(y * 0.9);
    if (y == 74) profile.moveTo(x, y); else profile.lineTo(x, y);
  }
  p.setPen(QPen(QColor(0xFF, 0x90, 0x40), 2));
  p.drawPath(profile);
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  QFont font = p.font();
  font.setPointSize(18);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(16, 150, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cruisedesk"));
  return image;
}

// Draws the stored picture over its whole area at each paint, so the picture's proportions follow
// the window's.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* parent) : QWidget(parent), picture_(SuitePicture()) {
    setMinimumSize(40, 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

void FrameMenuWindow(QWidget* window, castflow::ui::MenuBar& menu, std::function<void(int)> onCommand) {
  // Taken before the layout goes in, so that the last line can add the bar's height to it. A
  // window of 380 x 212 with a bar 22 high becomes 380 x 234, and the picture gets the area the
  // dialog had.
  const QSize size = window->size();
  window->setMinimumSize(120, 60);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Qt hides a visible window when its flags change, so this belongs before the window is shown.
  window->setWindowFlags(window->windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu.Realise(window, std::move(onCommand)));
  layout->addWidget(new PictureArea(window));
  window->resize(size.width(), size.height() + layout->menuBar()->sizeHint().height());
}

void PopupMenuAtClientOrigin(QWidget* window, castflow::ui::MenuBar& menu, int position) {
  QMenu* popup = menu.MenuWidget(position);
  if (popup == nullptr) return;
  const QWidget* bar = window->layout() != nullptr ? window->layout()->menuBar() : nullptr;
  popup->popup(window->mapToGlobal(QPoint(0, bar != nullptr ? bar->height() : 0)));
}

// Null is accepted here and in RestoreWindow because RunModule passes Widget() on without testing
// it.
void MinimizeWindow(QWidget* window) {
  if (window != nullptr) window->showMinimized();
}

void RestoreWindow(QWidget* window) {
  if (window == nullptr) return;
  window->showNormal();
  window->activateWindow();
}

}  // namespace castflow::menu
