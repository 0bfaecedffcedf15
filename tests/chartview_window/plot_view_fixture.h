// A plot window over casts written as .cnv files and read as plot data, with the module's
// side recorded: overwrite answers from a script, plot runs, axis page refreshes, the end
// of the automatic output. PDF printers stand in for the printer.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "plot/data/plot_data_file.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/plot_view.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

class PlotViewTest : public testing::Test {
 protected:
  PlotViewTest();
  ~PlotViewTest() override;

  // Writes and reads `count` casts (cast0.cnv ...; cast j has 40 + 10 j scans) and lists
  // them in the setup.
  void Casts(int count);
  // Opens the window on the casts (working copy = the setup as it is now).
  plot::CPlotView& Open(bool automatic = false);
  std::string Path(const std::string& name) const { return (home_.root() / name).string(); }
  // Every printer made from now on prints into this PDF file.
  void PrintInto(const std::string& pdf);

  TempHome home_;
  std::vector<std::unique_ptr<CPlotDataFile>> files_;
  CChartViewPsu setup_;
  CChartViewPsu working_;
  plot::SPlotWindowPlaces places_;
  std::unique_ptr<plot::CPlotView> view_;
  std::deque<int> overwrite_answers_;       // answers to the overwrite question, in turn
  std::string overwrite_new_name_;          // the path an answer of 301 chooses
  std::vector<std::string> asked_;          // paths the overwrite question was asked for
  std::vector<std::string> calls_;          // plot runs and page refreshes
  bool run_going_ = false;                  // what the module says of a plot run
  int automatic_done_ = -1;                 // -1: not ended; else completed (0 or 1)
  bool destroyed_ = false;
};

}  // namespace castflow::test
