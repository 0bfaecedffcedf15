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

