// The cursor position window: the value under the mouse on every plotted axis, each in
// its variable's number format.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/dyn_dlg.h"
#include "plot/window/plot_view_context.h"

class CChartViewPsu;
class CPlotDataFile;

constexpr int IDC_CURSOR_FIRST_LABEL = 301;  // + shown axis
constexpr int IDC_CURSOR_FIRST_VALUE = 306;  // + shown axis

class CCursorPosDlg : public CModelessDynDlg {
 public:
  CCursorPosDlg(const CChartViewPsu& working, const std::vector<const CPlotDataFile*>& files,
                const std::array<int, 5>& columns, castflow::plot::SPlotWindowPlaces* places, HWND plotWindow);

  int ShownAxes() const { return m_Axes; }
  // WM_CURSOR_VALUES: value i of shown axis i in its format.
  void ShowValues(const double* values);

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  castflow::plot::SPlotWindowPlaces* m_Places;
  HWND m_PlotWindow;
  int m_Axes = 0;
  std::vector<std::string> m_Formats;
};
