/*
 * Runs the Line Types grid modally, returning TRUE only on OK.
 */
#include "plot/dialogs/line_types_dlg.h"

BOOL DoLineTypesDlg(CChartViewPsu& setup, HWND owner) {
  CLineTypesDlg dialog(setup, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
