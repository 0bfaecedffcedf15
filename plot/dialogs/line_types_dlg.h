// The Line Types grid of the overlay sets: a line type per set (row) and axis (column).
#pragma once

#include "plot/dialogs/line_choice_grid_dlg.h"

constexpr int HELP_LINE_TYPES = 1285;

class CLineTypesDlg : public CLineChoiceGridDlg {
 public:
  explicit CLineTypesDlg(CChartViewPsu& setup, HWND owner = nullptr)
      : CLineChoiceGridDlg(kLineTypeChoice, HELP_LINE_TYPES, setup, owner) {}
};

BOOL DoLineTypesDlg(CChartViewPsu& setup, HWND owner = nullptr);
