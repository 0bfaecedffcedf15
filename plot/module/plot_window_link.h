// The plot window as the plotting module object and its File Setup page reach it: opened
// when a run ends, refreshed when a run needed no reading, brought to the front and
// closed before the input files change. The module object holds one; until the plot
// window library supplies a real one (CreatePlotWindowLink) it does nothing.
#pragma once

#include <functional>
#include <memory>

class CChartView;

namespace castflow::plot {

class IPlotWindowLink {
 public:
  virtual ~IPlotWindowLink() = default;
  // Whether a plot window exists (a run may then skip reading when nothing changed).
  virtual bool IsOpen() const = 0;
  // End of a run (WM_END_BATCH): an open window has its cursor and legend windows closed
  // (noting which were open) and is destroyed; then a new one opens on the module's
  // rectangle and shows the working copy's charts.
  virtual void OpenAfterRun() = 0;
  // A run that needed no reading: every chart is marked for refresh and the window repainted.
  virtual void RefreshCharts() = 0;
  // WM_FOCUS_PLOT: the window comes to the front.
  virtual void Focus() = 0;
  // Before the plot data are replaced, and when the module object goes: the window goes.
  virtual void Close() = 0;
};

// The link the module object holds; the plot window library's version replaces the one
// that does nothing (plot/module/plot_window_factory.cpp).
std::unique_ptr<IPlotWindowLink> CreatePlotWindowLink(CChartView& module);

// Tests (and programs) may make the links themselves; an empty function restores
// CreatePlotWindowLink. Returns the previous factory.
using PlotWindowFactory = std::function<std::unique_ptr<IPlotWindowLink>(CChartView&)>;
PlotWindowFactory SetPlotWindowFactory(PlotWindowFactory factory);
std::unique_ptr<IPlotWindowLink> MakePlotWindowLink(CChartView& module);

}  // namespace castflow::plot
