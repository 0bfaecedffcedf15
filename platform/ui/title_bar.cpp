#include "platform/ui/title_bar.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace castflow::ui {

namespace {

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

int TitleBarWidth(const QWidget& window, const QString& caption) {
  if (caption.isEmpty()) return 0;
  const QFontMetrics title(Bold(QFontDatabase::systemFont(QFontDatabase::TitleFont)));
  const QFontMetrics own(Bold(window.font()));
  const int text = std::max(title.horizontalAdvance(caption), own.horizontalAdvance(caption));
  const int line = std::max(title.height(), own.height());
  // The bar is about one and a half text lines high; the icon and each button are square
  // in it, and the caption keeps a text line of padding in all.
  const int square = (3 * line + 1) / 2;
  return text + square + 3 * square + line;
}

int TitleBarWidth(const QWidget& window) { return TitleBarWidth(window, window.windowTitle()); }

}  // namespace castflow::ui
