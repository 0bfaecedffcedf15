// The Overlay Setup dialog of the overlay plot types: one vertical offset per multiple
// axis, and the buttons to the line colour, symbol and type grids.
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_OVERLAY_HELP = 301;
constexpr int IDC_OVERLAY_LABEL_FIRST = 302;  // 302..305
constexpr int IDC_OVERLAY_OFFSET_FIRST = 306;  // 306..309
constexpr int IDC_OVERLAY_COLORS = 310;
constexpr int IDC_OVERLAY_SYMBOLS = 311;
constexpr int IDC_OVERLAY_TYPES = 312;
constexpr int HELP_OVERLAY_SETUP = 1281;

class COverlaySetupDlg : public CDynDlg {
 public:
  explicit COverlaySetupDlg(CChartViewPsu& setup, HWND owner = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;

 private:
  CChartViewPsu& setup_;
};

// The Plot Setup page's "Overlay Setup..." button: runs the dialog on the setup record.
// TRUE when it closed with OK; the grid dialogs opened from it store on their own OK.
BOOL DoOverlaySetupDlg(CChartViewPsu& setup, HWND owner = nullptr);
