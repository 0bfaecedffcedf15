// The plotting module with its real plot window: a run opens the window on the run's plot
// data, a start that needs no reading refreshes the same window, and a new input file
// selection closes it; keys, menus and zoom reach the window while the sheet waits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <QScreen>
#include <QWindow>

#include "platform/window/engine_messages.h"
#include "plot/chart/chart_widget.h"
#include "plot/setup/plot_names.h"
#include "tests/chartview_module/chartview_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

class ModuleWindowTest : public ChartViewTest {
 protected:
  ModuleWindowTest() {
    // A module object with the plot window link the library makes.
    castflow::plot::SetPlotWindowFactory(nullptr);
    // The module already in the fixture is released before the pointer to it is overwritten; from
    // here on the tests and helpers work on the new one.
    module_->ExternalRelease();
    module_ = new CChartView;
  }

  // Starts a run from the File page and handles events until it has ended. The count of reading
  // runs is taken before the message is sent, because only a start that raises it is also required
  // to show an open plot window; a start that needs no reading is done once the status text says
  // so.
  void StartRun() {
    const int runs = module_->m_ReadingRuns;
    SendMessage(&File(), WM_START_STOP, 0, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] {
      return !module_->IsProcessing() && File().GetDlgItemText(IDC_STATUS) == "Processing complete" &&
             (module_->m_ReadingRuns > runs ? module_->PlotWindow().IsOpen() : true);
    }));
    // The condition never holds, so this simply keeps handling events until the limit runs out,
    // which lets work still queued after the run reach the window.
    ProcessEventsUntil([] { return false; }, 50);
  }

  // Matches the whole title and skips hidden windows, so a window that was closed but still exists
  // is not returned.
  static QWidget* TopLevel(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowTitle() == title) return widget;
    }
    return nullptr;
  }

  // Compares only the start of the title, because the position of the cast shown follows it, as in
  // \"Chart View View, 1/2\".
  static QWidget* PlotWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowTitle().startsWith("Chart View View")) return widget;
    }
    return nullptr;
  }
};

TEST_F(ModuleWindowTest, RunOpensTheWindowAndAStartWithoutReadingRefreshesIt) {
  WriteCast("casts", "cast01.cnv", 1);
  WriteCast("casts", "cast02.cnv", 2);
  WriteSetup("casts", {"cast01.cnv", "cast02.cnv"});
  RunSheet([&] {
    StartRun();
    ASSERT_TRUE(module_->PlotWindow().IsOpen());
    QWidget* window = PlotWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Chart View View, 1/2");
    // Taken after the first run, so an unchanged count below proves that the second start read
    // nothing. The comparison of window pointers then shows that the same widget was kept, not
    // replaced by one with an equal title.
    const int reads = module_->m_ReadingRuns;
    Psu().TitleColor = 0x0000FF;  // needs no reading: the same window is refreshed
    StartRun();
    EXPECT_EQ(module_->m_ReadingRuns, reads);
    EXPECT_EQ(PlotWindow(), window);
    window->resize(700, 500);
    ProcessEventsUntil([] { return false; }, 50);
    // The remembered rectangle is the frame's.
    EXPECT_EQ(module_->m_PlotRect.right - module_->m_PlotRect.left, window->frameGeometry().width());
    // resize() sets the size without the frame, so the frame is 700 wide where the platform draws
    // no borders and wider where it does.
    EXPECT_GE(window->frameGeometry().width(), 700);
    module_->PlotWindow().Close();
    EXPECT_FALSE(module_->PlotWindow().IsOpen());
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ModuleWindowTest, ATSBoxOutsideTheEquationsRangeIsToldOnceTheChartIsDrawn) {
  WriteCast("casts", "cast01.cnv", 1);
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) {
    s.PlotType.SetValue(PLOT_TS);
    // Only the minimum breaks the limits named in the message: -12 lies below -10, while 30 is
    // inside -10 to 50. Automatic ranging is switched off so that the fixed values are the ones
    // used.
    CAxis& temperature = s.TS_PlotSetup.Axis[0];
    temperature.AutoRange = 0;
    temperature.FixedMinimum = -12.0;
    temperature.FixedMaximum = 30.0;
  });
  // Set up before the sheet runs, because the box comes up while the run's events are being
  // handled and needs its answer ready.
  boxes_.ExpectContaining("Cannot Show Contours", "must lie within a range of -10.00 to 50.00.");
  RunSheet([&] {
    StartRun();
    // StartRun may return before the box has appeared, so events are handled until the script has
    // given its answer.
    EXPECT_TRUE(ProcessEventsUntil([&] { return boxes_.AllAnswered(); }));
    Sheet().PressButton(IDCANCEL);
  });
}

// Input that comes the way a desktop delivers it (through the window system, where modal
// windows block what they block) while the sheet waits in its own loop.
class DesktopInputTest : public ModuleWindowTest {
 protected:
  // Returns the first visible chart of the window. Tests call it again after a step that draws the
  // plot anew, since a pointer from before may belong to a widget no longer shown.
  static chart::ChartWidget* Chart(QWidget* window) {
    for (chart::ChartWidget* chart : window->findChildren<chart::ChartWidget*>()) {
      if (chart->isVisible()) return chart;
    }
    return nullptr;
  }

  // Clicks the title in the menu bar and returns the popup that opens. The title is compared with
  // its ampersand, as in \"&View\". If the title is missing or no popup appears within the wait,
  // the result is null, so callers check it before use.
  static QMenu* OpenMenu(QWidget* window, const QString& title) {
    auto* bar = window->findChild<QMenuBar*>();
    if (bar == nullptr) return nullptr;
    for (QAction* action : bar->actions()) {
      if (action->text() != title) continue;
      const QPoint at = bar->mapTo(window, bar->actionGeometry(action).center());
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
      ProcessEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
      return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    return nullptr;
  }

  // Opens the menu and clicks the item whose text matches exactly, ampersand and dots included. A
  // failed ASSERT here leaves only this helper: the test that called it goes on, with the failure
  // recorded.
  static void ChooseFromMenu(QWidget* window, const QString& title, const QString& item) {
    QMenu* menu = OpenMenu(window, title);
    ASSERT_NE(menu, nullptr) << title.toStdString() << " did not open";
    for (QAction* action : menu->actions()) {
      if (action->text() != item) continue;
      ASSERT_TRUE(action->isEnabled()) << item.toStdString();
      // A popup menu is a window of its own, so the item's position in the menu is used as it
      // stands and the click goes to the menu's handle, not the plot window's.
      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(action).center());
      // Waits for the popup to go away, so that the next OpenMenu does not take this one for the
      // menu it has just opened.
      ProcessEventsUntil([] { return QApplication::activePopupWidget() == nullptr; }, 1000);
      return;
    }
    ADD_FAILURE() << item.toStdString() << " is not in " << title.toStdString();
  }

  // Drags a rectangle over the middle of the chart's plot area, from the top left quarter
  // to the bottom right quarter.
  static void DragZoom(QWidget* window, chart::ChartWidget* chart) {
    // The plot rectangle is in the chart's coordinates and is mapped to the window, which receives
    // the mouse events. For a plot area 400 by 200, the drag runs from (100, 50) to (300, 150)
    // inside it, half the size each way.
    const QRect plot = chart->Geometry().plot;
    const QPoint from = chart->mapTo(window, plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4));
    const QPoint to = chart->mapTo(window, plot.topLeft() + QPoint(plot.width() * 3 / 4, plot.height() * 3 / 4));
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // A stop halfway makes the movement arrive in steps with the button held, as a real drag does.
    QTest::mouseMove(handle, (from + to) / 2);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    ProcessEventsUntil([] { return false; }, 50);
  }

  static std::pair<chart::AxisRange, chart::AxisRange> Box(chart::ChartWidget* chart) {
    return {chart->VisibleRange(0), chart->VisibleRange(1)};
  }
};

TEST_F(DesktopInputTest, KeysMenusAndZoomReachThePlotWindowWhileTheSheetWaits) {
  for (const QString name : {"cast01.cnv", "cast02.cnv", "cast03.cnv"}) WriteCast("casts", name.toStdString(), 1);
  WriteSetup("casts", {"cast01.cnv", "cast02.cnv", "cast03.cnv"});
  RunSheet([&] {
    StartRun();
    QWidget* window = PlotWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Chart View View, 1/3");

    QTest::keyClick(window->windowHandle(), Qt::Key_Right);
    // The outcome of the wait is not checked here; the comparison after it fails with the actual
    // title if the key had no effect.
    ProcessEventsUntil([&] { return window->windowTitle() == "Chart View View, 2/3"; }, 1000);
    EXPECT_EQ(window->windowTitle().toStdString(), "Chart View View, 2/3");

    QMenu* view = OpenMenu(window, "&View");
    ASSERT_NE(view, nullptr) << "the View menu did not open";
    // An open popup takes the mouse input, so it has to be closed before the drag on the chart.
    view->close();

    chart::ChartWidget* chart = Chart(window);
    ASSERT_NE(chart, nullptr);
    const auto unzoomed = Box(chart);
    DragZoom(window, chart);
    ASSERT_TRUE(chart->IsZoomed());
    EXPECT_LT(chart->VisibleRange(0).maximum - chart->VisibleRange(0).minimum,
              unzoomed.first.maximum - unzoomed.first.minimum);
    ChooseFromMenu(window, "&View", "&Undo Zoom");
    EXPECT_FALSE(chart->IsZoomed());
    // The undone box must equal the first one exactly, on both axes.
    EXPECT_TRUE(Box(chart) == unzoomed);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(DesktopInputTest, UndoZoomOfATSPlotGoesBackToTheBoxBeforeTheFirstZoom) {
  WriteCast("casts", "cast01.cnv", 1);
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_TS); });
  RunSheet([&] {
    StartRun();
    QWidget* window = PlotWindow();
    ASSERT_NE(window, nullptr);
    chart::ChartWidget* chart = Chart(window);
    ASSERT_NE(chart, nullptr);
    const auto original = Box(chart);
    // A copy, not a reference: it keeps the values from before the zooms even if the setup were
    // changed by them.
    const CAxis savedTemperature = Psu().TS_PlotSetup.Axis[0];

    // Two zooms, each drawn anew on the smaller box with its contours.
    auto previous = original;
    for (int zoom = 0; zoom < 2; ++zoom) {
      DragZoom(window, chart);
      chart = Chart(window);
      ASSERT_NE(chart, nullptr);
      const auto box = Box(chart);
      // Each zoom is measured against the box before it, not against the original, so a second
      // drag that changed nothing would fail. The number printed tells which zoom it was.
      EXPECT_LT(box.first.maximum - box.first.minimum, previous.first.maximum - previous.first.minimum) << zoom;
      EXPECT_LT(box.second.maximum - box.second.minimum, previous.second.maximum - previous.second.minimum) << zoom;
      previous = box;
      // The setup keeps its own ranges: the zoom is the window's.
      EXPECT_EQ(Psu().TS_PlotSetup.Axis[0].AutoRange, savedTemperature.AutoRange);
    }

    // One undo after two zooms must lead to the original box, not to the one left by the first
    // zoom.
    ChooseFromMenu(window, "&View", "&Undo Zoom");
    chart = Chart(window);
    ASSERT_NE(chart, nullptr);
    const auto undone = Box(chart);
    EXPECT_DOUBLE_EQ(undone.first.minimum, original.first.minimum);
    EXPECT_DOUBLE_EQ(undone.first.maximum, original.first.maximum);
    EXPECT_DOUBLE_EQ(undone.second.minimum, original.second.minimum);
    EXPECT_DOUBLE_EQ(undone.second.maximum, original.second.maximum);
    QMenu* view = OpenMenu(window, "&View");
    ASSERT_NE(view, nullptr);
    for (QAction* action : view->actions()) {
      // With the original box back there is nothing left to undo, so the item has to be greyed.
      if (action->text() == "&Undo Zoom") { EXPECT_FALSE(action->isEnabled()); }
    }
    view->close();
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(DesktopInputTest, LegendAndCursorWindowsOpenBesideThePlotWindowClearOfItsMenuBar) {
  for (int j = 1; j <= 4; ++j) WriteCast("casts", "cast0" + std::to_string(j) + ".cnv", j);
  WriteSetup("casts", {"cast01.cnv", "cast02.cnv", "cast03.cnv", "cast04.cnv"},
             [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_SINGLE_Y_OVERLAY); });
  RunSheet([&] {
    StartRun();
    QWidget* window = PlotWindow();
    ASSERT_NE(window, nullptr);
    ChooseFromMenu(window, "&View", "Show &Cursor Position...");
    ChooseFromMenu(window, "&View", "Show &Plot Legend...");
    QWidget* cursor = TopLevel("Cursor Position");
    QWidget* legend = TopLevel("Plot Legend");
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(legend, nullptr);

    // The View menu still opens by a click on the menu bar.
    QMenu* view = OpenMenu(window, "&View");
    ASSERT_NE(view, nullptr) << "the View menu did not open";
    view->close();
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Mapped to screen coordinates, because the frames it is compared with are given in them too.
    const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QRect screen = window->screen()->availableGeometry();
    const QRect plot = window->frameGeometry();
    for (QWidget* small : {cursor, legend}) {
      const QRect place = small->frameGeometry();
      const std::string name = small->windowTitle().toStdString();
      EXPECT_FALSE(place.intersects(menuBar)) << name << " covers the menu bar";
      EXPECT_FALSE(place.intersects(plot)) << name << " is not beside the plot window";
      EXPECT_TRUE(screen.contains(place)) << name << " is not wholly on the screen";
    }
    EXPECT_FALSE(cursor->frameGeometry().intersects(legend->frameGeometry())) << "the two windows overlap";

    // Moved away by the user, the legend opens there again.
    const QPoint moved = legend->pos() + QPoint(0, 20);
    legend->move(moved);
    // While the legend is shown its menu item begins with \"Hide\" and has no dots; once hidden it
    // reads \"Show\" again, hence the two different texts.
    ChooseFromMenu(window, "&View", "Hide &Plot Legend");
    ChooseFromMenu(window, "&View", "Show &Plot Legend...");
    // Looked up afresh, since the legend shown again may be a new widget.
    legend = TopLevel("Plot Legend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->pos(), moved);
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
