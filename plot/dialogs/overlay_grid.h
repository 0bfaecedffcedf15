// What the three overlay grid dialogs (line colours, types and symbols) share: the grid
// control with the suite's grid behaviour minus editing, its headings, and the dialog
// template around it.
#pragma once

#include "framework/pages/module_grid.h"
#include "platform/ui/grid.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_OVERLAY_GRID_DEFAULTS = 301;
constexpr int IDC_OVERLAY_GRID = 302;
constexpr int kOverlayGridRows = COverlaySetup::kRows;

// The grid of an overlay dialog: cells are changed through dialogs and lists, never typed.
class COverlayGrid : public CModuleGrid {
 public:
  explicit COverlayGrid(CChartViewPsu& setup) : setup_(setup), ts_(setup.IsTSPlot()) {}

  void OnSetup() override;
  void OnLClicked(int col, long row, int updn) override {}
  void OnCharDown(unsigned* key, BOOL processed) override {}

  // Puts the grid in place of the dialog's placeholder with its headings; Tab leaves
  // it for "&Defaults", Shift+Tab for Cancel.
  void Build(CGridDlg& dialog);
  // Corner "Set", rows "1" to "10", columns "TS" or "X Axis 1" to "X Axis 4" ('Y' in the
  // single-X plot types); only the shown columns remain.
  void SetHeadings();
  int ShownColumns() const { return ts_ ? 1 : 4; }
  // The overlay arrays' column of grid column `col`.
  int ArrayColumn(int col) const { return ts_ ? 4 : col; }

 protected:
  HWND Owner() const;

  CChartViewPsu& setup_;
  bool ts_;
};

// The layout of an overlay grid: row headings 40, rows and headings 11, 10 rows in view,
// sized for the four axes with columns `column_width` wide.
CGridAssist OverlayGridAssist(int column_width);

// Holds a grid dialog's layout ahead of the CGridDlg that refers to it.
struct COverlayGridLayout {
  explicit COverlayGridLayout(const CGridAssist& assist) : layout_(assist) {}
  CGridAssist layout_;
};

// Placeholder 302 of the layout's size, "&Defaults" (301) and Help (`help_id`) below it,
// Cancel below the grid's right edge and OK left of it.
CBuildDlg BuildOverlayGridTemplate(const char* caption, const CGridAssist& assist, int help_id);
