// Names of the overlay columns as the overlay dialogs show them, and where a shown
// column lives in the setup's overlay arrays.
#pragma once

#include <string>

#include "plot/setup/chart_view_psu.h"

namespace castflow::plot {

// "Y Axis 2": 'Y' in the single-X plot types, else 'X', then column + 1.
std::string AxisHeading(const CChartViewPsu& setup, int column);

// The overlay arrays' column of a shown column: the TS plot types keep their single
// curve in column 4.
inline int OverlayColumn(const CChartViewPsu& setup, int column) { return setup.IsTSPlot() ? 4 : column; }

// Number of columns the overlay grids show: 1 ("TS") or the 4 multiple axes.
inline int ShownOverlayColumns(const CChartViewPsu& setup) { return setup.IsTSPlot() ? 1 : 4; }

// The caption of the plotting module's message boxes without a caption of their own.
std::string ModuleCaption(const CChartViewPsu& setup);

}  // namespace castflow::plot
