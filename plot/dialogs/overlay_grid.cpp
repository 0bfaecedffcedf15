/*
 * Provides the grid, headings and buttons shared by the overlay grid dialogs. OverlayGridAssist
 * fixes the dimensions, BuildOverlayGridTemplate reserves a placeholder of that size, and Build
 * puts the live grid there once the dialog is opening, then fills the headings.
 */
#include "plot/dialogs/overlay_grid.h"

#include <string>

#include "plot/dialogs/overlay_headings.h"

void COverlayGrid::OnSetup() {
  CModuleGrid::OnSetup();
  SetCurrentCellMode(1);  // the current cell is shown by its focus rectangle only
}

// Null when the grid has no dialog, so callers must accept a missing owner.
HWND COverlayGrid::Owner() const {
  castflow::ui::DialogWindow* dialog = GetDialog();
  return dialog != nullptr ? dialog->GetSafeHwnd() : nullptr;
}

void COverlayGrid::Build(CGridDlg& dialog) {
  dialog.Assist().BuildGrid(*this, &dialog, IDC_OVERLAY_GRID);
  SetHeadings();
  SetNextDlgCtrl(IDC_OVERLAY_GRID_DEFAULTS);
  SetPrevDlgCtrl(IDCANCEL);
}

void COverlayGrid::SetHeadings() {
  SetNumberRows(kOverlayGridRows);
  SetNumberCols(ShownColumns());
  // Index -1 addresses the headings, so (-1, -1) is the corner.
  QuickSetText(-1, -1, "Set");
  for (int row = 0; row < kOverlayGridRows; ++row) QuickSetText(-1, row, std::to_string(row + 1));
  for (int col = 0; col < ShownColumns(); ++col) {
    QuickSetText(col, -1, ts_ ? std::string("TS") : castflow::plot::AxisHeading(setup_, col));
  }
}

CGridAssist OverlayGridAssist(int column_width) {
  // Four columns are allowed for even when a TS plot shows one, which keeps the layout independent
  // of the plot type.
  constexpr int kRowHeadingWidth = 40, kRowHeight = 11, kHeadingHeight = 11, kSizedColumns = 4;
  return CGridAssist(kRowHeadingWidth, kRowHeight, {column_width}, kHeadingHeight, kSizedColumns, kOverlayGridRows, 0,
                     0);
}

CBuildDlg BuildOverlayGridTemplate(const char* caption, const CGridAssist& assist, int help_id) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, caption);
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, IDC_OVERLAY_GRID, "", assist.GetX(), assist.GetY());
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OVERLAY_GRID_DEFAULTS, "&Defaults", 40, 14);
  t.PosBelow(IDC_OVERLAY_GRID_DEFAULTS, IDC_OVERLAY_GRID, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, help_id, "Help", 40, 14);
  t.PosRight(help_id, IDC_OVERLAY_GRID_DEFAULTS, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, IDC_OVERLAY_GRID, 8);
  t.AlignX(IDCANCEL, IDC_OVERLAY_GRID);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  // OK hangs on Cancel, so Cancel must have its final position by now.
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}
