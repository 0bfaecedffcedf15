// Charts on the printer: one job, a page per chart. A size of (0, 0) fills the printable
// area; another size sits at the page's top left, scaled down when it is larger than the
// printable area. Charts are drawn at the screen's grid (96 per inch) scaled to the
// printer, so lines, fonts and margins keep their screen proportions.
#pragma once

#include <QPrinter>

#include <functional>
#include <memory>
#include <string>

#include "plot/output/chart_pictures.h"
#include "plot/output/output_sizes.h"

namespace castflow::plot {

inline constexpr const char* kPrintErrorCaption = "Print Error";
inline constexpr const char* kNoPrinterText = "No printer is available.";
inline constexpr const char* kPrintFailedText = "The chart could not be printed.";

// Orientation 1 landscape, 2 portrait; 0 leaves the printer's own.
void ApplyOrientation(QPrinter& printer, int orientation);

// The chart of page i; it may build the chart first. A null model leaves the page empty.
using ChartPageSource = std::function<SChartPicture(int page)>;
// Called after page i was drawn (to drop a chart built for it).
using ChartPageDone = std::function<void(int page)>;

// Prints `pages` charts; false with *error (one of the texts above) when nothing could be
// printed.
bool PrintCharts(QPrinter& printer, int orientation, SOutputSize hundredthsMM, int pages, const ChartPageSource& chart,
                 const ChartPageDone& done = {}, std::string* error = nullptr);

// True when the system has a printer to print on.
bool PrinterAvailable();

// The printer output goes to: the default printer, or null when there is none. Tests
// install a factory of PDF printers; an empty factory restores the default.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
PrinterFactory SetPrinterFactory(PrinterFactory factory);
std::unique_ptr<QPrinter> MakePrinter();

}  // namespace castflow::plot
