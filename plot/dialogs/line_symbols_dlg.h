// The Line Symbols grid of the overlay sets: a symbol per set (row) and axis (column).
#pragma once

#include "plot/dialogs/line_choice_grid_dlg.h"

constexpr int HELP_LINE_SYMBOLS = 1284;

class CLineSymbolsDlg : public CLineChoiceGridDlg {
 public:
  explicit CLineSymbolsDlg(CChartViewPsu& setup, HWND owner = nullptr)
      : CLineChoiceGridDlg(kLineSymbolChoice, HELP_LINE_SYMBOLS, setup, owner) {}
};

BOOL DoLineSymbolsDlg(CChartViewPsu& setup, HWND owner = nullptr);
