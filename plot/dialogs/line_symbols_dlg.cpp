/*
 * Runs the Line Symbols grid modally, returning TRUE only on OK.
 */
#include "plot/dialogs/line_symbols_dlg.h"

BOOL DoLineSymbolsDlg(CChartViewPsu& setup, HWND owner) {
  CLineSymbolsDlg dialog(setup, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
