// The plot window: menu bar per state, file switching, cursor readout, Set Zoomed Ranges
// legend picks and where the window and its cursor window open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>

#include "platform/quantity/calc.h"
#include "plot/setup/plot_names.h"
#include "plot/window/cursor_pos_dlg.h"
#include "plot/window/legend_dlg.h"
#include "tests/chartview_window/plot_view_fixture.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using plot::CPlotView;

// Opens the window in three states and checks which commands exist. File switching and the "all"
// commands need several separately shown files, so the overlay of three files lacks them just as a
// single file does; only the overlay has a legend.
TEST_F(PlotViewTest, MenuBarFollowsTheState) {
  struct Case {
    const char* name;
    int files;
    int plotType;
    bool multiFile, overlay;
  };
  for (const Case& c : {Case{"one file", 1, PLOT_SINGLE_Y, false, false},
                        Case{"three files", 3, PLOT_SINGLE_Y, true, false},
                        Case{"overlay", 3, PLOT_SINGLE_Y_OVERLAY, false, true}}) {
    SCOPED_TRACE(c.name);
    Casts(c.files);
    setup_.PlotType.value = c.plotType;
    CPlotView& view = Open();
    ui::MenuBar& menu = view.Menu();
    ASSERT_EQ(menu.MenuCount(), 3);
    EXPECT_EQ(menu.MenuTitle(0), "&Output");
    for (int id : {ID_PLOT_PRINT, ID_PLOT_FILE_METAFILE, ID_PLOT_FILE_JPEG, ID_PLOT_FILE_BITMAP, ID_PLOT_CLIP_METAFILE,
                   ID_PLOT_CLIP_JPEG, ID_PLOT_CLIP_BITMAP, ID_PLOT_EXIT, ID_PLOT_PRINT_OPTIONS, ID_PLOT_FILE_OPTIONS,
                   ID_PLOT_CLIP_OPTIONS, ID_PLOT_CURSOR}) {
      EXPECT_TRUE(menu.HasItem(id)) << id;
    }
    // File items have consecutive ids, one per file: with three casts the last is
    // ID_PLOT_FILE_FIRST + 2.
    for (int id : std::initializer_list<int>{ID_PLOT_PRINT_ALL, ID_PLOT_FILE_ALL_METAFILE, ID_PLOT_FILE_ALL_JPEG, ID_PLOT_FILE_ALL_BITMAP,
                   ID_PLOT_NEXT, ID_PLOT_PRIOR, ID_PLOT_FILE_FIRST, ID_PLOT_FILE_FIRST + 2}) {
      EXPECT_EQ(menu.HasItem(id), c.multiFile) << id;
    }
    EXPECT_EQ(menu.HasItem(ID_PLOT_LEGEND), c.overlay);
    // File and Clipboard (and File All) are sub-menus of Output.
    std::vector<std::string> submenus;
    for (QAction* action : menu.MenuWidget(0)->actions()) {
      if (action->menu() != nullptr) {
        // Records each sub-menu as its title and number of entries, so one comparison checks
        // titles, order and counts.
        submenus.push_back(action->text().toStdString() + ":" + std::to_string(action->menu()->actions().size()));
      }
    }
    std::vector<std::string> expected{"&File:3", "&Clipboard:3"};
    if (c.multiFile) expected.push_back("F&ile All:3");
    EXPECT_EQ(submenus, expected);
    // A freshly opened chart is not zoomed, so there is nothing to undo or to take over into the
    // axis setup.
    EXPECT_FALSE(menu.IsItemEnabled(ID_PLOT_UNDO_ZOOM));
    EXPECT_FALSE(menu.IsItemEnabled(ID_PLOT_SET_ZOOMED_RANGES));
    if (c.multiFile) {
      EXPECT_TRUE(menu.IsItemChecked(ID_PLOT_FILE_FIRST));
    }
    ASSERT_NE(view.ShownChart(), nullptr);
    // Closing the window must reach the destroyed callback. The flag is cleared for the next
    // round, while the view object itself stays until Open replaces it.
    view.DestroyWindow();
    EXPECT_TRUE(destroyed_);
    destroyed_ = false;
  }
}

// ShownFile counts from 0 and the window title from 1, so index 2 of three files reads "3/3".
TEST_F(PlotViewTest, KeysAndFileItemsSwitchTheShownFile) {
  Casts(3);
  CPlotView& view = Open();
  EXPECT_EQ(view.Widget()->windowTitle().toStdString(), "Chart View View, 1/3");
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    view.OnKey(Qt::Key_Right);
    shown.push_back(view.ShownFile());
  }
  // Three steps to the right from file 0 give 1, 2 and then 0 again: the Right key wraps round
  // after the last file.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
  view.OnKey(Qt::Key_End);
  EXPECT_EQ(view.ShownFile(), 2);
  EXPECT_TRUE(view.Menu().IsItemChecked(ID_PLOT_FILE_FIRST + 2));
  EXPECT_FALSE(view.Menu().IsItemChecked(ID_PLOT_FILE_FIRST));
  EXPECT_EQ(view.Widget()->windowTitle().toStdString(), "Chart View View, 3/3");
  view.OnKey(Qt::Key_Left);
  EXPECT_EQ(view.ShownFile(), 1);
  view.Menu().Trigger(ID_PLOT_FILE_FIRST);
  EXPECT_EQ(view.ShownFile(), 0);
  // Only the shown file has a chart.
  EXPECT_NE(view.State().charts[0].data(), nullptr);
  EXPECT_EQ(view.State().charts[1].data(), nullptr);
  EXPECT_EQ(view.State().charts[2].data(), nullptr);
}

TEST_F(PlotViewTest, OneFileIgnoresTheArrowKeys) {
  Casts(1);
  CPlotView& view = Open();
  view.OnKey(Qt::Key_Right);
  view.OnKey(Qt::Key_End);
  EXPECT_EQ(view.ShownFile(), 0);
}

// Follows the cursor readout through its two states. Inside the plot each move is shown. The first
// move outside shows the value clamped to the axis limit, and after that moves are ignored until
// the mouse has been inside again.
TEST_F(PlotViewTest, CursorReadoutInsideClampedAndReversed) {
  Casts(1);
  // Fixed limits make the clamped values known in advance: 0 and 20 for temperature, whatever the
  // cast contains.
  setup_.Axis[0].AutoRange = 0;
  setup_.Axis[0].FixedMinimum = 0;
  setup_.Axis[0].FixedMaximum = 200;
  setup_.Axis[1].AutoRange = 0;
  setup_.Axis[1].FixedMinimum = 0;
  setup_.Axis[1].FixedMaximum = 20;
  CPlotView& view = Open();
  view.Menu().Trigger(ID_PLOT_CURSOR);
  ASSERT_NE(view.CursorWindow(), nullptr);
  EXPECT_EQ(view.Menu().GetItemText(ID_PLOT_CURSOR), "Hide &Cursor Position");
  EXPECT_EQ(view.CursorWindow()->ShownAxes(), 2);
  EXPECT_EQ(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_LABEL), "Pressure, Digiquartz [db], ");
  chart::ChartWidget* chart = view.ShownChart();
  const QRect plot = chart->Geometry().plot;
  // Single-Y: pressure (axis 0) down the side, temperature (axis 1) across.
  const QPoint middle = plot.center();
  view.OnMouseMoved(middle);
  const double pressure = std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE));
  const double temperature = std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1));
  // Pressure runs downwards: the chart holds it negated, the readout does not.
  EXPECT_NEAR(pressure, -chart->PixelToData(0, middle), 0.01);
  EXPECT_NEAR(temperature, chart->PixelToData(1, middle), 0.01);
  // Left of the plot: temperature clamped to its minimum, shown once.
  view.OnMouseMoved(QPoint(plot.left() - 5, middle.y()));
  EXPECT_EQ(std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1)), 0.0);
  // Further readouts wait until one was inside again.
  view.OnMouseMoved(QPoint(plot.right() + 5, middle.y()));
  // Still 0.0: this move past the right edge would have given 20 had it been read.
  EXPECT_EQ(std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1)), 0.0);
  // The first move back inside only ends the wait. Its own position is not shown, so the readout
  // stays at 0.0.
  view.OnMouseMoved(middle);
  EXPECT_EQ(std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1)), 0.0);
  // Now a move outside is read again, and the right edge gives the maximum.
  view.OnMouseMoved(QPoint(plot.right() + 5, middle.y()));
  EXPECT_EQ(std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1)), 20.0);
  view.Menu().Trigger(ID_PLOT_CURSOR);
  // The window goes away through the event loop, so the test waits for the pointer to become null
  // before it looks at the menu text.
  ProcessEventsUntil([&] { return view.CursorWindow() == nullptr; }, 2000);
  EXPECT_EQ(view.Menu().GetItemText(ID_PLOT_CURSOR), "Show &Cursor Position...");
}

// With the two extra axes included the cursor window has four lines. Line i belongs to column i,
// because Open assigns columns 0 to 3 to the first four axes.
TEST_F(PlotViewTest, CursorLinesOfFourAxesInTheirVariablesFormats) {
  Casts(1);
  setup_.PlotType.value = PLOT_SINGLE_X;
  setup_.Axis[2].IncludeAxis = 1;
  setup_.Axis[3].IncludeAxis = 1;
  CPlotView& view = Open();
  view.Menu().Trigger(ID_PLOT_CURSOR);
  ASSERT_EQ(view.CursorWindow()->ShownAxes(), 4);
  view.OnMouseMoved(view.ShownChart()->Geometry().plot.center());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_LABEL + i), files_[0]->GetDisplayName(i) + ", ");
    // As many decimals as the variable's format gives.
    const std::string format = files_[0]->GetColumn(i)->GetNumberFormat();
    const std::size_t dot = format.find('.');
    ASSERT_NE(dot, std::string::npos);
    // stoi stops at the first character that is not a digit, so a format ending in ".3f" gives 3.
    const int decimals = std::stoi(format.substr(dot + 1));
    const std::string value = view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + i);
    ASSERT_NE(value.find('.'), std::string::npos) << value;
    // Counts the characters after the point: "10.000" has 6 characters with the point at index 2,
    // and 6 - 2 - 1 = 3.
    EXPECT_EQ(static_cast<int>(value.size() - value.find('.') - 1), decimals) << value;
  }
}

// With the scale reversed the left edge carries the maximum, so leaving the plot on that side must
// clamp to 20 rather than 0.
TEST_F(PlotViewTest, ReversedAxisClampsTheOtherWay) {
  Casts(1);
  setup_.Axis[1].AutoRange = 0;
  setup_.Axis[1].FixedMinimum = 0;
  setup_.Axis[1].FixedMaximum = 20;
  setup_.Axis[1].ReverseScale = 1;
  CPlotView& view = Open();
  view.Menu().Trigger(ID_PLOT_CURSOR);
  const QRect plot = view.ShownChart()->Geometry().plot;
  view.OnMouseMoved(QPoint(plot.left() - 5, plot.center().y()));
  EXPECT_EQ(std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1)), 20.0);
  view.OnMouseMoved(plot.center());  // ignored after a clamped readout
  // A quarter of the way across the reversed 0 to 20 axis lies near 20 - 5 = 15. Without the
  // reversal it would be near 5, which the lower bound of 10 rules out.
  view.OnMouseMoved(QPoint(plot.left() + plot.width() / 4, plot.center().y()));
  const double value = std::stod(view.CursorWindow()->GetDlgItemText(IDC_CURSOR_FIRST_VALUE + 1));
  EXPECT_GT(value, 10.0);
  EXPECT_LT(value, 20.0);
}

// Sets a zoom directly on the chart, then takes its ranges over into the axis setup through the
// menu command and a Yes.
TEST_F(PlotViewTest, SetZoomedRangesUpdatesTheAxisPages) {
  Casts(1);
  CPlotView& view = Open();
  chart::ChartWidget* chart = view.ShownChart();
  chart::ChartZoom zoom = chart->Zoom();
  zoom.active = true;
  zoom.ranges[0] = {-50.0, -10.0};  // pressure runs downwards: the chart holds it negated
  zoom.ranges[1] = {5.0, 12.5};
  chart->SetZoom(zoom);
  // Called by hand, as the test sets the zoom itself instead of dragging with the mouse; from here
  // on the view knows the new ranges.
  view.OnZoomed();
  EXPECT_TRUE(view.Menu().IsItemEnabled(ID_PLOT_SET_ZOOMED_RANGES));
  // Negating -50 to -10 also swaps the ends: the visible minimum is 10, from the chart's upper
  // end, and the maximum 50.
  EXPECT_DOUBLE_EQ(view.VisibleMinimum()[0], 10.0);
  EXPECT_DOUBLE_EQ(view.VisibleMaximum()[1], 12.5);
  MessageBoxScript boxes;
  // The question lists each axis with the decimals of its variable, three for pressure and four
  // for temperature, and gives pressure as 10 to 50, without the chart's negative sign.
  boxes.Expect("Zoomed Ranges",
               "Do you want to set these ranges on your axis tabs?\n\nPressure, Digiquartz [db], 10.000 to 50.000.\n"
               "Temperature [ITS-90, deg C], 5.0000 to 12.5000.\n",
               IDYES);
  view.Menu().Trigger(ID_PLOT_SET_ZOOMED_RANGES);
  // The automatic range has to be switched off along with storing the limits, so that the axis
  // uses the fixed ones.
  EXPECT_EQ(setup_.Axis[0].AutoRange, 0);
  EXPECT_EQ(setup_.Axis[0].FixedMinimum, 10.0);
  EXPECT_EQ(setup_.Axis[0].FixedMaximum, 50.0);
  EXPECT_EQ(setup_.Axis[1].FixedMinimum, 5.0);
  // Axis 0 is on page 2 and axis 1 on page 3. Both pages are refreshed before the new plot run
  // starts.
  EXPECT_EQ(calls_, (std::vector<std::string>{"refresh page 2", "refresh page 3", "start plot run"}));
  EXPECT_FALSE(view.Menu().IsItemEnabled(ID_PLOT_SET_ZOOMED_RANGES));
}

// In the legend grid the first argument is the column, an axis, and the second the row, a file; -1
// stands for the headings. A pick shows up in the view's highlight, where -1 in row or column
// means that it is not limited to one.
TEST_F(PlotViewTest, LegendPicksAreFollowedByTheChart) {
  Casts(3);
  setup_.PlotType.value = PLOT_SINGLE_Y_OVERLAY;
  setup_.OverlaySetup.HighlightColor = 0x00FF00;
  CPlotView& view = Open();
  view.Menu().Trigger(ID_PLOT_LEGEND);
  // A plot in colour must open the colour legend; the cast gives null for any other kind of legend
  // window.
  auto* legend = dynamic_cast<CColorLegendDlg*>(view.LegendWindow());
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->GetWindowText(), "Plot Legend");
  EXPECT_EQ(legend->Rows(), 3);
  EXPECT_EQ(legend->Columns(), 1);
  EXPECT_EQ(legend->Grid().QuickGetText(0, -1), "X Axis 1");
  EXPECT_EQ(legend->Grid().QuickGetText(-1, 2), "cast2.cnv");
  EXPECT_EQ(legend->Grid().GetNumberRows(), 3);
  // The column heading: every file of that axis; again: off.
  legend->Grid().ClickCell(0, -1);
  EXPECT_EQ(view.State().highlight.row, -1);
  EXPECT_EQ(view.State().highlight.column, 0);
  EXPECT_EQ(view.State().highlight.color, 0x00FF00);
  // A second click on the same heading takes the highlight away again.
  legend->Grid().ClickCell(0, -1);
  EXPECT_EQ(view.State().highlight.column, -1);
  EXPECT_FALSE(legend->Highlighted());
  // A cell, then Cancel: the highlight leaves the chart and the colour is kept.
  legend->Grid().ClickCell(0, 1);
  EXPECT_EQ(view.State().highlight.row, 1);
  legend->ClickButton(IDCANCEL);
  EXPECT_EQ(view.State().highlight.row, -1);
  // The legend closes through the event loop, so its pointer has to become null before the menu
  // text is checked.
  ProcessEventsUntil([&] { return view.LegendWindow() == nullptr; }, 2000);
  EXPECT_EQ(view.Menu().GetItemText(ID_PLOT_LEGEND), "Show &Plot Legend...");
  EXPECT_EQ(setup_.OverlaySetup.HighlightColor, 0x00FF00);
}

// Monochrome overlays tell the files apart by symbol, so the same command opens the other kind of
// legend. Its cells hold symbol names and its pick is a symbol, not a colour.
TEST_F(PlotViewTest, SymbolLegendOfMonochromePlots) {
  Casts(2);
  setup_.PlotType.value = PLOT_SINGLE_Y_OVERLAY;
  setup_.MonchromePlot = 1;
  setup_.OverlaySetup.HighlightSymbol = 4;
  CPlotView& view = Open();
  view.Menu().Trigger(ID_PLOT_LEGEND);
  auto* legend = dynamic_cast<CSymbolLegendDlg*>(view.LegendWindow());
  ASSERT_NE(legend, nullptr);
  // The grid takes column then row, while SymbolArray is indexed by file and then axis, so cell
  // (0, 1) matches SymbolArray[1][0].
  EXPECT_EQ(legend->Grid().QuickGetText(0, 1), SYMBOL_NAMES[setup_.OverlaySetup.SymbolArray[1][0]]);
  EXPECT_EQ(legend->ComboGetCurSel(IDC_LEGEND_SWATCH), 4);
  legend->Grid().ClickCell(-1, 1);  // every axis of the second file
  // While highlighted, the cell shows the name of the highlight symbol in place of the file's own.
  EXPECT_EQ(legend->Grid().QuickGetText(0, 1), "Square");
  EXPECT_EQ(view.State().highlight.row, 1);
  EXPECT_EQ(view.State().highlight.symbol, 4);
  legend->ClickButton(IDCANCEL);
  ProcessEventsUntil([&] { return view.LegendWindow() == nullptr; }, 2000);
  // Cancel drops the highlight but leaves the symbol chosen in the setup as it was.
  EXPECT_EQ(setup_.OverlaySetup.HighlightSymbol, 4);
}

// While the owner reports a plot run, commands that would build a chart, start a run or alter the
// zoom must do nothing. No dialog or box is scripted, and calls_ has to stay empty.
TEST_F(PlotViewTest, NothingIsBuiltOrStartedWhileARunReadsTheFiles) {
  Casts(3);
  CPlotView& view = Open();
  chart::ChartWidget* chart = view.ShownChart();
  chart::ChartZoom zoom = chart->Zoom();
  // The zoom is set before the run begins, so that Undo Zoom and Set Zoomed Ranges would have
  // something to act on; otherwise their doing nothing would prove little.
  zoom.active = true;
  chart->SetZoom(zoom);
  view.OnZoomed();
  run_going_ = true;
  view.OnKey(Qt::Key_Right);
  view.Menu().Trigger(ID_PLOT_SET_ZOOMED_RANGES);  // no question, no start
  view.Menu().Trigger(ID_PLOT_UNDO_ZOOM);
  view.Menu().Trigger(ID_PLOT_FILE_ALL_JPEG);      // no folder box
  EXPECT_EQ(view.ShownFile(), 0);
  // The chart pointer is still good here because no file switch took place. After the key press
  // further down it may no longer be used, since only the shown file keeps a chart.
  EXPECT_TRUE(chart->IsZoomed());
  EXPECT_TRUE(calls_.empty());
  run_going_ = false;
  // The same key works again once the run is over, so the block depends on runGoing alone.
  view.OnKey(Qt::Key_Right);
  EXPECT_EQ(view.ShownFile(), 1);
}

// The remembered rectangle is the frame's, title bar included, and the window opens wholly
// on the screen: moved on (keeping its size) or shrunk when it would not be.
TEST_F(PlotViewTest, RememberedRectanglesThatCannotBeUsed) {
  // Each case names a remembered frame and says whether the window must open exactly there, and
  // whether at least its size must survive.
  Casts(1);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect remembered;
    bool kept;
    bool sizeKept;
  };
  // For example, a frame 300 wide starting 100 pixels before the right edge reaches 199 pixels
  // past it; it fits once moved, so its size is kept. One wider than the screen cannot fit and has
  // to shrink. The inverted rectangle has a width of 100 - 300 + 1 = -199 and so gives no usable
  // size at all.
  for (const Case& c :
       {Case{"on the screen", QRect(screen.left() + 10, screen.top() + 10, 300, 200), true, true},
        Case{"the default", QRect(screen.left(), screen.top(), screen.width() / 2, screen.height() / 2), true, true},
        Case{"empty", QRect(10, 10, 0, 0), false, false},
        Case{"inverted", QRect(QPoint(300, 300), QPoint(100, 100)), false, false},
        Case{"title bar above the screen", QRect(screen.left() + 10, screen.top() - 20, 300, 200), false, true},
        Case{"past the right edge", QRect(screen.right() - 100, screen.top() + 10, 300, 200), false, true},
        Case{"larger than the screen", QRect(screen.left(), screen.top(), screen.width() + 50, 200), false, false},
        Case{"off every screen", QRect(screen.right() + 5000, 0, 300, 200), false, true}}) {
    SCOPED_TRACE(c.name);
    // Set before Open, because the window takes its place from places_ when it is created.
    places_.window = c.remembered;
    CPlotView& view = Open();
    const QRect placed = view.Widget()->frameGeometry();
    // Both checks also work in reverse: where a case says "not kept", the window must really
    // differ from what was remembered.
    EXPECT_EQ(placed == c.remembered, c.kept);
    EXPECT_EQ(placed.size() == c.remembered.size(), c.sizeKept);
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                         << placed.height();
    EXPECT_FALSE(placed.isEmpty());
    view_.reset();
  }
}

// The cursor window and the legend open beside the plot window the first time, wherever
// the plot window is, never over its menu bar and wholly on the screen. A remembered place
// holds while the window lies there wholly on the screen and clear of the menu bar; one
// that the plot window, moved since, has put its menu bar under, or that lies off the
// screen, gives way to the first place.
TEST_F(PlotViewTest, CursorAndLegendWindowPlaces) {
  // Opens each small window in turn with the plot window at a chosen place, compares where it
  // lands with the expected side, then closes it and checks that the place was stored.
  Casts(2);
  setup_.PlotType.value = PLOT_SINGLE_Y_OVERLAY;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The four outcomes: beside the plot window on the right with its top aligned, beside it on the
  // left, over it below the menu bar, or exactly at the remembered point.
  enum Where { kRight, kLeft, kInside, kRemembered };
  struct Case {
    const char* name;
    QRect window;
    QPoint remembered;
    Where where;
  };
  const QRect leftHalf(screen.left() + 20, screen.top() + 20, screen.width() / 2, screen.height() / 2);
  // This rectangle ends 21 pixels short of the right screen edge, too little for a small window,
  // so the only room beside it is on the left.
  const QRect rightHalf(screen.right() - screen.width() / 2 - 20, screen.top() + 40, screen.width() / 2,
                        screen.height() / 2);
  // Both (-1, -1) and (0, 0) count as not placed yet. In the case just above the menu bar, the
  // point lies at the top of the screen, 20 pixels above the plot window, so the small window is
  // on the screen but its body would cover the bar.
  for (const Case& c :
       {Case{"never placed", leftHalf, QPoint(-1, -1), kRight},
        Case{"the module's starting place", leftHalf, QPoint(0, 0), kRight},
        Case{"no room on the right", rightHalf, QPoint(-1, -1), kLeft},
        Case{"no room beside", screen, QPoint(-1, -1), kInside},
        Case{"remembered", leftHalf, QPoint(screen.left() + 30, screen.bottom() - 300), kRemembered},
        Case{"remembered over the plot window below its menu bar", leftHalf,
             QPoint(leftHalf.left() + 40, leftHalf.top() + 100), kRemembered},
        Case{"remembered where the moved plot window has its menu bar", rightHalf,
             QPoint(rightHalf.left() + 40, rightHalf.top() + 2), kLeft},
        Case{"remembered just above the menu bar, reaching into it", leftHalf,
             QPoint(leftHalf.right() - 200, leftHalf.top() - 20), kRight},
        Case{"remembered past the right edge", leftHalf, QPoint(screen.right() - 20, 50), kRight},
        Case{"remembered off every screen", leftHalf, QPoint(screen.right() + 5000, -900), kRight}}) {
    for (const bool legend : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (legend ? ", legend" : ", cursor window"));
      places_.window = c.window;
      // Only the window being opened gets the remembered point. The other keeps (-1, -1), so
      // mixing up the two places would show.
      places_.cursor = legend ? QPoint(-1, -1) : c.remembered;
      places_.colorLegend = legend ? c.remembered : QPoint(-1, -1);
      CPlotView& view = Open();
      const int command = legend ? ID_PLOT_LEGEND : ID_PLOT_CURSOR;
      view.Menu().Trigger(command);
      // The two calls return different pointer types; casting both to the common base lets the
      // conditional expression have one type.
      const auto* small = legend ? static_cast<const castflow::ui::DialogWindow*>(view.LegendWindow())
                                 : static_cast<const castflow::ui::DialogWindow*>(view.CursorWindow());
      ASSERT_NE(small, nullptr);
      const QRect place = small->Widget()->frameGeometry();
      const QRect plot = view.Widget()->frameGeometry();
      const auto* bar = view.Widget()->findChild<QMenuBar*>();
      ASSERT_NE(bar, nullptr);
      // The bar's own coordinates start at its parent, so it is mapped to the screen to be
      // comparable with the frames.
      const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
      EXPECT_TRUE(screen.contains(place)) << place.x() << "," << place.y();
      EXPECT_FALSE(place.intersects(menuBar)) << "the menu bar takes its clicks";
      switch (c.where) {
        // QRect::right() is the last column inside the rectangle, so a strictly greater left edge
        // means that the two frames share no column.
        case kRight: EXPECT_GT(place.left(), plot.right()); EXPECT_EQ(place.top(), plot.top()); break;
        case kLeft: EXPECT_LT(place.right(), plot.left()); break;
        case kInside: EXPECT_GT(place.top(), menuBar.bottom()); break;
        case kRemembered: EXPECT_EQ(place.topLeft(), c.remembered); break;
      }
      view.Menu().Trigger(command);
      // A reference, so that the wait below sees the place change in places_ when the closing
      // window stores it.
      const QPoint& kept = legend ? places_.colorLegend : places_.cursor;
      ProcessEventsUntil([&] { return kept == place.topLeft(); }, 2000);
      EXPECT_EQ(kept, place.topLeft()) << "the place is remembered when the window closes";
      // The next round needs a window created afresh, since the places are looked up from new
      // values.
      view_.reset();
    }
  }
}

// Emits the chart's signals directly, without mouse clicks, and checks what the view asks its
// owner to focus. The page is the axis number plus 2, so axis 1 gives page 3, as with the page
// refreshes; the title is on page 1. The clicked part decides the control: 303 for a scale, 302
// for a label.
TEST_F(PlotViewTest, TitleAndAxisClicksFocusTheSetupPages) {
  Casts(1);
  CPlotView& view = Open();
  emit view.ShownChart()->titleClicked();
  emit view.ShownChart()->axisClicked(1, chart::ChartPart::AxisScale);
  emit view.ShownChart()->axisClicked(0, chart::ChartPart::AxisLabel);
  EXPECT_EQ(calls_, (std::vector<std::string>{"focus 1/326", "focus 3/303", "focus 2/302"}));
}

}  // namespace
}  // namespace castflow::test
