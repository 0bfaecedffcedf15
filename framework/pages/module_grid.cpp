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

int CModuleGrid::OnSortEvaluate(const CUGCell* a, const CUGCell* b, int flags) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
  int result = 0;
  const int type = a->GetDataType();
  if (type == UGCELLDATA_NUMBER || type == UGCELLDATA_BOOL || type == UGCELLDATA_CURRENCY) {
    const double x = a->GetNumber(), y = b->GetNumber();
    result = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    if (!a->HasText() || !b->HasText()) return a->HasText() == b->HasText() ? 0 : (a->HasText() ? -1 : 1);
    const int compared = a->GetText().compare(b->GetText());
    result = compared < 0 ? -1 : (compared > 0 ? 1 : 0);
  }
  return flags == UG_SORT_DESCENDING ? -result : result;
}
