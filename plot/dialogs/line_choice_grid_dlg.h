// The Line Types and Line Symbols grids: every cell a drop-down list of the names, a
// heading double click choosing one value for a whole column or row.
#pragma once

#include "plot/dialogs/line_heading_dlg.h"
#include "plot/dialogs/overlay_grid.h"

constexpr int IDC_LINE_CHOICE_HELP = 303;

class CLineChoiceGrid : public COverlayGrid {
 public:
  CLineChoiceGrid(const SLineChoice& choice, CChartViewPsu& setup) : COverlayGrid(setup), choice_(choice) {}

  // Cell (col, row) as a drop-down list showing the name of `value`.
  void ShowValue(int col, long row, int value);
  // The index of the cell's name, or -1.
  int CellValue(int col, long row) const;
  const COverlaySetup::Grid& Stored() const { return setup_.OverlaySetup.*choice_.array; }

  void OnTH_DClicked(int col, long row) override;
  void OnSH_DClicked(int col, long row) override;

 private:
  const SLineChoice& choice_;
};

class CLineChoiceGridDlg : private COverlayGridLayout, public CGridDlg {
 public:
  CLineChoiceGridDlg(const SLineChoice& choice, int help_topic, CChartViewPsu& setup, HWND owner);
  CLineChoiceGrid& Grid() { return grid_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;

 private:
  const SLineChoice& choice_;
  int help_topic_;
  CChartViewPsu& setup_;
  CLineChoiceGrid grid_;
};
