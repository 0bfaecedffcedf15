#include "framework/pages/module_grid.h"

void CModuleGrid::OnSetup() {
  // The dialog's font (the desktop's) is the grid's font; the grid takes the focus.
  SetCurrentCellMode(2);
  SetUserSizingMode(0);
  if (castflow::ui::DialogWindow* dialog = GetDialog()) {
    const int id = castflow::ui::DialogWindow::ControlIdOf(Widget());
    if (id != 0) dialog->SetFocus(id);
  }
}

void CModuleGrid::OnLClicked(int col, long row, int updn) {
  // Editing starts when the button is released.
  if (updn == 0 && col >= 0 && row >= 0) StartEdit();
}

void CModuleGrid::OnCharDown(unsigned* key, BOOL processed) {
  if (processed || key == nullptr || *key == 0) return;
  StartEdit(static_cast<int>(*key));
  *key = 0;
}


void SetVariableRows(CUGCtrl& grid, const CCalcArray& variables, const std::string& heading) {
  grid.SetNumberRows(variables.GetSize());
  grid.SetNumberCols(1);
  grid.QuickSetText(-1, -1, "Variable Name [unit]");
  grid.QuickSetText(0, -1, heading);
  for (int i = 0; i < variables.GetSize(); ++i) {
    const CCalc* calc = variables.GetAt(i);
    grid.QuickSetText(-1, i, calc != nullptr ? calc->FullName() : "");
    grid.QuickSetAlignment(-1, i, UG_ALIGNLEFT);
  }
}

CBuildDlg BuildClearAllGridTemplate(const CGridAssist& assist, int gridId, int clearAllId) {
  constexpr int kButtonWidth = 42;
  constexpr int kButtonHeight = 14;
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "");
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, gridId, "", assist.GetX(), assist.GetY());
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, clearAllId, "&Clear All", kButtonWidth, kButtonHeight);
  t.PosRight(clearAllId, gridId, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosBelow(IDCANCEL, gridId, 8);
  t.AlignX(IDCANCEL, clearAllId);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}
