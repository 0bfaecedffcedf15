/*
 * Gives the suite's grids their editing behaviour and builds the parts that grid dialogs share. A
 * click or a typed character starts an edit, and OnEditFinish decides whether the text may be
 * committed. SetVariableRows fills the headings for a list of variables, and
 * BuildClearAllGridTemplate lays out the dialog around the grid.
 */
#include "framework/pages/module_grid.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "platform/msgbox/message_box.h"
#include "platform/ui/number_text.h"

void CModuleGrid::OnSetup() {
  // The dialog's font (the desktop's) is the grid's font; the grid takes the focus.
  SetCurrentCellMode(2);
  SetUserSizingMode(0);
  if (castflow::ui::DialogWindow* dialog = GetDialog()) {
    const int id = castflow::ui::DialogWindow::ControlIdOf(Widget());
    // An id of 0 is taken as no control, and the focus is then left where it is.
    if (id != 0) dialog->SetFocus(id);
  }
}

void CModuleGrid::OnLClicked(int col, long row, int updn) {
  // Editing starts when the button is released.
  if (updn == 0 && col >= 0 && row >= 0) StartEdit();
}

void CModuleGrid::OnCharDown(unsigned* key, BOOL processed) {
  // A character already handled, or set to 0, starts no edit. Setting *key to 0 afterwards marks
  // it as used, since the edit has received it.
  if (processed || key == nullptr || *key == 0) return;
  StartEdit(static_cast<int>(*key));
  *key = 0;
}

// TRUE lets the edit close, FALSE refuses the text. Cancelled edits and cells that are not numbers
// pass unchecked.
int CModuleGrid::OnEditFinish(int col, long row, const std::string& text, BOOL cancelled) {
  CUGCell cell;
  if (cancelled || !GetCell(col, row, &cell) || cell.GetDataType() != UGCELLDATA_NUMBER) return TRUE;
  const std::optional<double> value = castflow::ui::ParseDouble(text);
  // Text can parse and still be infinite or not a number, hence the second test.
  if (value.has_value() && std::isfinite(*value)) return TRUE;
  // Column -1 holds the row heading, so the message can name the variable; without a heading it
  // ends after "number".
  const std::string name = QuickGetText(-1, row);
  const std::string message = "Please enter a number" + (name.empty() ? std::string() : " for " + name) + ".";
  // Not from inside the edit's commit: the box would take the focus from the editor
  // while the view is still closing it.
  QPointer<QWidget> grid = Widget();
  castflow::ui::DialogWindow* dialog = GetDialog();
  // The zero timer runs the box once control is back in the event loop. The grid may be destroyed
  // by then, which the QPointer shows by turning null.
  QTimer::singleShot(0, grid.data(), [grid, dialog, message] {
    if (grid.isNull()) return;
    MessageBox(dialog, message.c_str(), "Invalid Entry", MB_OK | MB_ICONEXCLAMATION);
    grid->setFocus();
  });
  return FALSE;
}

void SetVariableRows(CUGCtrl& grid, const CCalcArray& variables, const std::string& heading) {
  grid.SetNumberRows(variables.GetSize());
  grid.SetNumberCols(1);
  grid.QuickSetText(-1, -1, "Variable Name [unit]");
  grid.QuickSetText(0, -1, heading);
  for (int i = 0; i < variables.GetSize(); ++i) {
    const CCalc* calc = variables.GetAt(i);
    // A null entry keeps its row with an empty heading, so row numbers go on matching the array's
    // indexes.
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
  // Each position call refers to controls set above it: Clear All hangs on the grid, Cancel on
  // both, and OK on Cancel.
  t.PosRight(clearAllId, gridId, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosBelow(IDCANCEL, gridId, 8);
  t.AlignX(IDCANCEL, clearAllId);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}
