#include "plot/output_dialogs/view_units.h"

#include "plot/output_dialogs/size_source.h"
#include "plot/setup/chart_view_psu.h"

namespace castflow::plot {

namespace {

double ToMillimeters(int unit, double value) {
  if (unit == OUTPUT_UNITS_INCHES) return value * 25.4;
  if (unit == OUTPUT_UNITS_POINTS) return value * 25.4 / 72.0;
  return value;
}

template <typename TOptions>
void Follow(TOptions& options, int unit) {
  const int from = options.OutputUnits.value;
  if (from == unit) return;
  options.OutputWidth = MillimetersIn(unit, ToMillimeters(from, options.OutputWidth));
  options.OutputHeight = MillimetersIn(unit, ToMillimeters(from, options.OutputHeight));
  options.OutputUnits.value = unit;
}

}  // namespace

void FollowPrintUnits(CChartViewPsu& setup) { Follow(setup.PrintOptionsView, setup.PrintSetup.OutputUnits.value); }

void FollowMetafileUnits(CChartViewPsu& setup) {
  Follow(setup.FileOptionsView.MetafileView, setup.MetafileSetup.OutputUnits.value);
  Follow(setup.ClipOptionsView.MetafileView, setup.MetafileSetup.OutputUnits.value);
}

}  // namespace castflow::plot
