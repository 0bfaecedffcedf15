/*
 * Sets one line type or symbol for a whole row or column of an overlay array. An SLineChoice
 * supplies the names, list size, button order and, by pointer to member, the array, so one dialog
 * class serves both kinds. The constructor settles whether set_ or column_ is in use, and the
 * later steps branch on column_. OK writes straight into the caller's setup.
 */
#include "plot/dialogs/line_heading_dlg.h"

#include <string>

#include "platform/ui/edit_readers.h"
#include "plot/dialogs/overlay_headings.h"

const SLineChoice kLineTypeChoice = {"Line Types", LINE_TYPE_NAMES, LINE_TYPE_COUNT, 112, &COverlaySetup::LineArray,
                                     true};
const SLineChoice kLineSymbolChoice = {"Line Symbols", LINE_SYMBOL_NAMES, LINE_SYMBOL_COUNT, 128,
                                       &COverlaySetup::SymbolArray, false};

namespace {

constexpr int kSetColumns = 4;  // a row sets the four multiple axes

std::string Caption(const SLineChoice& choice, const CChartViewPsu& setup, int set, int column) {
  const std::string title = choice.title;
  // A negative column means a whole row; set 2 of the line types gives "Line Types, Set 3".
  if (column < 0) return title + ", Set " + std::to_string(set + 1);
  if (setup.IsTSPlot()) return title + ", TS";
  return title + ", " + castflow::plot::AxisHeading(setup, column);
}

CBuildDlg BuildTemplate(const SLineChoice& choice, const CChartViewPsu& setup, int set, int column) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, Caption(choice, setup, set, column).c_str());
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_LINE_HEADING_LIST, "",
               t.FindMaxExtent(choice.names, choice.count) + 20, choice.dropHeight);
  // Each button is placed against one already positioned, so the two branches create them in
  // opposite orders.
  if (choice.okFirst) {
    t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
    t.PosBelow(IDOK, IDC_LINE_HEADING_LIST, 6);
    t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
    t.PosRight(IDCANCEL, IDOK, 4);
  } else {
    t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
    t.PosBelow(IDCANCEL, IDC_LINE_HEADING_LIST, 6);
    t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
    t.PosLeft(IDOK, IDCANCEL, 4);
  }
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

// A column of 0 or more takes precedence and turns set_ into -1. In a TS plot such a column
// becomes 4, so shown column 0 edits array column 4.
CLineHeadingDlg::CLineHeadingDlg(const SLineChoice& choice, CChartViewPsu& setup, int set, int column, HWND owner)
    : CDynDlg(BuildTemplate(choice, setup, set, column), owner),
      choice_(choice),
      setup_(setup),
      set_(column >= 0 ? -1 : set),
      column_(column >= 0 && setup.IsTSPlot() ? 4 : column) {}

BOOL CLineHeadingDlg::OnInitDialog() {
  const COverlaySetup::Grid& grid = setup_.OverlaySetup.*choice_.array;
  // The names go in first, since an entry can be selected only once it is in the list.
  FillCombo(this, IDC_LINE_HEADING_LIST, choice_.names, choice_.count);
  // A row starts at its first axis, a column at its first set.
  const int value = column_ >= 0 ? grid[0][static_cast<std::size_t>(column_)] : grid[static_cast<std::size_t>(set_)][0];
  ComboSetCurSel(IDC_LINE_HEADING_LIST, value);
  return TRUE;
}

void CLineHeadingDlg::OnOK() {
  const int value = ComboGetCurSel(IDC_LINE_HEADING_LIST);
  // An index outside the names leaves the array untouched, yet the dialog still closes with OK.
  if (value >= 0 && value < choice_.count) {
    COverlaySetup::Grid& grid = setup_.OverlaySetup.*choice_.array;
    if (column_ >= 0) {
      for (auto& row : grid) row[static_cast<std::size_t>(column_)] = value;
    } else {
      // Setting a row leaves array column 4, the TS curve's, unchanged.
      for (int col = 0; col < kSetColumns; ++col) grid[static_cast<std::size_t>(set_)][static_cast<std::size_t>(col)] = value;
    }
  }
  EndDialog(IDOK);
}

BOOL DoLineTypeDlg(CChartViewPsu& setup, int set, int column, HWND owner) {
  CLineHeadingDlg dialog(kLineTypeChoice, setup, set, column, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

BOOL DoLineSymbolDlg(CChartViewPsu& setup, int set, int column, HWND owner) {
  CLineHeadingDlg dialog(kLineSymbolChoice, setup, set, column, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
