// The least width a window must have for the desktop to show its caption whole in the
// title bar: the caption in bold (the desktop's title font, or the window's own when that
// is larger) beside the window icon and the minimize, maximize and close buttons, each
// about as wide as the bar is high, one and a half text lines.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace castflow::test {

inline int TitleRoom(const QWidget& window) {
  QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  QFont own = window.font();
  title.setBold(true);
  own.setBold(true);
  const QFontMetrics a(title), b(own);
  const int line = std::max(a.height(), b.height());
  const int text = std::max(a.horizontalAdvance(window.windowTitle()), b.horizontalAdvance(window.windowTitle()));
  return text + 4 * (3 * line / 2);
}

}  // namespace castflow::test
