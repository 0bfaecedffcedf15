// The dialogs the Plot Setup page opens on the module's setup record: Overlay Setup
// (button 317) and TS Plot Setup (button 329), from plot/dialogs.
#pragma once

#include "platform/window/window_handle.h"

class CChartViewPsu;

namespace castflow::plot {

// Each edits `setup` in place (stored on OK); `owner` is the Plot Setup page.
void OpenOverlaySetupDialog(CChartViewPsu& setup, HWND owner);
void OpenTSPlotSetupDialog(CChartViewPsu& setup, HWND owner);

}  // namespace castflow::plot
