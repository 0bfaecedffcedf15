// What the tests of the plotting module share: the module object with its pages reached
// through the sheet's pages hook, a plot window link that records what the module asks of
// it, sample casts and setups written as a launcher would load them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "plot/module/chart_view_module.h"
#include "plot/pages/chart_view_file_page.h"
#include "plot/pages/plot_setup_page.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

// A plot window that only counts: opened at the end of a run, refreshed, focused, closed.
struct PlotWindowCalls {
  int opened = 0;
  int refreshed = 0;
  int focused = 0;
  int closed = 0;
  bool open = false;
};

class ChartViewTest : public SheetFixture {
 protected:
  ChartViewTest();
  ~ChartViewTest() override;

  // A generated cast in `dir` (station varies the profile).
  std::string WriteCast(const std::string& dir, const std::string& name, int station = 1);
  // A .cnv of pressure, temperature and conductivity only (no salinity).
  std::string WriteCastWithoutSalinity(const std::string& dir, const std::string& name);
  // A setup listing `inputs` of `inputDir`, changed by `adjust`, loaded into the module.
  std::string WriteSetup(const std::string& inputDir, const std::vector<std::string>& inputs,
                         const std::function<void(CChartViewPsu&)>& adjust = nullptr, bool load = true);

  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);
  // Starts a run from the sheet and waits for its end ("Processing complete", or a refresh).
  void StartAndWait();

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CChartViewFilePage& File() { return *file_; }
  CPlotSetupPage& PlotSetup() { return *plot_; }
  CChartViewPsu& Psu() { return module_->Setup(); }

  static std::vector<std::string> Entries(const castflow::ui::DialogWindow& page, int id);
  static void Choose(castflow::ui::DialogWindow& page, int id, const std::string& text);
  std::vector<std::string> TabTexts();

  CChartView* module_ = nullptr;
  PlotWindowCalls window_;

 private:
  CChartViewFilePage* file_ = nullptr;
  CPlotSetupPage* plot_ = nullptr;
};

}  // namespace castflow::test
