/*
 * Prepares what a chart builder needs and records what it calls back. Casts writes synthetic .cnv
 * files and reads them into memory, and Builder then creates the axis ranges and the builder over
 * those files. The hooks append to a call list or keep the window title, so a test can check the
 * effects without a window.
 */
#include "tests/plot_builder/builder_fixture.h"

#include <cmath>

#include "tests/support_plot/plot_cnv_writer.h"

namespace castflow::test {

void ChartBuilderTest::Casts(int count) {
  files_.clear();
  for (int j = 0; j < count; ++j) {
    PlotCnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"}, {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},      {"sal00", "Salinity, Practical [PSU]"},
                       {"flECO-AFL", "Fluorescence"},         {"timeH", "Time, Elapsed [hours]"},
                       {"flag", "0.000e+00"}};
    content.start_time = "May 18 2006 10:00:00";
    // The casts have 40, 50, 60 and so on scans, so files can be told apart by length.
    const int scans = 40 + 10 * j;
    for (int i = 0; i < scans; ++i) {
      const double depth = 5.0 * i;
      // Temperature falls smoothly with depth around 100: it is about 17.5 at the surface and 11
      // at 100 in the first cast, and each further cast is 0.1 warmer.
      content.rows.push_back({depth, 4.0 + 14.0 / (1.0 + std::exp((depth - 100.0) / 30.0)) + 0.1 * j, 3.5 + 0.01 * i,
                              34.2 + 0.8 / (1.0 + std::exp(-(depth - 120.0) / 40.0)), 0.1 + 0.01 * i, 0.25 * i, 0.0});
    }
    const auto path = home_.root() / CastName(j);
    WritePlotCnv(path, content);
    auto file = std::make_unique<CPlotDataFile>();
    ASSERT_TRUE(file->Open(path.string(), false));
    ASSERT_TRUE(file->ReadHeader());
    // Buffers are allocated for the columns before the flag, and before ReadScans, which fills
    // them.
    for (int c = 0; c < kFlag; ++c) file->AllocateBuffer(c, true);
    ASSERT_TRUE(file->ReadScans());
    ASSERT_EQ(file->GetPointCount(), scans);
    files_.push_back(std::move(file));
  }
}

void ChartBuilderTest::Builder(std::array<int, 5> columns) {
  std::vector<const CPlotDataFile*> files;
  // The plain pointers stay owned by files_, so Casts has to run first, and Builder again after
  // any later Casts.
  for (const auto& file : files_) files.push_back(file.get());
  ranges_ = std::make_unique<CAxisRanges>(working_, files, columns, 0);
  plot::SPlotViewHooks hooks;
  hooks.closeCursorAndLegend = [this] { calls_.push_back("close cursor and legend"); };
  hooks.rebuildMenuBar = [this](bool overlay, bool multi) {
    calls_.push_back(std::string("menu bar") + (overlay ? " overlay" : "") + (multi ? " multi-file" : ""));
  };
  hooks.setWindowTitle = [this](const std::string& title) { title_ = title; };
  hooks.startPlotRun = [this] { calls_.push_back("start plot run"); };
  hooks.refreshAxisPage = [this](int page) { calls_.push_back("refresh page " + std::to_string(page)); };
  builder_ = std::make_unique<plot::CChartBuilder>(working_, setup_, files, columns, *ranges_, state_, hooks);
}

void ChartBuilderTest::IncludeAxes(int n) {
  // The first two axes are left alone. With n = 3, axis 2 is included and axes 3 and 4 are not.
  for (int k = 2; k < 5; ++k) working_.Axis[k].IncludeAxis = k < n ? 1 : 0;
}

}  // namespace castflow::test
