// The suite's grid with its default behaviour: editing starts on a click or a typed
// character, headings and cells sort by the data type of their cells, the background is
// white, and users do not resize rows and columns.
#pragma once

#include <string>

#include "platform/quantity/calc_array.h"
#include "platform/ui/grid.h"

class CModuleGrid : public CUGCtrlDlg {
 public:
  CModuleGrid() = default;

  void OnSetup() override;
  void OnLClicked(int col, long row, int updn) override;
  void OnCharDown(unsigned* key, BOOL processed) override;
  COLORREF OnGetDefBackColor(int section) override { return 0xFFFFFF; }
  // A number cell refuses a text that is not a number: the old value stays and, once the
  // edit has closed, a box says why.
  int OnEditFinish(int col, long row, const std::string& text, BOOL cancelled) override;
  // Sorting is the grid's own: a missing cell or text sorts after a present one, flags 2
  // reverses the order of the present ones, data types 2, 3 and 5 compare numbers and all
  // others texts byte by byte.
};

// One row per variable with one column: the corner heading "Variable Name [unit]", the
// column heading `heading`, and each row headed by its variable's full name, left-aligned.
void SetVariableRows(CUGCtrl& grid, const CCalcArray& variables, const std::string& heading);

// The template of a grid dialog of one list of variables: the grid placeholder sized by
// `assist`, "&Clear All" right of the grid, Cancel below it aligned with Clear All and OK
// left of Cancel (buttons 42 by 14), margins 8 and 6; the caption is set at run time.
CBuildDlg BuildClearAllGridTemplate(const CGridAssist& assist, int gridId, int clearAllId);
