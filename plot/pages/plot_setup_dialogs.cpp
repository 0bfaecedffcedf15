// The overlay and TS contour dialogs come with their own library; until it is linked in,
// the Plot Setup page's buttons open nothing.
#include "plot/pages/plot_setup_dialogs.h"

namespace castflow::plot {

void OpenOverlaySetupDialog(CChartViewPsu&, HWND) {}
void OpenTSPlotSetupDialog(CChartViewPsu&, HWND) {}

}  // namespace castflow::plot
