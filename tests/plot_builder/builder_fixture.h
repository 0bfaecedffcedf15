// Casts written as .cnv files, read as plot data, and a chart builder over them with
// hooks that record what the plot window is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "plot/builder/chart_builder.h"
#include "plot/data/plot_data_file.h"
#include "plot/ranges/axis_ranges.h"
#include "plot/setup/chart_view_psu.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

// The columns of every cast file.
enum CastColumn { kPressure, kTemperature, kConductivity, kSalinity, kFluorescence, kElapsedHours, kFlag, kColumnCount };

class ChartBuilderTest : public testing::Test {
 protected:
  // Writes and reads `count` casts; cast j has 40 + 10 j scans.
  void Casts(int count);
  // A builder over the casts with the five axis columns.
  void Builder(std::array<int, 5> columns);
  chart::ChartWidget* Chart(int file = 0) const { return state_.charts[file].data(); }
  chart::ChartModel& Model(int file = 0) const { return Chart(file)->Model(); }
  // Includes axes 2 to n-1 of the X/Y axes.
  void IncludeAxes(int n);
  int Points(int file) const { return files_[file]->GetPointCount(); }
  std::string CastName(int j) const { return "cast" + std::to_string(j) + ".cnv"; }

  TempHome home_;
  std::vector<std::unique_ptr<CPlotDataFile>> files_;
  CChartViewPsu working_;
  CChartViewPsu setup_;
  plot::SPlotViewState state_;
  std::unique_ptr<CAxisRanges> ranges_;
  std::unique_ptr<plot::CChartBuilder> builder_;
  std::vector<std::string> calls_;  // the hooks, in order
  std::string title_;
};

}  // namespace castflow::test
