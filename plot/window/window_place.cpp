#include "plot/window/window_place.h"

#include <QGuiApplication>
#include <QScreen>

namespace castflow::plot {

bool IsOnAScreen(QPoint topLeft) {
  if (topLeft == QPoint(-1, -1)) return false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(topLeft)) return true;
  }
  return false;
}

}  // namespace castflow::plot
