/*
 * Edits the overlay colours through cell backgrounds: a cell's back colour is the pending value,
 * and no other copy is kept. Opening the dialog loads the cells from ColorArray, choosing a cell
 * colour or the defaults changes only the cells, and OK writes the shown columns back. Heading
 * double clicks differ, because the wheel changes the setup itself and a later Cancel does not
 * undo it. Grid columns pass through ArrayColumn on each read or write of an array.
 */
#include "plot/dialogs/line_colors_dlg.h"

#include "platform/ui/file_dialogs.h"
#include "platform/ui/help.h"
#include "plot/dialogs/color_wheel_dlg.h"

namespace {

constexpr int kColorColumnWidth = 40;

}  // namespace

void CLineColorsGrid::SetCellColor(int col, long row, COLORREF color) { QuickSetBackColor(col, row, color); }

COLORREF CLineColorsGrid::CellColor(int col, long row) const {
  CUGCell cell;
  GetCell(col, row, &cell);
  return cell.GetBackColor();
}

void CLineColorsGrid::LoadCell(int col, long row) {
  SetCellColor(col, row,
               static_cast<COLORREF>(setup_.OverlaySetup.ColorArray[static_cast<std::size_t>(row)]
                                                                   [static_cast<std::size_t>(ArrayColumn(col))]));
}

void CLineColorsGrid::ChooseCellColor(int col, long row) {
  // Headings have index -1, so a double click or a current position there is ignored.
  if (col < 0 || row < 0) return;
  COLORREF color = CellColor(col, row);
  if (castflow::ui::ChooseColor(Owner(), color)) SetCellColor(col, row, color);
}

void CLineColorsGrid::OnDClicked(int col, long row) { ChooseCellColor(col, row); }

void CLineColorsGrid::OnKeyDown(unsigned* key, BOOL processed) {
  // Space does for the current cell what a double click does.
  if (key == nullptr || *key != VK_SPACE) return;
  ChooseCellColor(GetCurrentCol(), GetCurrentRow());
  *key = 0;
}

void CLineColorsGrid::OnTH_DClicked(int col, long) {
  if (col < 0 || col >= ShownColumns()) return;
  // The wheel stores at once; the column then shows what it stored.
  if (!DoColorWheelDlg(setup_, -1, col, Owner())) return;
  // Reloading replaces unsaved cell colours in this column with the stored ones; the other columns
  // keep theirs.
  for (long row = 0; row < kOverlayGridRows; ++row) LoadCell(col, row);
  RedrawCol(col);
}

void CLineColorsGrid::OnSH_DClicked(int, long row) {
  // A row of a TS plot is a single cell, which the cell's own colour dialog already covers.
  if (ts_ || row < 0 || row >= kOverlayGridRows) return;
  if (!DoColorWheelDlg(setup_, static_cast<int>(row), -1, Owner())) return;
  for (int col = 0; col < ShownColumns(); ++col) LoadCell(col, row);
  RedrawRow(row);
}

// Bases are built in declaration order, so layout_ exists before the template and CGridDlg use it.
CLineColorsDlg::CLineColorsDlg(CChartViewPsu& setup, HWND owner)
    : COverlayGridLayout(OverlayGridAssist(kColorColumnWidth)),
      CGridDlg(layout_, BuildOverlayGridTemplate("Line Colors", layout_, IDC_LINE_COLORS_HELP), owner),
      setup_(setup),
      grid_(setup) {}

BOOL CLineColorsDlg::OnInitDialog() {
  grid_.Build(*this);
  for (int col = 0; col < grid_.ShownColumns(); ++col) {
    for (long row = 0; row < kOverlayGridRows; ++row) grid_.LoadCell(col, row);
  }
  return TRUE;
}

void CLineColorsDlg::OnClicked(int id) {
  if (id == IDC_OVERLAY_GRID_DEFAULTS) {
    // A new setup's colours, set by set; shown only, stored by OK.
    const COverlaySetup defaults;
    for (int col = 0; col < grid_.ShownColumns(); ++col) {
      for (long row = 0; row < kOverlayGridRows; ++row) {
        grid_.SetCellColor(col, row,
                           static_cast<COLORREF>(defaults.ColorArray[static_cast<std::size_t>(row)]
                                                                    [static_cast<std::size_t>(grid_.ArrayColumn(col))]));
      }
    }
    grid_.RedrawAll();
  } else if (id == IDC_LINE_COLORS_HELP) {
    castflow::ui::ShowHelpTopic(HELP_LINE_COLORS);
  }
}

void CLineColorsDlg::OnOK() {
  // Only shown columns are written: a TS plot stores array column 4 and leaves 0 to 3 alone, other
  // plots the reverse.
  for (int col = 0; col < grid_.ShownColumns(); ++col) {
    for (long row = 0; row < kOverlayGridRows; ++row) {
      setup_.OverlaySetup.ColorArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(grid_.ArrayColumn(col))] =
          static_cast<int>(grid_.CellColor(col, row));
    }
  }
  EndDialog(IDOK);
}

BOOL DoLineColorsDlg(CChartViewPsu& setup, HWND owner) {
  CLineColorsDlg dialog(setup, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
