/*
 * Builds and feeds a small window with one label and one value per shown axis. The constructor
 * fixes the axis count, the labels and the number formats, so later changes to the chart's axes do
 * not reach an open window. Values then arrive from the plot window as messages and are formatted
 * into the value controls. On destruction the window stores its position and tells the plot window
 * that it has closed.
 */
#include "plot/window/cursor_pos_dlg.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>

#include "platform/quantity/calc.h"
#include "plot/data/plot_data_file.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/plot_view_messages.h"
#include "plot/window/window_place.h"

namespace {

constexpr DWORD kRightAlignedText = 0x50000002u;

// Shown axes: the two TS axes, else axis 0, 1, ... while included, at most 5.
int ShownAxisCount(const CChartViewPsu& working) {
  if (working.IsTSPlot()) return 2;
  // The first two axes count without a test, and the count stops at the first excluded axis: with
  // axis 2 in, 3 out and 4 in, the result is 3.
  int n = 2;
  while (n < 5 && working.Axis[n].IncludeAxis) ++n;
  return n;
}

std::vector<std::string> AxisNames(const std::vector<const CPlotDataFile*>& files, const std::array<int, 5>& columns,
                                   int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    // Names come from the first file alone. With no file, or a column outside its range, the third
    // axis is labelled "Axis 3, ".
    const bool known = !files.empty() && columns[i] >= 0 && columns[i] < files.front()->GetColumnCount();
    names.push_back((known ? files.front()->GetDisplayName(columns[i]) : std::string("Axis ") + std::to_string(i + 1)) +
                    ", ");
  }
  return names;
}

CBuildDlg BuildCursorTemplate(const std::vector<std::string>& names) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Cursor Position");
  // One width for the labels, taken from the longest name, lines the values up in a column.
  const int width = t.FindMaxExtent(names) + 12;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // Label ids run from 301 and value ids from 306, so the limit of five axes keeps the two
    // ranges apart.
    t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CURSOR_FIRST_LABEL + i, names[i].c_str(), width, 10);
    if (i > 0) t.PosBelow(IDC_CURSOR_FIRST_LABEL + i, IDC_CURSOR_FIRST_LABEL + i - 1, 3);
    t.SetControl(kRightAlignedText, CLASS_STATIC, IDC_CURSOR_FIRST_VALUE + i, "", 40, 10);
    t.PosRight(IDC_CURSOR_FIRST_VALUE + i, IDC_CURSOR_FIRST_LABEL + i, 1);
  }
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  // Cancel hangs below the last value, which needs at least one name; ShownAxisCount gives two or
  // more.
  t.PosBelow(IDCANCEL, IDC_CURSOR_FIRST_VALUE + static_cast<int>(names.size()) - 1, 8, castflow::ui::kAlignRight);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

CCursorPosDlg::CCursorPosDlg(const CChartViewPsu& working, const std::vector<const CPlotDataFile*>& files,
                             const std::array<int, 5>& columns, castflow::plot::SPlotWindowPlaces* places,
                             HWND plotWindow)
    : CModelessDynDlg(BuildCursorTemplate(AxisNames(files, columns, ShownAxisCount(working))), plotWindow),
      m_Places(places),
      m_PlotWindow(plotWindow),
      m_Axes(ShownAxisCount(working)) {
  for (int i = 0; i < m_Axes; ++i) {
    // The same test as in AxisNames, so an axis with a made-up label also gets the plain %g
    // format.
    const bool known = !files.empty() && columns[i] >= 0 && columns[i] < files.front()->GetColumnCount();
    const CCalc* calc = known ? files.front()->GetColumn(columns[i]) : nullptr;
    m_Formats.push_back(calc != nullptr ? calc->GetNumberFormat() : std::string("%g"));
  }
}

BOOL CCursorPosDlg::OnInitDialog() {
  castflow::plot::PlaceSmallWindow(*this, m_PlotWindow, m_Places != nullptr ? m_Places->cursor : QPoint(-1, -1));
  return TRUE;
}

// The array must hold at least m_Axes values, in the order of the shown axes.
void CCursorPosDlg::ShowValues(const double* values) {
  for (int i = 0; i < m_Axes; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, m_Formats[i].c_str(), values[i]);
    std::string shown = text;
    // Trailing blanks would push the digits away from the right edge. For a text of blanks alone
    // the search gives npos, and npos + 1 is 0, so the whole text is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    SetDlgItemText(IDC_CURSOR_FIRST_VALUE + i, shown);
  }
}

LRESULT CCursorPosDlg::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  // wParam carries the address of the values, so the array must stay alive until this handler
  // returns.
  if (message == WM_CURSOR_VALUES && wParam != 0) ShowValues(reinterpret_cast<const double*>(wParam));
  return 0;
}

void CCursorPosDlg::OnDestroy() {
  if (m_Places != nullptr) {
    // The position is read here, while the window still exists.
    const castflow::ui::Rect place = GetWindowRect();
    m_Places->cursor = QPoint(place.x, place.y);
    m_Places->cursorOpen = false;
  }
  PostMessage(m_PlotWindow, WM_CURSOR_CLOSED);
}
