// The plotting module with its real plot window: a run opens the window on the run's plot
// data, a start that needs no reading refreshes the same window, and a new input file
// selection closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/window/engine_messages.h"
#include "tests/chartview_module/chartview_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

class ModuleWindowTest : public ChartViewTest {
 protected:
  ModuleWindowTest() {
    // A module object with the plot window link the library makes.
    castflow::plot::SetPlotWindowFactory(nullptr);
    module_->ExternalRelease();
    module_ = new CChartView;
  }

  void StartRun() {
    const int runs = module_->m_ReadingRuns;
    SendMessage(&File(), WM_START_STOP, 0, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] {
      return !module_->IsProcessing() && File().GetDlgItemText(IDC_STATUS) == "Processing complete" &&
             (module_->m_ReadingRuns > runs ? module_->PlotWindow().IsOpen() : true);
    }));
    ProcessEventsUntil([] { return false; }, 50);
  }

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
    const int reads = module_->m_ReadingRuns;
    Psu().TitleColor = 0x0000FF;  // needs no reading: the same window is refreshed
    StartRun();
    EXPECT_EQ(module_->m_ReadingRuns, reads);
    EXPECT_EQ(PlotWindow(), window);
    window->resize(700, 500);
    ProcessEventsUntil([] { return false; }, 50);
    EXPECT_EQ(module_->m_PlotRect.right - module_->m_PlotRect.left, 700);
    module_->PlotWindow().Close();
    EXPECT_FALSE(module_->PlotWindow().IsOpen());
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
