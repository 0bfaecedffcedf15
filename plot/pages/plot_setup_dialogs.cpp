// The Plot Setup page's buttons 317 and 329 open the overlay and TS contour dialogs of
// plot/dialogs on the module's setup record.
#include "plot/pages/plot_setup_dialogs.h"

#include "plot/dialogs/overlay_setup_dlg.h"
#include "plot/dialogs/ts_plot_setup_dlg.h"

namespace castflow::plot {

void OpenOverlaySetupDialog(CChartViewPsu& setup, HWND owner) { DoOverlaySetupDlg(setup, owner); }
void OpenTSPlotSetupDialog(CChartViewPsu& setup, HWND owner) { DoTSPlotSetupDlg(setup, owner); }

}  // namespace castflow::plot
