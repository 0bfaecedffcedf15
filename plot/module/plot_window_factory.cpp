// Where the module object gets its plot window link. Until the plot window exists the
// link does nothing: runs read their data and no window opens.
#include <utility>

#include "plot/module/plot_window_link.h"

namespace castflow::plot {
namespace {

class CNoPlotWindow final : public IPlotWindowLink {
 public:
  bool IsOpen() const override { return false; }
  void OpenAfterRun() override {}
  void RefreshCharts() override {}
  void Focus() override {}
  void Close() override {}
};

PlotWindowFactory& Factory() {
  static PlotWindowFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<IPlotWindowLink> CreatePlotWindowLink(CChartView&) { return std::make_unique<CNoPlotWindow>(); }

PlotWindowFactory SetPlotWindowFactory(PlotWindowFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<IPlotWindowLink> MakePlotWindowLink(CChartView& module) {
  if (Factory()) return Factory()(module);
  return CreatePlotWindowLink(module);
}

}  // namespace castflow::plot
