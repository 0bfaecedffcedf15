/*
 * Converts output sizes to hundredths of a millimetre and judges whether a size can be used. Print
 * and metafile options go through ToHundredths with their own units, while a window's size goes
 * through the pixel density of its screen. Converting rejects nothing; IsUsableOutputSize is the
 * separate test for that.
 */
#include "plot/output/output_sizes.h"

#include <QScreen>
#include <QGuiApplication>
#include <QWidget>

#include <cmath>
#include <cstdio>

#include "plot/setup/output_options.h"
#include "plot/units/output_units.h"

namespace castflow::plot {

namespace {

constexpr double kDefaultPixelsPerMM = 96.0 / 25.4;

double ToHundredths(double value, int units) {
  // Adding 0.5 before the trunc below rounds to the nearest hundredth: 12.348 mm gives 1235.3,
  // then 1235.
  const double hundredths = ConvertSizeUnits(units, OUTPUT_UNITS_MILLIMETERS, value) * 100.0 + 0.5;
  // Kept within what the output check can still report; that check refuses it.
  if (!std::isfinite(hundredths) || hundredths > 1e15) return 1e15;
  return std::trunc(hundredths);
}

}  // namespace

SOutputSize GetScreenPixelsPerMM(const QWidget* window) {
  const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {kDefaultPixelsPerMM, kDefaultPixelsPerMM};
  const QSizeF mm = screen->physicalSize();
  const QSize pixels = screen->size();
  // A screen can report no physical size, and dividing by zero would give an infinite density, so
  // 96 dots per inch is used.
  if (mm.width() <= 0.0 || mm.height() <= 0.0 || pixels.isEmpty()) return {kDefaultPixelsPerMM, kDefaultPixelsPerMM};
  return {pixels.width() / mm.width(), pixels.height() / mm.height()};
}

SOutputSize GetClientSizeHundredthsMM(const QWidget* window) {
  if (window == nullptr) return {};
  const SOutputSize perMM = GetScreenPixelsPerMM(window);
  // At 4 pixels per mm, 800 pixels are 200 mm, so 20000.
  return {std::trunc(window->width() / perMM.width * 100.0 + 0.5),
          std::trunc(window->height() / perMM.height * 100.0 + 0.5)};
}

SOutputSize PrintSizeToHundredthsMM(const CPrintOptions& options) {
  return {ToHundredths(options.OutputWidth, options.OutputUnits.value),
          ToHundredths(options.OutputHeight, options.OutputUnits.value)};
}

SOutputSize MetafileSizeToHundredthsMM(const CMetafileOptions& options) {
  return {ToHundredths(options.OutputWidth, options.OutputUnits.value),
          ToHundredths(options.OutputHeight, options.OutputUnits.value)};
}

bool IsUsableOutputSize(SOutputSize size, double largest) {
  // A NaN side fails these comparisons too; a side equal to the limit passes.
  return size.width > 0.0 && size.height > 0.0 && size.width <= largest && size.height <= largest;
}

std::string UnusableOutputSizeText(SOutputSize size) {
  char text[160];
  std::snprintf(text, sizeof text, "The output size %g x %g is not usable.", size.width, size.height);
  return text;
}

}  // namespace castflow::plot
