// One line type or one symbol for a whole column (the 10 sets of an axis, set = -1) or a
// whole row (the 4 axes of a set, column = -1) of the overlay grids, stored at once.
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_LINE_HEADING_LIST = 301;

// What the heading dialog chooses: line types or symbols.
struct SLineChoice {
  const char* title;             // "Line Types" / "Line Symbols"
  const char* const* names;      // LINE_TYPE_NAMES / LINE_SYMBOL_NAMES
  int count;
  int dropHeight;                // of the list, dialog units
  COverlaySetup::Grid COverlaySetup::*array;  // LineArray / SymbolArray
  bool okFirst;                  // OK below the list and Cancel right of it, else the reverse
};

extern const SLineChoice kLineTypeChoice;
extern const SLineChoice kLineSymbolChoice;

class CLineHeadingDlg : public CDynDlg {
 public:
  CLineHeadingDlg(const SLineChoice& choice, CChartViewPsu& setup, int set, int column, HWND owner = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const SLineChoice& choice_;
  CChartViewPsu& setup_;
  int set_;
  int column_;  // the arrays' column: 4 for the TS column
};

BOOL DoLineTypeDlg(CChartViewPsu& setup, int set, int column, HWND owner = nullptr);
BOOL DoLineSymbolDlg(CChartViewPsu& setup, int set, int column, HWND owner = nullptr);
