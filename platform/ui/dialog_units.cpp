/*
 * Converts dialog units to pixels and measures text in dialog units, both from the application's
 * font; the measuring functions call EnsureApplication first because Qt's fonts need an
 * application object.
 */
#include "platform/ui/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/ui/ui_application.h"

namespace castflow::ui {

// Rounds halves away from zero, which the signed 2 achieves as integer division truncates: with
// base_x 6, 3 units give 20 / 4 = 5 and -3 give -5.
int DialogUnits::ToPixelsX(int du) const { return (du * base_x + (du >= 0 ? 2 : -2)) / 4; }

int DialogUnits::ToPixelsY(int du) const { return (du * base_y + (du >= 0 ? 4 : -4)) / 8; }

int DialogUnits::TextExtent(const std::string& text) const {
  EnsureApplication();
  const QFontMetrics metrics(QApplication::font());
  int widest = 0;
  const QStringList lines = QString::fromStdString(StripMnemonics(text)).split(QLatin1Char('\n'));
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // Rounded up so the text fits: 20 pixels at base_x 6 give 85 / 6 = 14.
  return (widest * 4 + base_x - 1) / base_x;
}

DialogUnits DialogUnits::FromApplicationFont() {
  EnsureApplication();
  const QFontMetrics metrics(QApplication::font());
  DialogUnits units;
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // width / 26 is twice the average letter, halved with rounding: 338 gives 13, then 7. At least
  // 1, because TextExtent divides by it.
  units.base_x = std::max(1, (width / 26 + 1) / 2);
  units.base_y = std::max(1, metrics.height());
  return units;
}

std::string StripMnemonics(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

}  // namespace castflow::ui
