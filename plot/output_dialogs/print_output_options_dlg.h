// Print Output Options: the orientation, full page, and where the printed size comes from
// (the plot window, the File Setup entries or sizes entered here, in the File Setup
// page's printer unit).
#pragma once

#include "platform/ui/dyn_dlg.h"

class CChartViewPsu;
class QWidget;

constexpr int IDC_PRINT_ORIENTATION_LABEL = 201;
constexpr int IDC_PRINT_SIZE_FROM_LABEL = 202;
constexpr int IDC_PRINT_WIDTH_LABEL = 203;
constexpr int IDC_PRINT_HEIGHT_LABEL = 204;
constexpr int IDC_PRINT_HEIGHT_EDIT = 301;
constexpr int IDC_PRINT_HEIGHT_TEXT = 302;
constexpr int IDC_PRINT_ORIENTATION = 303;
constexpr int IDC_PRINT_FULL_PAGE = 304;
constexpr int IDC_PRINT_SIZE_FROM = 305;
constexpr int IDC_PRINT_UNITS = 306;
constexpr int IDC_PRINT_WIDTH_EDIT = 307;
constexpr int IDC_PRINT_WIDTH_TEXT = 308;

CBuildDlg BuildPrintOutputOptionsTemplate();

class CPrintOutputOptionsDlg : public CDynDlg {
 public:
  CPrintOutputOptionsDlg(CChartViewPsu& setup, const QWidget* plotArea, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;
  void OnSelChange(int id) override;

 private:
  void ShowSizeSource(int source);
  void ApplyFullPage();
  int Unit() const;

  CChartViewPsu& m_Setup;
  const QWidget* m_PlotArea;
  int m_Source = 0;
  double m_Width = 0.0;
  double m_Height = 0.0;
};

namespace castflow::plot {
// IDOK or IDCANCEL.
int DoPrintOutputOptionsDlg(HWND plotWindow, const QWidget* plotArea, CChartViewPsu& setup);
}  // namespace castflow::plot
