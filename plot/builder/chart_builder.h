// Builds the chart of one input file, or the chart overlaying all files, from the run's
// working copy of the plot setup: decides whether the file's chart can be kept, sets
// titles, fonts, colours, grid, legend and symbols, describes every axis and hands the
// plot data over as series. TS plots get their density or thermosteric-anomaly contours
// and the TS zoom.
//
// What belongs to the plot window (its cursor and legend windows, menu bar, caption, the
// setup sheet's axis pages, starting a plot run) is reached through hooks.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "plot/builder/plot_view_state.h"
#include "plot/chart/chart_widget.h"

class CChartViewPsu;
class CPlotDataFile;
class CAxisRanges;
class CAxisData;

namespace castflow::plot {

struct SPlotViewHooks {
  // The parent of new charts (the plot window); null leaves them without one.
  std::function<QWidget*()> chartParent;
  // Closes the cursor and legend windows when open and marks them to open again after
  // the next drawing (a chart is about to be replaced).
  std::function<void()> closeCursorAndLegend;
  // The overlay or multi-file state changed: the menu bar is built again.
  std::function<void(bool overlay, bool multiFile)> rebuildMenuBar;
  std::function<void(const std::string& title)> setWindowTitle;
  // Asks the File Setup page to start the plot run again.
  std::function<void()> startPlotRun;
  // The setup sheet's page `page` shows its settings again (2 and 3: the TS axes).
  std::function<void(int page)> refreshAxisPage;
};

class CChartBuilder {
 public:
  // `working` is the run's working copy, `setup` the program setup record; `files` the
  // plot data of every input file; `columns` the column of each axis (the same index in
  // every file); `ranges` the plot window's range and transformation object.
  CChartBuilder(CChartViewPsu& working, CChartViewPsu& setup, std::vector<const CPlotDataFile*> files,
                std::array<int, 5> columns, CAxisRanges& ranges, SPlotViewState& state, SPlotViewHooks hooks);

  // A new chart for the file, replacing its old one; false (nothing changed) when none
  // could be made.
  bool CreateChart(int fileIndex);
  // Builds the file's chart; false only when a needed chart could not be created.
  bool BuildChart(int fileIndex);
  void BuildSingleXPlot(int fileIndex, int n);
  void BuildSingleYPlot(int fileIndex, int n);
  bool IsMultiFileView() const;

  // The contours of the shown TS chart into its annotations.
  void DrawContours(int fileIndex);
  // TS zoom: the zoomed ranges (temperature, salinity) as read back from the chart.
  void ApplyTsZoom(double temperatureMinimum, double temperatureMaximum, double salinityMinimum,
                   double salinityMaximum);
  void UndoTsZoom();
  // True while a TS chart shows a zoomed box (the ranges from before the zoom are saved).
  bool IsTsZoomed() const { return !state_.tsZoom.saveNeeded; }
  void RestoreTsRanges();

  chart::ChartWidget* Chart(int fileIndex) const;
  static constexpr const char* kWindowTitle = "Chart View View";
  static constexpr std::size_t kTitleLength = 255;
  static constexpr std::size_t kLabelLength = 48;

 private:
  int FileCount() const { return static_cast<int>(files_.size()); }
  int PlotType() const;
  bool Overlay() const;
  bool NeedsNewChart(int n, bool zoomed) const;
  // The axis drawn as axis k (the TS axes for TS plots).
  const CAxis& PlotAxis(int k) const;
  std::string AxisLabel(int fileIndex, int k, bool dateTimeOn) const;
  // The data of axis k of file j as the builder hands them over (offset and negated
  // when not zoomed).
  CAxisData AxisValues(int j, int k, bool zoomed) const;
  chart::SeriesValues ToSeries(const CAxisData& data, int j, int k) const;
  // Labels, colours, line types and symbols of the series of multiple axis k; TS plots
  // take column 4 of the overlay tables.
  void StyleSeries(chart::ChartModel& model, int fileIndex, int k, int n, bool ts);
  void SetAxisRange(chart::ChartAxis& axis, int k, bool autoAllowed, bool dateTime, int fileIndex);
  void RememberAxis(int k);
  void CheckAndDrawContours(int fileIndex, bool zoomed);

  CChartViewPsu& working_;
  CChartViewPsu& setup_;
  std::vector<const CPlotDataFile*> files_;
  std::array<int, 5> columns_;
  CAxisRanges& ranges_;
  SPlotViewState& state_;
  SPlotViewHooks hooks_;
};

}  // namespace castflow::plot
