// The "Plot Legend" window of overlay plots: the input files against the plotted axes,
// each cell in its curve's colour (colour plots) or naming its symbol (monochrome plots).
// A click on a cell, a row heading (all axes of a file) or a column heading (all files of
// an axis) highlights those curves in the chart; a second click on the same selection
// turns the highlight off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "plot/window/plot_view_context.h"
#include "plot/window/plot_view_messages.h"

class CChartViewPsu;

constexpr int IDC_LEGEND_GRID = 301;
constexpr int IDC_LEGEND_COLOR_HELP = 302;   // colour legend: Help
constexpr int IDC_LEGEND_HIGHLIGHT = 303;    // colour legend: "Highlight Color..."; symbol legend: Help
constexpr int IDC_LEGEND_SWATCH = 304;       // colour legend: the swatch; symbol legend: the symbol list
constexpr int IDC_LEGEND_SYMBOL_LABEL = 201;
constexpr int kColorLegendHelpTopic = 1286;
constexpr int kSymbolLegendHelpTopic = 1287;

inline constexpr const char* SYMBOL_NAMES[14] = {
    "Plus",   "Cross",        "Circle",          "Solid Circle",          "Square", "Solid Square",
    "Diamond", "Solid Diamond", "Upward Triangle", "Solid Upward Triangle", "Downward Triangle",
    "Solid Downward Triangle", "Dash", "Pixel"};

class CLegendGrid : public CUGCtrl {
 public:
  std::function<void(int col, long row)> clicked;

 protected:
  void OnLClicked(int col, long row, int) override { if (clicked) clicked(col, row); }
  void OnTH_LClicked(int col, long row, int) override { if (clicked) clicked(col, row); }
  void OnSH_LClicked(int col, long row, int) override { if (clicked) clicked(col, row); }
};

class CLegendDlg : public CModelessGridDlg {
 public:
  CLegendDlg(std::unique_ptr<CGridAssist> assist, const CBuildDlg& tmpl, CChartViewPsu& working,
             castflow::plot::SPlotWindowPlaces* places, HWND plotWindow, bool colour);

  int Rows() const { return m_Rows; }
  int Columns() const { return m_Columns; }
  CLegendGrid& Grid() { return m_Grid; }
  // A left click on the grid; -1 for a heading.
  void Pick(int column, int row);
  bool Highlighted() const { return m_Highlighted; }

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void OnCancel() override;
  // The cell as the table has it, or highlighted.
  virtual void PaintCell(int row, int column, bool highlighted) = 0;
  virtual void FillPick(SLegendPick& pick) const = 0;
  QPoint& Place() const;

  CChartViewPsu& m_Working;
  castflow::plot::SPlotWindowPlaces* m_Places;
  HWND m_PlotWindow;
  bool m_Colour;
  int m_Rows = 0;
  int m_Columns = 0;
  bool m_TS = false;
  int m_SelRow = -1;
  int m_SelColumn = -1;
  bool m_Highlighted = false;
  CLegendGrid m_Grid;

 private:
  void PaintSelection(int row, int column, bool highlighted);
  std::unique_ptr<CGridAssist> m_Assist;
};

class CColorLegendDlg : public CLegendDlg {
 public:
  CColorLegendDlg(CChartViewPsu& working, castflow::plot::SPlotWindowPlaces* places, HWND plotWindow);
  int HighlightColor() const { return m_HighlightColor; }

 protected:
  BOOL OnInitDialog() override;
  void OnClicked(int id) override;
  void OnDestroy() override;
  void PaintCell(int row, int column, bool highlighted) override;
  void FillPick(SLegendPick& pick) const override;

 private:
  int m_HighlightColor;
};

class CSymbolLegendDlg : public CLegendDlg {
 public:
  CSymbolLegendDlg(CChartViewPsu& working, castflow::plot::SPlotWindowPlaces* places, HWND plotWindow);
  int HighlightSymbol() const { return m_HighlightSymbol; }

 protected:
  BOOL OnInitDialog() override;
  void OnClicked(int id) override;
  void OnSelChange(int id) override;
  void OnDestroy() override;
  void PaintCell(int row, int column, bool highlighted) override;
  void FillPick(SLegendPick& pick) const override;

 private:
  int m_HighlightSymbol;
};

namespace castflow::plot {
// The symbol legend for monochrome plots, else the colour legend.
std::unique_ptr<CLegendDlg> CreateLegendDlg(CChartViewPsu& working, SPlotWindowPlaces* places, HWND plotWindow);
}  // namespace castflow::plot
