#include "plot/window/window_place.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace castflow::plot {

namespace {

constexpr int kGap = 8;  // between the windows placed side by side

// The first window of `taken` that `rect` would touch (with the gap around it), or null.
const QRect* InTheWay(const QRect& rect, const std::vector<QRect>& taken) {
  for (const QRect& other : taken) {
    if (rect.intersects(other.adjusted(-kGap + 1, -kGap + 1, kGap - 1, kGap - 1))) return &other;
  }
  return nullptr;
}

// A window not yet shown knows no frame: its frame is taken to be as large as the plot
// window's around its client area.
QSize FrameSizeOf(const QWidget& window, const QWidget* plotWindow) {
  QSize margins(0, 0);
  if (plotWindow != nullptr) margins = plotWindow->frameGeometry().size() - plotWindow->size();
  if (window.isVisible()) return window.frameGeometry().size();
  return window.size() + margins.expandedTo(QSize(0, 0));
}

bool WhollyOnAScreen(const QRect& rect) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(rect)) return true;
  }
  return false;
}

}  // namespace

QRect PrimaryScreenArea() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect ScreenAreaOf(const QRect& rect, const QRect& fallback) {
  QRect area = fallback;
  long long best = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(rect);
    const long long size = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
    if (size > best) {
      best = size;
      area = screen->availableGeometry();
    }
  }
  return area;
}

QRect MovedInto(const QRect& rect, const QRect& area) {
  QRect placed(rect.topLeft(), rect.size().boundedTo(area.size()));
  if (placed.right() > area.right()) placed.moveRight(area.right());
  if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
  if (placed.left() < area.left()) placed.moveLeft(area.left());
  if (placed.top() < area.top()) placed.moveTop(area.top());
  return placed;
}

QPoint FirstPlaceBeside(const QRect& plotFrame, const QRect& menuBar, const QRect& area, QSize size,
                        const std::vector<QRect>& taken) {
  std::vector<QRect> avoid = taken;
  if (menuBar.isValid()) avoid.push_back(menuBar);
  // Down a column from `top`, past every window in the way; false when it runs off the
  // bottom of the screen.
  auto fitsDown = [&](int x, int top, QPoint* place) {
    if (x < area.left() || x + size.width() - 1 > area.right()) return false;
    for (int y = std::max(top, area.top()); y + size.height() - 1 <= area.bottom();) {
      const QRect rect(QPoint(x, y), size);
      const QRect* blocking = InTheWay(rect, avoid);
      if (blocking == nullptr) return *place = rect.topLeft(), true;
      y = blocking->bottom() + kGap;
    }
    return false;
  };
  const int belowMenu = (menuBar.isValid() ? menuBar.bottom() : plotFrame.top()) + kGap;
  const int right = plotFrame.right() + kGap;                   // right of the plot window
  const int left = plotFrame.left() - kGap - size.width() + 1;  // left of it
  const int inside = plotFrame.right() - kGap - size.width() + 1;  // inside it, under the menu bar
  QPoint place;
  // Beside the window from its top, or from the screen's top when the window is low.
  for (int x : {right, left}) {
    if (fitsDown(x, plotFrame.top(), &place) || fitsDown(x, area.top(), &place)) return place;
  }
  if (fitsDown(inside, belowMenu, &place)) return place;
  // No free place: inside the plot window below its menu bar, kept on the screen.
  return MovedInto(QRect(QPoint(inside, belowMenu), size), area).topLeft();
}

QPoint SmallWindowPlace(const QWidget& window, const QWidget* plotWindow, QPoint remembered) {
  const QSize size = FrameSizeOf(window, plotWindow);
  const QRect plotFrame = plotWindow != nullptr ? plotWindow->frameGeometry() : QRect();
  const QRect plotArea = plotWindow != nullptr ? ScreenAreaOf(plotFrame, PrimaryScreenArea()) : PrimaryScreenArea();
  QRect menuBar;
  if (plotWindow != nullptr) {
    if (const auto* bar = plotWindow->findChild<QMenuBar*>(); bar != nullptr && bar->isVisible()) {
      menuBar = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    }
  }
  // (0, 0) is the place the module starts with and writes before any window was placed.
  const bool placedBefore = remembered != QPoint(-1, -1) && remembered != QPoint(0, 0);
  // A place kept from before holds while it is wholly on a screen and clear of the plot
  // window's menu bar: the plot window may have moved under it since, and a window over
  // the menu bar would take its clicks.
  if (placedBefore) {
    const QRect rect(remembered, size);
    const bool overMenu = menuBar.isValid() && rect.intersects(menuBar);
    if (!overMenu && WhollyOnAScreen(rect)) return remembered;
    if (plotWindow == nullptr) return MovedInto(rect, ScreenAreaOf(rect, plotArea)).topLeft();
  }
  if (plotWindow == nullptr) return MovedInto(QRect(plotArea.topLeft(), size), plotArea).topLeft();
  // The plot window's other small windows already open.
  std::vector<QRect> taken;
  for (QObject* child : plotWindow->children()) {
    auto* other = qobject_cast<QWidget*>(child);
    if (other != nullptr && other != &window && other->isWindow() && other->isVisible()) {
      taken.push_back(other->frameGeometry());
    }
  }
  return FirstPlaceBeside(plotFrame, menuBar, plotArea, size, taken);
}

void PlaceSmallWindow(ui::DialogWindow& window, HWND plotWindow, QPoint remembered) {
  if (window.Widget() == nullptr) return;
  const QPoint place = SmallWindowPlace(*window.Widget()->window(), ui::WidgetOf(plotWindow), remembered);
  window.MoveWindowTo(place.x(), place.y());
}

}  // namespace castflow::plot
