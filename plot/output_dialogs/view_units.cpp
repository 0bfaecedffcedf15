/*
 * Converts the views' stored sizes into the unit of the matching File Setup entry, changing the
 * setup in place.
 */
#include "plot/output_dialogs/view_units.h"

#include "plot/units/output_units.h"
#include "plot/setup/chart_view_psu.h"

namespace castflow::plot {

namespace {

template <typename TOptions>
void Follow(TOptions& options, int unit) {
  const int from = options.OutputUnits.value;
  // Once the units agree, a repeated call converts nothing a second time.
  if (from == unit) return;
  options.OutputWidth = ConvertSizeUnits(from, unit, options.OutputWidth);
  options.OutputHeight = ConvertSizeUnits(from, unit, options.OutputHeight);
  options.OutputUnits.value = unit;
}

}  // namespace

void FollowPrintUnits(CChartViewPsu& setup) { Follow(setup.PrintOptionsView, setup.PrintSetup.OutputUnits.value); }

// The file and clipboard views keep separate sizes, so each is converted from its own unit.
void FollowMetafileUnits(CChartViewPsu& setup) {
  Follow(setup.FileOptionsView.MetafileView, setup.MetafileSetup.OutputUnits.value);
  Follow(setup.ClipOptionsView.MetafileView, setup.MetafileSetup.OutputUnits.value);
}

}  // namespace castflow::plot
