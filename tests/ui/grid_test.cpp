// The grid control in a grid dialog: headings, cells of text, number, check box, drop
// list and colour, the notifications, sorting and the layout the grid assist gives.
#include "platform/ui/grid.h"

#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "tests/support_ui/modal_driver.h"

namespace {

// Turns each notification into a line of the form "what col,row" in a single list, so a test can
// check the order across different kinds of events. A row of -1 stands for the column headings and
// a column of -1 for the row headings.
class RecordingGrid : public CUGCtrl {
 public:
  std::vector<std::string> events;
  void OnDClicked(int col, long row) override { Add("dclick", col, row); }
  void OnTH_DClicked(int col, long row) override { Add("heading", col, row); }
  void OnSH_DClicked(int col, long row) override { Add("side", col, row); }
  void OnKeyDown(unsigned* key, BOOL) override {
    // Only the space bar is recorded and then cleared through the pointer; other keys are left as
    // they are. The key event brings no cell with it, so the current cell is noted.
    if (*key == VK_SPACE) {
      Add("space", GetCurrentCol(), GetCurrentRow());
      *key = 0;
    }
  }
  int OnCellTypeNotify(long, int col, long row, long msg, long param) override {
    // For a drop list, param is the index of the chosen entry counted from 0; any other message is
    // recorded as a check box with its new value.
    Add(msg == UGCT_DROPLISTSELECT ? "list " + std::to_string(param) : "check " + std::to_string(param), col, row);
    return TRUE;
  }
  int OnEditFinish(int col, long row, const std::string& text, BOOL) override {
    Add("edit " + text, col, row);
    // The event is recorded before the verdict, so refused text appears in the list too. FALSE
    // makes the grid restore the earlier text.
    return text != "bad";
  }

 private:
  void Add(const std::string& what, int col, long row) {
    events.push_back(what + " " + std::to_string(col) + "," + std::to_string(row));
  }
};

// A dialog laid out like the suite's advance values dialog.
class GridDialog : public CModelessGridDlg {
 public:
  GridDialog(CGridAssist& assist, const CBuildDlg& t) : CModelessGridDlg(assist, t) {}
  RecordingGrid grid;

 protected:
  BOOL OnInitDialog() override {
    // The id must be that of the placeholder in GridTemplate, since the grid takes over that
    // control's place.
    Assist().BuildGrid(grid, this, 302);
    return TRUE;
  }
};

// Pass the same assist here as to the dialog, because the placeholder's size comes from it.
// Controls are placed relative to others already set, so the order of the calls matters.
CBuildDlg GridTemplate(const CGridAssist& assist) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "");
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, 302, "", assist.GetX(), assist.GetY());
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 301, "&Clear All", 42, 14);
  t.PosRight(301, 302, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 42, 14);
  t.PosBelow(IDCANCEL, 302, 8);
  t.AlignX(IDCANCEL, 301);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 42, 14);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override { castflow::test::EnsureTestApplication(); }
};

TEST_F(GridTest, AssistSizesThePlaceholderFromRowsColumnsAndScrollBar) {
  // Width is row heading + columns + 2, here 160 + 40 + 2 = 202; height is heading + rows + 2,
  // here 11 + 15 * 11 + 2 = 178. The last argument is the scroll bar's width and adds to the width
  // only.
  CGridAssist fifteen(160, 11, {40}, 11, 1, 15, 0);
  EXPECT_EQ(fifteen.GetX(), 160 + 40 + 2);
  EXPECT_EQ(fifteen.GetY(), 11 + 15 * 11 + 2);
  CGridAssist scrolled(160, 11, {40}, 11, 1, 15, 11);
  EXPECT_EQ(scrolled.GetX(), fifteen.GetX() + 11);
  CGridAssist two_shown(40, 11, {60}, 11, 4, 10, 0);
  // Two of the four columns are shown, each using the single width given: 40 + 2 * 60 + 2 = 162.
  // The 9 is extra height: 11 + 110 + 9 + 2 = 132.
  two_shown.SetShowCols(2, 9);
  EXPECT_EQ(two_shown.GetX(), 40 + 2 * 60 + 2);
  EXPECT_EQ(two_shown.GetY(), 11 + 10 * 11 + 9 + 2);
}

TEST_F(GridTest, CellsHeadingsAndNotifications) {
  CGridAssist assist(160, 11, {60, 80}, 11, 2, 15, 11);
  GridDialog dialog(assist, GridTemplate(assist));
  ASSERT_TRUE(dialog.Create());
  RecordingGrid& grid = dialog.grid;
  ASSERT_TRUE(grid.IsCreated());
  EXPECT_EQ(dialog.GetDlgItem(302), grid.Widget()) << "the grid takes the placeholder's place and id";
  grid.SetNumberRows(16);
  EXPECT_EQ(grid.GetNumberCols(), 2);
  // Index -1 addresses the headings: (-1, -1) is the corner, (0, -1) the first column's heading
  // and (-1, 0) the first row's.
  grid.QuickSetText(-1, -1, "Variable Name [unit]");
  grid.QuickSetText(0, -1, "Filter Type");
  grid.QuickSetText(-1, 0, "Temperature [ITS-90, deg C]");
  auto* table = static_cast<QTableWidget*>(grid.Widget());
  EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), "Filter Type");
  EXPECT_EQ(table->verticalHeaderItem(0)->text().toStdString(), "Temperature [ITS-90, deg C]");
  EXPECT_EQ(grid.QuickGetText(-1, -1), "Variable Name [unit]");
  EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  // Numbers.
  grid.QuickSetNumber(1, 0, 0.5);
  CUGCell cell;
  ASSERT_TRUE(grid.GetCell(1, 0, &cell));
  EXPECT_EQ(cell.GetText(), "0.5");
  // Text and number convert both ways: 0.5 set as a number reads back as "0.5", and "2.25" set as
  // text reads back as 2.25.
  grid.QuickSetText(1, 1, "2.25");
  grid.GetCell(1, 1, &cell);
  EXPECT_DOUBLE_EQ(cell.GetNumber(), 2.25);
  EXPECT_FALSE(grid.GetCell(2, 0, &cell)) << "outside the grid";

  // A check box cell toggles on a click and tells its owner.
  CUGCell check;
  check.SetCellType(UGCT_CHECKBOX);
  check.SetNumber(0);
  grid.SetCell(1, 2, &check);
  grid.ClickCell(1, 2);
  grid.GetCell(1, 2, &cell);
  EXPECT_DOUBLE_EQ(cell.GetNumber(), 1);

  // A drop-down cell takes the chosen entry.
  CUGCell list;
  list.SetCellType(UGCT_DROPLIST);
  // Entries are separated by newlines and counted from 0, so choosing entry 2 below gives
  // "Gaussian".
  list.SetLabelText("None\nBoxcar\nGaussian\n");
  list.SetText("None");
  grid.SetCell(0, 3, &list);
  grid.ChooseFromList(0, 3, 2);
  EXPECT_EQ(grid.QuickGetText(0, 3), "Gaussian");

  // Colour cells keep their background.
  grid.QuickSetBackColor(0, 4, RGB(0, 128, 0));
  grid.GetCell(0, 4, &cell);
  EXPECT_EQ(cell.GetBackColor(), RGB(0, 128, 0));
  // The grid takes column then row, but QTableWidget::item takes row then column, so cell (0, 4)
  // is item(4, 0).
  EXPECT_EQ(table->item(4, 0)->background().color(), QColor(0, 128, 0));

  // The double click on a cell makes it current. Those on the headings do not move the current
  // cell, so the space bar is still reported at 1,5.
  grid.DoubleClickCell(1, 5);
  grid.DoubleClickCell(1, -1);
  grid.DoubleClickCell(-1, 6);
  grid.PressKey(VK_SPACE);
  // Setting cells from code raises no edit event; only the clicks, the list choice and the key
  // press are recorded.
  EXPECT_EQ(grid.events, (std::vector<std::string>{"check 1 1,2", "list 2 0,3", "dclick 1,5", "heading 1,-1",
                                                   "side -1,6", "space 1,5"}));
  dialog.DestroyWindow();
}

TEST_F(GridTest, EditedTextIsKeptOnlyWhenTheOwnerAccepts) {
  CGridAssist assist(60, 11, {60}, 11, 1, 3, 0);
  GridDialog dialog(assist, GridTemplate(assist));
  ASSERT_TRUE(dialog.Create());
  RecordingGrid& grid = dialog.grid;
  grid.SetNumberRows(2);
  grid.QuickSetText(0, 0, "1");
  auto* table = static_cast<QTableWidget*>(grid.Widget());
  table->item(0, 0)->setText("5");  // as the editor commits
  EXPECT_EQ(grid.QuickGetText(0, 0), "5");
  // RecordingGrid refuses exactly this text, so both the grid's value and the table item must
  // return to "5".
  table->item(0, 0)->setText("bad");
  EXPECT_EQ(grid.QuickGetText(0, 0), "5");
  EXPECT_EQ(table->item(0, 0)->text().toStdString(), "5") << "a refused text goes back";
  dialog.DestroyWindow();
}

TEST_F(GridTest, SortPutsEmptyTextsLastAndNumbersByValue) {
  CGridAssist assist(60, 11, {60, 60}, 11, 2, 5, 0);
  GridDialog dialog(assist, GridTemplate(assist));
  ASSERT_TRUE(dialog.Create());
  RecordingGrid& grid = dialog.grid;
  grid.SetNumberRows(4);
  const char* names[] = {"temp", "", "cond", "prDM"};
  const double values[] = {10, 2, 30, 4};
  for (int r = 0; r < 4; ++r) {
    // Row 1 gets no text at all instead of an empty one, to test how a missing cell sorts.
    if (*names[r]) grid.QuickSetText(0, r, names[r]);
    grid.QuickSetNumber(1, r, values[r]);
    // The heading keeps the row's original number, which shows after sorting where each row came
    // from.
    grid.QuickSetText(-1, r, std::to_string(r));
  }
  // The order becomes cond, prDM, temp and then the missing text, that is original rows 2, 3, 0,
  // 1.
  grid.SortBy(0);
  EXPECT_EQ(grid.QuickGetText(0, 0), "cond");
  EXPECT_EQ(grid.QuickGetText(0, 2), "temp");
  EXPECT_EQ(grid.QuickGetText(0, 3), "") << "a missing text sorts last";
  EXPECT_EQ(grid.QuickGetText(-1, 0), "2") << "rows move whole, headings included";
  // By value the order is 30, 10, 4, 2. Compared as text, "4" would come first, so a 30 at the top
  // shows a numeric sort.
  grid.SortBy(1, UG_SORT_DESCENDING);
  EXPECT_EQ(grid.QuickGetText(1, 0), "30");
  EXPECT_EQ(grid.QuickGetText(1, 3), "2");
  dialog.DestroyWindow();
}

}  // namespace
