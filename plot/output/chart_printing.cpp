/*
 * Prints charts as one job, a page each. PrintCharts sets the orientation, starts the painter and
 * works out one target rectangle for all pages; then, page by page, it asks the source for a
 * chart, draws it and reports the page done. Drawing is in grid pixels, which a painter scale
 * takes to device pixels. MakePrinter prefers an installed factory to the default printer.
 */
#include "plot/output/chart_printing.h"

#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

#include "plot/chart/chart_render.h"

namespace castflow::plot {

namespace {

constexpr double kGridDpi = 96.0;

// The chart's rectangle on the page in grid pixels (96 per inch).
QRect PageTarget(const QPrinter& printer, SOutputSize hundredthsMM, double toDevice) {
  const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
  const double areaWidth = printable.width() / toDevice;
  const double areaHeight = printable.height() / toDevice;
  // One side at zero or less is enough to select the whole printable area.
  if (hundredthsMM.width <= 0.0 || hundredthsMM.height <= 0.0) {
    return QRect(0, 0, static_cast<int>(areaWidth), static_cast<int>(areaHeight));
  }
  double width = hundredthsMM.width / 2540.0 * kGridDpi;
  double height = hundredthsMM.height / 2540.0 * kGridDpi;
  // At 600 dpi toDevice is 6.25, so 4800 printable pixels are 768 grid pixels; a chart 254 mm wide
  // needs 960 and is scaled by 0.8 if its height allows. The 1.0 prevents enlarging, and one
  // factor for both sides keeps the proportions.
  const double fit = std::min({1.0, areaWidth / width, areaHeight / height});
  width *= fit;
  height *= fit;
  return QRect(0, 0, std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height)));
}

}  // namespace

void ApplyOrientation(QPrinter& printer, int orientation) {
  if (orientation == 1) printer.setPageOrientation(QPageLayout::Landscape);
  if (orientation == 2) printer.setPageOrientation(QPageLayout::Portrait);
}

bool PrinterAvailable() {
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

namespace {

PrinterFactory& InstalledPrinterFactory() {
  static PrinterFactory factory;
  return factory;
}

}  // namespace

PrinterFactory SetPrinterFactory(PrinterFactory factory) {
  // After the swap the parameter holds the previous factory.
  std::swap(InstalledPrinterFactory(), factory);
  return factory;
}

std::unique_ptr<QPrinter> MakePrinter() {
  if (const PrinterFactory& factory = InstalledPrinterFactory()) return factory();
  if (!PrinterAvailable()) return nullptr;
  return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

bool PrintCharts(QPrinter& printer, int orientation, SOutputSize hundredthsMM, int pages,
                 const ChartPageSource& chart, const ChartPageDone& done, std::string* error) {
  // Must precede begin(), which starts the first page, and PageTarget, which reads the printable
  // area of the turned page.
  ApplyOrientation(printer, orientation);
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) {
    if (error != nullptr) *error = kPrintFailedText;
    return false;
  }
  const double toDevice = printer.resolution() / kGridDpi;
  const QRect target = PageTarget(printer, hundredthsMM, toDevice);
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !printer.newPage()) {
      painter.end();
      if (error != nullptr) *error = kPrintFailedText;
      return false;
    }
    const SChartPicture picture = chart(page);
    if (picture.model != nullptr) {
      // Without save and restore the scale would multiply from page to page: 6.25, then about 39.
      painter.save();
      painter.scale(toDevice, toDevice);
      painter.setClipRect(target);
      chart::RenderChart(painter, *picture.model, picture.zoom, target);
      painter.restore();
    }
    if (done) done(page);
  }
  if (!painter.end()) {
    if (error != nullptr) *error = kPrintFailedText;
    return false;
  }
  return true;
}

}  // namespace castflow::plot
