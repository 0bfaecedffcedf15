#include "plot/output_dialogs/size_source.h"

#include <QWidget>

#include <cctype>
#include <cstdio>

#include "plot/output/output_sizes.h"

namespace castflow::plot {

std::string UnitsText(int unit) {
  if (unit < 0 || unit > 2) return "Units are in pixels";
  std::string name = SIZE_UNIT_NAMES[unit];
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return "Units are in " + name;
}

double MillimetersIn(int unit, double millimeters) {
  // The stored factor of the size records, not 1/25.4.
  if (unit == 1) return millimeters * 0.03937008;
  if (unit == 2) return millimeters * 0.03937008 * 72.0;
  return millimeters;
}

void ViewSizeIn(const QWidget* plotArea, int unit, double* width, double* height) {
  const double pixelsWide = plotArea != nullptr ? plotArea->width() : 0.0;
  const double pixelsHigh = plotArea != nullptr ? plotArea->height() : 0.0;
  if (unit < 0) {
    *width = pixelsWide;
    *height = pixelsHigh;
    return;
  }
  const SOutputSize perMM = GetScreenPixelsPerMM(plotArea);
  *width = MillimetersIn(unit, pixelsWide / perMM.width);
  *height = MillimetersIn(unit, pixelsHigh / perMM.height);
}

namespace {

std::string SizeText(const char* name, int unit, double value) {
  char text[96];
  if (unit < 0) {
    std::snprintf(text, sizeof text, "%s = %d", name, static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%s = %lf", name, value);
  }
  return text;
}

}  // namespace

std::string WidthText(int unit, double value) { return SizeText("Width", unit, value); }
std::string HeightText(int unit, double value) { return SizeText("Height", unit, value); }

}  // namespace castflow::plot
