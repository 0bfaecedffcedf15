// The Overlay Setup dialog, the line colour, type and symbol grids and their heading
// dialogs, on the setup record they store into.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "plot/dialogs/color_wheel_dlg.h"
#include "plot/dialogs/line_colors_dlg.h"
#include "plot/dialogs/line_heading_dlg.h"
#include "plot/dialogs/line_symbols_dlg.h"
#include "plot/dialogs/line_types_dlg.h"
#include "plot/dialogs/overlay_setup_dlg.h"
#include "tests/chartview_dialogs/dialog_driver.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

std::string Title(QWidget* window) { return window->windowTitle().toStdString(); }

TEST(OverlaySetupDlgTest, GridButtonsFollowMonochromeAndSymbolsOnly) {
  EnsureTestApplication();
  struct Case {
    int monochrome, symbolsOnly;
    BOOL colors, symbols;
  };
  // Either flag is enough to switch the colours button off and the symbols button on; both
  // together change nothing further.
  const Case cases[] = {{0, 0, TRUE, FALSE}, {1, 0, FALSE, TRUE}, {0, 1, FALSE, TRUE}, {1, 1, FALSE, TRUE}};
  for (const Case& c : cases) {
    CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
    setup.MonchromePlot = c.monochrome;
    setup.PlotSymbolsOnly = c.symbolsOnly;
    COverlaySetupDlg dialog(setup);
    // -1 is neither TRUE nor FALSE, so the checks below fail if the dialog never ran the lambda.
    BOOL colors = -1, symbols = -1, types = -1;
    RunDialog(dialog, [&] {
      colors = dialog.IsWindowEnabled(IDC_OVERLAY_COLORS);
      symbols = dialog.IsWindowEnabled(IDC_OVERLAY_SYMBOLS);
      types = dialog.IsWindowEnabled(IDC_OVERLAY_TYPES);
      dialog.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(colors, c.colors) << c.monochrome << c.symbolsOnly;
    EXPECT_EQ(symbols, c.symbols) << c.monochrome << c.symbolsOnly;
    EXPECT_EQ(types, TRUE);
  }
}

TEST(OverlaySetupDlgTest, OffsetsAreStoredInOrderAndARefusalKeepsTheEarlierOnes) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_X_OVERLAY);
  // The 7 in the last place shows later whether storing went on past the refused third entry.
  setup.OverlaySetup.Offset = {0.5, 0, 0, 7};
  COverlaySetupDlg dialog(setup);
  MessageBoxScript boxes;
  boxes.ExpectContaining("Invalid Entry", "number");
  std::string label;
  const int result = RunDialog(dialog, [&] {
    label = dialog.GetDlgItemText(IDC_OVERLAY_LABEL_FIRST + 2);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_OVERLAY_OFFSET_FIRST), "0.5");
    dialog.SetDlgItemText(IDC_OVERLAY_OFFSET_FIRST, "1.5");
    dialog.SetDlgItemText(IDC_OVERLAY_OFFSET_FIRST + 1, "-2");
    dialog.SetDlgItemText(IDC_OVERLAY_OFFSET_FIRST + 2, "abc");
    dialog.SetDlgItemText(IDC_OVERLAY_OFFSET_FIRST + 3, "3");
    dialog.ClickButton(IDOK);
    // The offsets are written one by one into the record, so 1.5 and -2 are already there when
    // "abc" is refused. The "3" in the fourth edit has not been read, and the old 7 remains.
    EXPECT_EQ(setup.OverlaySetup.Offset, (std::array<double, 4>{1.5, -2, 0, 7})) << "stored up to the refusal";
    // Exponent notation is accepted. The second OK goes through all four edits again and now
    // stores 1000 and 3.
    dialog.SetDlgItemText(IDC_OVERLAY_OFFSET_FIRST + 2, "1e3");
    dialog.ClickButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(label, "Y Axis 3 offset");
  EXPECT_EQ(setup.OverlaySetup.Offset, (std::array<double, 4>{1.5, -2, 1000, 3}));
}

TEST(OverlaySetupDlgTest, TsPlotsHaveNoOffsetRows) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_TS_OVERLAY);
  // Values other than zero, so that an OK which stored something for the absent rows would show.
  setup.OverlaySetup.Offset = {1, 2, 3, 4};
  COverlaySetupDlg dialog(setup);
  const int result = RunDialog(dialog, [&] {
    EXPECT_FALSE(dialog.HasControl(IDC_OVERLAY_LABEL_FIRST));
    EXPECT_FALSE(dialog.HasControl(IDC_OVERLAY_OFFSET_FIRST));
    EXPECT_EQ(dialog.GetWindowText(), "Overlay Setup");
    dialog.ClickButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(setup.OverlaySetup.Offset, (std::array<double, 4>{1, 2, 3, 4}));
}

TEST(OverlaySetupDlgTest, ButtonsOpenTheGridsOnTheSameRecord) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  COverlaySetupDlg dialog(setup);
  std::vector<std::string> titles;
  RunDialog(dialog, [&] {
    // The symbols button is left out because the default setup enables the colours button, and the
    // two were seen above to exclude each other.
    for (int id : {IDC_OVERLAY_COLORS, IDC_OVERLAY_TYPES}) {
      // Must be set up before the click: the button opens the grid as a nested modal dialog, and
      // ClickButton does not return until that has closed.
      WhenModal([&](QWidget* grid) {
        titles.push_back(Title(grid));
        ClickById(grid, IDOK);
      });
      dialog.ClickButton(id);
    }
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"Line Colors", "Line Types"}));
}

// ---- Line Colors ------------------------------------------------------------------

TEST(LineColorsDlgTest, GridShowsTheColoursAndOkStoresEveryCell) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  // The array is indexed by set and then column, while the grid's calls take column and then row.
  // This cell is therefore CellColor(2, 3) below.
  setup.OverlaySetup.ColorArray[3][2] = 0x123456;
  CLineColorsDlg dialog(setup);
  FileDialogScript colors;
  // The answers are used in order, the first for the double click and the second for the space
  // bar.
  colors.ChooseColor(0x00AA00).ChooseColor(0x0000BB);
  std::vector<std::string> headings;
  const int result = RunDialog(dialog, [&] {
    CLineColorsGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.GetNumberCols(), 4);
    EXPECT_EQ(grid.GetNumberRows(), 10);
    // Index -1 addresses the headings: row -1 holds the set numbers' counterpart for columns and
    // column -1 the one for rows.
    headings = {grid.QuickGetText(-1, -1), grid.QuickGetText(-1, 0), grid.QuickGetText(-1, 9),
                grid.QuickGetText(0, -1), grid.QuickGetText(3, -1)};
    EXPECT_EQ(grid.CellColor(2, 3), 0x123456u);
    EXPECT_EQ(grid.CellColor(3, 0), static_cast<COLORREF>(COverlaySetup().ColorArray[0][3]));
    grid.DoubleClickCell(0, 5);  // the colour dialog
    EXPECT_EQ(grid.CellColor(0, 5), 0x00AA00u);
    // The space bar acts on the current cell, so the cell has to be made current first.
    grid.GotoCell(1, 7);
    grid.PressKey(VK_SPACE);
    EXPECT_EQ(grid.CellColor(1, 7), 0x0000BBu);
    EXPECT_EQ(setup.OverlaySetup.ColorArray[5][0], COverlaySetup().ColorArray[5][0]) << "stored only by OK";
    // Tab leaves the grid for "&Defaults", Shift+Tab for Cancel.
    ASSERT_TRUE(ActivateDialog(dialog));
    for (auto [key, target] : {std::pair{Qt::Key_Tab, IDC_OVERLAY_GRID_DEFAULTS}, std::pair{Qt::Key_Backtab, IDCANCEL}}) {
      // The focus is put back into the grid on each pass, because the Tab of the first pass has
      // moved it to the defaults button.
      ASSERT_TRUE(FocusControl(dialog, IDC_OVERLAY_GRID));
      QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QApplication::sendEvent(grid.Widget(), &press);
      EXPECT_EQ(dialog.GetFocusId(), target);
    }
    dialog.ClickButton(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_TRUE(colors.AllAnswered());
  EXPECT_EQ(headings, (std::vector<std::string>{"Set", "1", "10", "X Axis 1", "X Axis 4"}));
  // Cell (0, 5) of the grid has become set 5, column 0 of the record. The colour stored for (1, 7)
  // follows the same swap.
  EXPECT_EQ(setup.OverlaySetup.ColorArray[5][0], 0x00AA00);
  EXPECT_EQ(setup.OverlaySetup.ColorArray[7][1], 0x0000BB);
  EXPECT_EQ(setup.OverlaySetup.ColorArray[3][2], 0x123456);
}

TEST(LineColorsDlgTest, WheelOnAColumnStaysAfterCancelAndDefaultsStoreNothingBeforeOk) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  CColorWheelSetup& wheel = setup.OverlaySetup.ColorWheelSetupColumnArray[1];
  // Equal angles give a sweep of zero, so all ten sets get key 0. With level 14 its red is 16 * 14
  // + 15 = 239, or 0xEF in the low byte.
  wheel.StartRadian = 0.0;
  wheel.EndRadian = 0.0;
  wheel.Brightness = 14;
  CLineColorsDlg dialog(setup);
  std::string wheelTitle;
  RunDialog(dialog, [&] {
    CLineColorsGrid& grid = dialog.Grid();
    WhenModal([&](QWidget* wheelWindow) {
      wheelTitle = Title(wheelWindow);
      ClickById(wheelWindow, IDOK);
    });
    // Row -1 is the column heading, and a double click there opens the wheel for that whole
    // column. The answer has to be waiting already, since the call returns only after the wheel
    // has closed.
    grid.DoubleClickCell(1, -1);
    EXPECT_EQ(grid.CellColor(1, 9), 0x0000EFu) << "the column reloaded with the wheel's colours";
    // Defaults change only what the grid shows. The cancel that follows must leave the wheel's
    // colours in the record.
    dialog.ClickButton(IDC_OVERLAY_GRID_DEFAULTS);
    // A new setup's colours, set by set.
    EXPECT_EQ(grid.CellColor(1, 9), static_cast<COLORREF>(COverlaySetup().ColorArray[9][1]));
    EXPECT_EQ(grid.CellColor(2, 0), static_cast<COLORREF>(COverlaySetup().ColorArray[0][2]));
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(wheelTitle, "Color Wheel, X Axis 2");
  // The wheel's own OK wrote straight into the record, so these colours outlive both the defaults
  // and the cancel of the grid.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(setup.OverlaySetup.ColorArray[row][1], 0x0000EF) << row;
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupColumnArray[1].Brightness, 14);

  // Defaults then OK stores them.
  CLineColorsDlg again(setup);
  // A second dialog on the same record, which still holds the wheel's colours, shows the other way
  // out: here OK has to overwrite them.
  RunDialog(again, [&] {
    again.ClickButton(IDC_OVERLAY_GRID_DEFAULTS);
    again.ClickButton(IDOK);
  });
  EXPECT_EQ(setup.OverlaySetup.ColorArray, COverlaySetup().ColorArray);
}

TEST(LineColorsDlgTest, RowWheelReloadsItsRowAndTsHasOneColumnStoredInColumnFour) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_X_OVERLAY);
  // No sweep and level 0, so each axis of the set gets key 0 with red at 15, which is 0x0F.
  setup.OverlaySetup.ColorWheelSetupRowArray[2] = {0.0, 0.0, 0, 0};
  CLineColorsDlg dialog(setup);
  std::string wheelTitle;
  RunDialog(dialog, [&] {
    WhenModal([&](QWidget* wheelWindow) {
      wheelTitle = Title(wheelWindow);
      ClickById(wheelWindow, IDOK);
    });
    // Column -1 is the row heading; the wheel it opens colours this set across the axes.
    dialog.Grid().DoubleClickCell(-1, 2);
    EXPECT_EQ(dialog.Grid().CellColor(3, 2), 0x00000Fu);
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(wheelTitle, "Color Wheel, Set 3");
  EXPECT_EQ(setup.OverlaySetup.ColorArray[2][3], 0x00000F);
  EXPECT_EQ(setup.OverlaySetup.ColorArray[2][4], COverlaySetup().ColorArray[2][4]) << "a row wheel colours the four axes";

  CChartViewPsu ts = SetupOfType(PLOT_TS);
  // The TS colour is kept at index 4 of each set, although the grid shows it as column 0.
  ts.OverlaySetup.ColorArray[6][4] = 0x445566;
  CLineColorsDlg tsDialog(ts);
  RunDialog(tsDialog, [&] {
    CLineColorsGrid& grid = tsDialog.Grid();
    EXPECT_EQ(grid.GetNumberCols(), 1);
    EXPECT_EQ(grid.QuickGetText(0, -1), "TS");
    EXPECT_EQ(grid.CellColor(0, 6), 0x445566u);
    // No answer is waiting for a dialog here, so the test also depends on none being opened.
    grid.DoubleClickCell(-1, 4);  // row headings do nothing in TS plots
    tsDialog.ClickButton(IDC_OVERLAY_GRID_DEFAULTS);
    // A new setup's TS colour of set 7.
    EXPECT_EQ(grid.CellColor(0, 6), static_cast<COLORREF>(COverlaySetup().ColorArray[6][4]));
    // Guards against defaults that fill the whole column with one set's colour.
    EXPECT_NE(grid.CellColor(0, 6), grid.CellColor(0, 5)) << "each set its own";
    tsDialog.ClickButton(IDOK);
  });
  EXPECT_EQ(ts.OverlaySetup.ColorArray[6][4], COverlaySetup().ColorArray[6][4]);
  EXPECT_EQ(ts.OverlaySetup.ColorArray[6][0], COverlaySetup().ColorArray[6][0]) << "the TS grid stores column 4 only";
}

// ---- Line Types and Line Symbols ---------------------------------------------------

TEST(LineSymbolsDlgTest, RowHeadingDialogSetsTheFourSymbolsOfTheSetAtOnce) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  CLineSymbolsDlg dialog(setup);
  std::string caption;
  int startsAt = -1;
  RunDialog(dialog, [&] {
    CLineChoiceGrid& grid = dialog.Grid();
    // A choice is stored as its index in the list. Set 2 holds 3 by default, which is the entry
    // after Plus, Cross and Circle.
    EXPECT_EQ(grid.QuickGetText(1, 0), "Solid Upward Triangle");
    CUGCell cell;
    grid.GetCell(1, 0, &cell);
    EXPECT_EQ(cell.GetCellType(), UGCT_DROPLIST);
    EXPECT_EQ(cell.GetBorder(), 0x2000);
    // The droplist keeps its entries in the label text, separated by line breaks. The first 23
    // characters reach into the fourth entry and are enough to check the order.
    EXPECT_EQ(cell.GetLabelText().substr(0, 23), "Plus\nCross\nCircle\nSolid");
    WhenModal([&](QWidget* heading) {
      caption = Title(heading);
      auto* list = ControlById(heading, IDC_LINE_HEADING_LIST);
      startsAt = list != nullptr ? static_cast<QComboBox*>(list)->currentIndex() : -1;
      ChooseById(heading, IDC_LINE_HEADING_LIST, 7);
      ClickById(heading, IDOK);
    });
    // The heading dialog is answered with entry 7, "Solid Diamond", and the grid has to show it in
    // all four columns as soon as the call returns.
    grid.DoubleClickCell(-1, 2);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(grid.QuickGetText(col, 2), "Solid Diamond") << col;
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(caption, "Line Symbols, Set 3");
  EXPECT_EQ(startsAt, 3) << "the row's column 0";
  // The grid was cancelled, yet the symbols are in the record: the heading dialog's OK stores them
  // itself, unlike a choice made in a single cell.
  for (int col = 0; col < 4; ++col) EXPECT_EQ(setup.OverlaySetup.SymbolArray[2][col], 7) << "stored at once";
  // The TS symbol at index 4 is not part of the row and keeps its default.
  EXPECT_EQ(setup.OverlaySetup.SymbolArray[2][4], 3);
  EXPECT_EQ(setup.OverlaySetup.SymbolArray[1][0], 3);
}

TEST(LineTypesDlgTest, ListChoicesAndDefaultsAreStoredByOkOnly) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  setup.OverlaySetup.LineArray[4][3] = 6;
  for (const char* close : {"Cancel", "OK"}) {
    // Each pass edits a fresh copy, so that what one way of closing stores cannot reach the other.
    CChartViewPsu edited = setup;
    CLineTypesDlg dialog(edited);
    RunDialog(dialog, [&] {
      CLineChoiceGrid& grid = dialog.Grid();
      EXPECT_EQ(grid.QuickGetText(3, 4), "Thick Solid");
      // Chosen before the defaults, so it must be lost again. The choice of entry 11 further down
      // comes after them and must survive in the pass that ends with OK.
      grid.ChooseFromList(0, 9, 2);
      EXPECT_EQ(grid.QuickGetText(0, 9), "Dot");
      dialog.ClickButton(IDC_OVERLAY_GRID_DEFAULTS);
      EXPECT_EQ(grid.QuickGetText(3, 4), "Thin Solid");
      grid.ChooseFromList(2, 1, 11);
      dialog.ClickButton(std::string(close) == "OK" ? IDOK : IDCANCEL);
    });
    if (std::string(close) == "OK") {
      EXPECT_EQ(edited.OverlaySetup.LineArray[4][3], 0);
      EXPECT_EQ(edited.OverlaySetup.LineArray[9][0], 0) << "defaults came after the choice";
      // Column 2, row 1 of the grid is set 1, column 2 of the record, again with the indices
      // swapped.
      EXPECT_EQ(edited.OverlaySetup.LineArray[1][2], 11);
    } else {
      EXPECT_TRUE(edited == setup) << "Defaults then Cancel stores nothing";
    }
  }
}

TEST(LineTypesDlgTest, TsColumnHeadingSetsColumnFourInEverySet) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_TS_OVERLAY);
  // Only the first set differs from the default, so the list starting at 4 shows that the heading
  // dialog takes its first choice from row 0.
  setup.OverlaySetup.LineArray[0][4] = 4;
  CLineTypesDlg dialog(setup);
  std::string caption;
  int startsAt = -1;
  RunDialog(dialog, [&] {
    CLineChoiceGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.GetNumberCols(), 1);
    EXPECT_EQ(grid.QuickGetText(0, 0), "Dash Dot Dot");
    WhenModal([&](QWidget* heading) {
      caption = Title(heading);
      startsAt = static_cast<QComboBox*>(ControlById(heading, IDC_LINE_HEADING_LIST))->currentIndex();
      ChooseById(heading, IDC_LINE_HEADING_LIST, 9);
      ClickById(heading, IDOK);
    });
    // One choice from the column heading fills all ten sets, and like the row heading it stores
    // them before the grid is closed.
    grid.DoubleClickCell(0, -1);
    EXPECT_EQ(grid.QuickGetText(0, 8), "Extra Thick Solid");
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(caption, "Line Types, TS");
  EXPECT_EQ(startsAt, 4);
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(setup.OverlaySetup.LineArray[row][4], 9) << row;
    // Column 0 belongs to the other plot types and must not follow the TS column, even though the
    // grid shows TS in its own column 0.
    EXPECT_EQ(setup.OverlaySetup.LineArray[row][0], 0) << row;
  }
}

TEST(LineHeadingDlgTest, ColumnCaptionAndPlacementOfOkAndCancel) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_X_OVERLAY);
  // The same dialog serves both line types and symbols. The choice record supplies the first part
  // of the caption and the number of list entries, so both records go through the same checks.
  for (const SLineChoice* choice : {&kLineTypeChoice, &kLineSymbolChoice}) {
    CLineHeadingDlg dialog(*choice, setup, -1, 1);
    RunDialog(dialog, [&] {
      const castflow::ui::Rect ok = dialog.GetControlRect(IDOK), cancel = dialog.GetControlRect(IDCANCEL);
      // OK stands to the left of Cancel on the same line.
      EXPECT_LT(ok.x, cancel.x);
      EXPECT_EQ(ok.y, cancel.y);
      EXPECT_EQ(dialog.GetWindowText(), std::string(choice->title) + ", Y Axis 2");
      EXPECT_EQ(dialog.ComboGetCount(IDC_LINE_HEADING_LIST), choice->count);
      dialog.ClickButton(IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace castflow::test
