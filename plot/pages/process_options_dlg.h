// The Process Options dialog of the Plot Setup page: which scans of each file a plot reads
// (to the end or a count, skipped at the start and between points), whether scans marked
// bad are plotted and whether the pen lifts over bad data. Stored on OK, in order; a
// refused entry keeps the dialog open with the values before it stored.
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_PO_SCANS_LABEL = 201;
constexpr int IDC_PO_SKIP_START_LABEL = 202;
constexpr int IDC_PO_SKIP_BETWEEN_LABEL = 203;
constexpr int IDC_PO_HELP = 301;
constexpr int IDC_PO_LIFT_PEN = 302;
constexpr int IDC_PO_PLOT_BAD = 303;
constexpr int IDC_PO_TO_END = 304;
constexpr int IDC_PO_SCANS = 305;
constexpr int IDC_PO_SKIP_START = 306;
constexpr int IDC_PO_SKIP_BETWEEN = 307;
constexpr int kProcessOptionsHelpTopic = 1288;

CBuildDlg BuildProcessOptionsTemplate();

class CProcessOptionsDlg : public CDynDlg {
 public:
  CProcessOptionsDlg(CChartViewPsu& setup, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;

 private:
  CChartViewPsu& m_Setup;
};

namespace castflow::plot {
// Runs the dialog on `setup`; IDOK or IDCANCEL.
int DoProcessOptionsDlg(CChartViewPsu& setup, HWND parent);
}  // namespace castflow::plot
