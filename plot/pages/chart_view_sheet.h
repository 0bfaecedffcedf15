// The plotting module's sheet: File Setup, Plot Setup, the axis pages (five, or two in TS
// plot types) and Header View, shown modally on the caller's thread.
#pragma once

#include <functional>

#include "platform/window/window_handle.h"

using BOOL = int;

class CChartView;
class CChartViewFilePage;
class CPlotSetupPage;

namespace castflow::plot {

// Builds and runs the sheet; the File Setup page's completed flag.
BOOL RunChartViewSheet(CChartView* module, BOOL autoStart, BOOL minimized, BOOL batch);

// A start that needed no reading ends at once: the sheet's File Setup page takes it in.
void FinishRunWithoutReading(CChartView& module);

// Called with the pages once the sheet is assembled (tests reach the pages through it).
using ChartViewPagesHook = std::function<void(CChartViewFilePage&, CPlotSetupPage&)>;
void SetChartViewPagesHook(ChartViewPagesHook hook);

}  // namespace castflow::plot
