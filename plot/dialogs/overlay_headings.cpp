/*
 * Builds display text for the overlay dialogs: axis names from the plot type and a zero-based
 * column, captions from the module ID.
 */
#include "plot/dialogs/overlay_headings.h"

#include "framework/core/module_names.h"

namespace castflow::plot {

std::string AxisHeading(const CChartViewPsu& setup, int column) {
  return std::string(1, setup.IsSingleX() ? 'Y' : 'X') + " Axis " + std::to_string(column + 1);
}

std::string ModuleCaption(const CChartViewPsu& setup) { return castflow::GetModuleDisplayName(setup.GetModuleID()); }

}  // namespace castflow::plot
