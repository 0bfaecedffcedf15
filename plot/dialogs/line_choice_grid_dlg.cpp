/*
 * Shows one grid of line settings as drop-down names and writes the chosen names back as indices
 * on OK. The dialog fills the cells from the stored array through ShowValue and reads them back
 * through CellValue, so the cell text is the only working copy. A double click on a heading opens
 * a second dialog for a whole column or row; that one stores at once, and the cells are then
 * refreshed from the array.
 */
#include "plot/dialogs/line_choice_grid_dlg.h"

#include <string>

#include "platform/ui/edit_readers.h"
#include "platform/ui/help.h"

namespace {

constexpr int kVisibleColumns = 2;
constexpr int kScrollBarHeight = 9;
constexpr int kDropListBorder = 0x2000;

CGridAssist Layout(const SLineChoice& choice, const CChartViewPsu& setup) {
  const CBuildDlg measure;
  const int width = measure.FindMaxExtent(choice.names, choice.count) + 20;
  CGridAssist assist = OverlayGridAssist(width);
  // Two columns in view; the four axes scroll sideways, the single TS column needs no bar.
  assist.SetShowCols(kVisibleColumns, setup.IsTSPlot() ? 0 : kScrollBarHeight);
  return assist;
}

// A newline follows every name, the last included, as the grid's drop list separates its items by
// it.
std::string Choices(const SLineChoice& choice) {
  std::string label;
  for (int i = 0; i < choice.count; ++i) label += std::string(choice.names[i]) + "\n";
  return label;
}

}  // namespace

// A value outside the names leaves the cell blank; OnOK then finds no name in it and keeps the
// stored value.
void CLineChoiceGrid::ShowValue(int col, long row, int value) {
  CUGCell cell;
  GetCell(col, row, &cell);
  cell.SetCellType(UGCT_DROPLIST);
  cell.SetLabelText(Choices(choice_));
  cell.SetBorder(kDropListBorder);
  cell.SetText(value >= 0 && value < choice_.count ? choice_.names[value] : "");
  SetCell(col, row, &cell);
}

int CLineChoiceGrid::CellValue(int col, long row) const {
  return FindItem(QuickGetText(col, row).c_str(), choice_.names, choice_.count);
}

void CLineChoiceGrid::OnTH_DClicked(int col, long) {
  if (col < 0 || col >= ShownColumns()) return;
  CLineHeadingDlg heading(choice_, setup_, -1, col, Owner());
  if (heading.DoModal() != IDOK) return;
  // The heading dialog stored at once; the column shows what set 0 now holds.
  const int value = Stored()[0][static_cast<std::size_t>(ArrayColumn(col))];
  for (long row = 0; row < kOverlayGridRows; ++row) ShowValue(col, row, value);
  RedrawCol(col);
}

void CLineChoiceGrid::OnSH_DClicked(int, long row) {
  // A TS grid has a single column, so a whole row is no more than one cell there.
  if (ts_ || row < 0 || row >= kOverlayGridRows) return;
  CLineHeadingDlg heading(choice_, setup_, static_cast<int>(row), -1, Owner());
  if (heading.DoModal() != IDOK) return;
  const int value = Stored()[static_cast<std::size_t>(row)][0];
  for (int col = 0; col < ShownColumns(); ++col) ShowValue(col, row, value);
  RedrawRow(row);
}

// The layout base has to be constructed before CGridDlg, whose arguments already read layout_.
CLineChoiceGridDlg::CLineChoiceGridDlg(const SLineChoice& choice, int help_topic, CChartViewPsu& setup, HWND owner)
    : COverlayGridLayout(Layout(choice, setup)),
      CGridDlg(layout_, BuildOverlayGridTemplate(choice.title, layout_, IDC_LINE_CHOICE_HELP), owner),
      choice_(choice),
      help_topic_(help_topic),
      setup_(setup),
      grid_(choice, setup) {}

BOOL CLineChoiceGridDlg::OnInitDialog() {
  grid_.Build(*this);
  for (int col = 0; col < grid_.ShownColumns(); ++col) {
    for (long row = 0; row < kOverlayGridRows; ++row) {
      grid_.ShowValue(col, row, grid_.Stored()[static_cast<std::size_t>(row)][static_cast<std::size_t>(grid_.ArrayColumn(col))]);
    }
  }
  return TRUE;
}

void CLineChoiceGridDlg::OnClicked(int id) {
  if (id == IDC_OVERLAY_GRID_DEFAULTS) {
    // Shown only; stored by OK.
    const COverlaySetup defaults;
    // choice_.array is a pointer to member: it picks which grid of COverlaySetup this dialog works
    // on, here in a default setup and in OnOK in the stored one.
    const COverlaySetup::Grid& values = defaults.*choice_.array;
    for (int col = 0; col < grid_.ShownColumns(); ++col) {
      for (long row = 0; row < kOverlayGridRows; ++row) grid_.ShowValue(col, row, values[0][static_cast<std::size_t>(col)]);
    }
    grid_.RedrawAll();
  } else if (id == IDC_LINE_CHOICE_HELP) {
    castflow::ui::ShowHelpTopic(help_topic_);
  }
}

// Only shown columns are written: in a TS plot the other columns of the array keep their values.
void CLineChoiceGridDlg::OnOK() {
  COverlaySetup::Grid& stored = setup_.OverlaySetup.*choice_.array;
  for (int col = 0; col < grid_.ShownColumns(); ++col) {
    for (long row = 0; row < kOverlayGridRows; ++row) {
      // A cell without a known name keeps what was stored.
      const int value = grid_.CellValue(col, row);
      if (value >= 0) stored[static_cast<std::size_t>(row)][static_cast<std::size_t>(grid_.ArrayColumn(col))] = value;
    }
  }
  EndDialog(IDOK);
}
