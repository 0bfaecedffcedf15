// File Output Options and Clipboard Output Options: the format of the clipboard (or the
// last file command) and, per format, where the picture's size comes from, with the sizes
// entered here. A changed format asks whether the changes of the format left are kept.
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/output_options_view.h"

class CChartViewPsu;
class QWidget;

constexpr int IDC_OUT_FORMAT_LABEL = 201;
constexpr int IDC_OUT_SIZE_FROM_LABEL = 202;
constexpr int IDC_OUT_WIDTH_LABEL = 203;
constexpr int IDC_OUT_HEIGHT_LABEL = 204;
constexpr int IDC_OUT_FORMAT = 301;
constexpr int IDC_OUT_HEIGHT_EDIT = 302;
constexpr int IDC_OUT_HEIGHT_TEXT = 303;
constexpr int IDC_OUT_SIZE_FROM = 304;
constexpr int IDC_OUT_UNITS = 305;
constexpr int IDC_OUT_WIDTH_EDIT = 306;
constexpr int IDC_OUT_WIDTH_TEXT = 307;

CBuildDlg BuildOutputOptionsTemplate(bool forFiles);

class COutputOptionsDlg : public CDynDlg {
 public:
  COutputOptionsDlg(CChartViewPsu& setup, const QWidget* plotArea, bool forFiles, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelChange(int id) override;

 private:
  CRangedInt& SizeFrom(COutputOptionsView& view, int format) const;
  int Unit(int format) const;  // -1: pixels
  // Shows the stored view's settings of a format.
  void ShowFormat(int format);
  void ShowSizeSource(int source);
  // The size source and (source 2) the entered sizes into the working copy; false on a refusal.
  bool CheckFormat(int format);
  bool ReadEdits(int format);

  CChartViewPsu& m_Setup;
  COutputOptionsView& m_Stored;
  COutputOptionsView m_Working;
  const QWidget* m_PlotArea;
  int m_Format = 0;
  int m_Source = 0;
};

namespace castflow::plot {
// forFiles: FileOptionsView, else ClipOptionsView. IDOK or IDCANCEL.
int DoOutputOptionsDlg(HWND plotWindow, const QWidget* plotArea, CChartViewPsu& setup, bool forFiles);
}  // namespace castflow::plot
