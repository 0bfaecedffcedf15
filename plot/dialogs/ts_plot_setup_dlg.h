// The TS Plot Setup dialog: the contour lines of a TS plot (quantity, first value,
// interval, label digits and placement, points per line, line type and colour).
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_TS_COLOR = 301;
constexpr int IDC_TS_SWATCH = 302;
constexpr int IDC_TS_LINE_TYPE = 303;
constexpr int IDC_TS_VARIABLE = 304;
constexpr int IDC_TS_HELP = 305;
constexpr int IDC_TS_INTERVAL = 306;
constexpr int IDC_TS_LABEL_POSITION = 307;
constexpr int IDC_TS_LABEL_SIZE = 308;
constexpr int IDC_TS_POINTS = 309;
constexpr int IDC_TS_DIGITS = 310;
constexpr int IDC_TS_START = 311;
constexpr int HELP_TS_PLOT_SETUP = 1289;

class CTSPlotSetupDlg : public CDynDlg {
 public:
  explicit CTSPlotSetupDlg(CChartViewPsu& setup, HWND owner = nullptr);
  COLORREF PendingColor() const { return color_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;

 private:
  CChartViewPsu& setup_;
  COLORREF color_ = 0;
};

// The Plot Setup page's "TS Plot Setup..." button: runs the dialog on the setup record.
BOOL DoTSPlotSetupDlg(CChartViewPsu& setup, HWND owner = nullptr);
