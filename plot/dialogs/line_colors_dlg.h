// The Line Colors grid: the colour of every overlay set (row) and axis (column), each cell
// shown by its background; a colour wheel fills a whole column or row at once.
#pragma once

#include "plot/dialogs/overlay_grid.h"

constexpr int IDC_LINE_COLORS_HELP = 304;
constexpr int HELP_LINE_COLORS = 1282;

class CLineColorsGrid : public COverlayGrid {
 public:
  using COverlayGrid::COverlayGrid;

  // Cell (col, row) shows the colour stored for it.
  void LoadCell(int col, long row);
  void SetCellColor(int col, long row, COLORREF color);
  COLORREF CellColor(int col, long row) const;

  void OnDClicked(int col, long row) override;
  void OnKeyDown(unsigned* key, BOOL processed) override;
  void OnTH_DClicked(int col, long row) override;
  void OnSH_DClicked(int col, long row) override;

 private:
  // The standard colour dialog on one cell; OK recolours it.
  void ChooseCellColor(int col, long row);
};

class CLineColorsDlg : private COverlayGridLayout, public CGridDlg {
 public:
  explicit CLineColorsDlg(CChartViewPsu& setup, HWND owner = nullptr);
  CLineColorsGrid& Grid() { return grid_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;

 private:
  CChartViewPsu& setup_;
  CLineColorsGrid grid_;
};

BOOL DoLineColorsDlg(CChartViewPsu& setup, HWND owner = nullptr);
