// The Plot Setup page of the plotting module's sheet: plot type, title and its colour,
// font, grid, background colours, symbols, monochrome and symbols-only plots, legends,
// shadow, axis text colour and auto range padding. It edits the module's setup record in
// place, storing its controls when it is left (the plot type, monochrome and symbols-only
// choices at once). Its buttons open the Overlay Setup (317), TS Plot Setup (329) and
// Process Options (320) dialogs.
#pragma once

#include <string>

#include "platform/ui/property_sheet.h"
#include "plot/setup/chart_view_psu.h"

class CChartViewFilePage;

// Control ids of the Plot Setup page.
constexpr int IDC_PS_PLOT_TYPE_LABEL = 201;
constexpr int IDC_PS_TITLE_LABEL = 202;
constexpr int IDC_PS_FONT_TYPE_LABEL = 203;
constexpr int IDC_PS_FONT_SIZE_LABEL = 204;
constexpr int IDC_PS_GRID_LINES_LABEL = 205;
constexpr int IDC_PS_GRID_STYLE_LABEL = 206;
constexpr int IDC_PS_SYMBOL_SIZE_LABEL = 207;
constexpr int IDC_PS_SYMBOL_FREQUENCY_LABEL = 208;
constexpr int IDC_PS_PADDING_LABEL = 209;
constexpr int IDC_PS_ADD_FILE_NAME = 301;
constexpr int IDC_PS_PADDING = 302;
constexpr int IDC_PS_PADDING_SPIN = 303;
constexpr int IDC_PS_BLACK_TEXT_AXES = 304;
constexpr int IDC_PS_FONT_SAMPLE = 305;
constexpr int IDC_PS_FONT_SIZE = 306;
constexpr int IDC_PS_FONT_TYPE = 307;
constexpr int IDC_PS_GRID_IN_FRONT = 308;
constexpr int IDC_PS_GRID_LINES = 309;
constexpr int IDC_PS_GRID_STYLE = 310;
constexpr int IDC_PS_INSIDE_COLOR = 311;
constexpr int IDC_PS_INSIDE_SWATCH = 312;
constexpr int IDC_PS_MARK_POINTS = 313;
constexpr int IDC_PS_MONOCHROME = 314;
constexpr int IDC_PS_OUTSIDE_COLOR = 315;
constexpr int IDC_PS_OUTSIDE_SWATCH = 316;
constexpr int IDC_PS_OVERLAY_SETUP = 317;
constexpr int IDC_PS_PLOT_TYPE = 318;
constexpr int IDC_PS_SYMBOLS_ONLY = 319;
constexpr int IDC_PS_PROCESS_OPTIONS = 320;
constexpr int IDC_PS_LINE_LEGENDS = 321;
constexpr int IDC_PS_PLOT_SHADOW = 322;
constexpr int IDC_PS_SYMBOL_FREQUENCY = 323;
constexpr int IDC_PS_SYMBOL_FREQUENCY_SPIN = 324;
constexpr int IDC_PS_SYMBOL_SIZE = 325;
constexpr int IDC_PS_TITLE = 326;
constexpr int IDC_PS_TITLE_COLOR = 327;
constexpr int IDC_PS_TITLE_SWATCH = 328;
constexpr int IDC_PS_TS_SETUP = 329;

CBuildDlg BuildPlotSetupPageTemplate();

class CPlotSetupPage : public CDynPropertyPage {
 public:
  CPlotSetupPage(CChartViewPsu* setup, CChartViewFilePage* filePage);

  // Shows the setup record's settings (the plot types offered follow the first file).
  void LoadFromSetup();
  bool IsInitialized() const { return m_Initialized; }

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnQueryCancel() override;

  // What the buttons open; the dialogs' library connects 317 and 329.
  virtual void OnOverlaySetup();
  virtual void OnTSPlotSetup();
  virtual void OnProcessOptions();

  // The up-down edits read back when they lose the focus.
  void OnEditKillFocus(int id, int newFocusId) override;

  // Pending choices, stored when the page is left.
  int m_TitleColor = 0;
  int m_InsideColor = 0;
  int m_OutsideColor = 0;
  std::string m_FontFace;

 protected:
  void OnClicked(int id) override;
  void OnSelChange(int id) override;
  void OnSpinChange(int id, int pos) override;
  void OnDrawItem(int id, QPainter& painter, const QRect& rect) override;

 private:
  void OnPlotTypeChanged();
  void OnGridLinesChanged();
  void OnMonochromeClicked();
  void OnSymbolsOnlyClicked();
  void PickColor(int& color, int swatchId);
  void FillFontList();
  // The stored face, else the family the desktop puts in its place, else entry 0.
  void SelectFontFace(const std::string& face);
  // An up-down's edit read back: within low..high the up-down takes it, else it reverts.
  void ReadSpinEdit(int editId, int spinId, int low, int high);

  CChartViewPsu* m_pSetup;
  CChartViewFilePage* m_pFilePage;
  bool m_Initialized = false;
};
