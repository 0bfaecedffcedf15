// The module object's plot window link: opens the plot window at the end of a reading run
// on the run's working copy, plot data and bound columns, refreshes it after a run that
// needed no reading, brings it to the front and closes it. The window's places (its
// rectangle, the cursor and legend positions, which of them were open) live in the module
// object, which keeps them in the .ini file.
#include <QIcon>
#include <QRect>
#include <QWidget>

#include <memory>
#include <utility>

#include "plot/module/chart_view_module.h"
#include "plot/module/plot_window_link.h"
#include "plot/pages/axis_page.h"
#include "plot/pages/chart_view_file_page.h"
#include "plot/window/plot_view.h"

namespace castflow::plot {
namespace {

class CPlotWindowLink final : public IPlotWindowLink {
 public:
  explicit CPlotWindowLink(CChartView& module) : module_(module) {}
  ~CPlotWindowLink() override { Close(); }

  bool IsOpen() const override { return view_ && view_->IsOpen(); }

  void OpenAfterRun() override {
    Close();
    CChartViewFilePage* page = Page();
    TakePlaces();
    SPlotViewContext context;
    context.working = &module_.m_Work;
    context.setup = &module_.Setup();
    for (int i = 0; i < module_.GetFileCount(); ++i) context.files.push_back(module_.GetPlotDataFile(i));
    context.columns = module_.m_AxisColumn;
    context.places = &places_;
    context.automatic = page != nullptr && page->m_AutoStart;
    context.minimized = page != nullptr && page->m_Minimize;
    context.overwriteWarning = module_.m_OverwriteWarning != 0;
    context.askOverwrite = [this](std::string& path, HWND owner, int count) {
      return module_.AskOutputOverwrite(path, owner, count);
    };
    // The run whose end opens the window is over for the window; a later reading run
    // replaces the buffers the window reads.
    runsAtOpen_ = module_.m_ReadingRuns;
    context.runGoing = [this] { return module_.m_ReadingRuns != runsAtOpen_ && module_.IsProcessing() != FALSE; };
    context.startPlotRun = [this] {
      if (CChartViewFilePage* file = Page()) SendMessage(file, WM_START_STOP);
    };
    context.refreshAxisPage = [this](int page) {
      if (CChartViewFilePage* file = Page()) {
        if (CAxisPage* axis = file->GetAxisPage(page - 2)) axis->ReloadRange();
      }
    };
    context.focusSetupControl = [this](int page, int control) { FocusSetupControl(page, control); };
    context.automaticOutputDone = [this](bool completed) {
      // A chart that could not be output leaves the run not completed (Run returns 0).
      if (CChartViewFilePage* file = Page(); file != nullptr && !completed) file->m_Completed = FALSE;
    };
    context.placesChanged = [this] { GivePlaces(); };
    context.destroyed = [this] { GivePlaces(); };
    if (module_.GetFileCount() == 0) return;
    view_ = std::make_unique<CPlotView>(std::move(context));
    view_->Create();
    // The sheet's icon.
    if (CPropertySheet* sheet = page != nullptr ? page->GetSheet() : nullptr; sheet != nullptr && sheet->Widget()) {
      view_->Widget()->setWindowIcon(sheet->Widget()->windowIcon());
    }
  }

  void RefreshCharts() override {
    if (IsOpen()) view_->RefreshCharts();
  }

  void Focus() override {
    if (IsOpen()) view_->Focus();
  }

  void Close() override {
    if (view_) view_->DestroyWindow();
    view_.reset();
  }

 private:
  CChartViewFilePage* Page() const { return dynamic_cast<CChartViewFilePage*>(module_.GetPageLink()); }

  void TakePlaces() {
    const SPlotWindowRect& r = module_.m_PlotRect;
    places_.window = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    places_.cursor = QPoint(module_.m_CursorX, module_.m_CursorY);
    places_.colorLegend = places_.symbolLegend = QPoint(module_.m_LegendX, module_.m_LegendY);
    places_.cursorWasOpen = module_.m_CursorWasOpen != FALSE;
    places_.legendWasOpen = module_.m_LegendWasOpen != FALSE;
    places_.cursorOpen = module_.m_CursorShown != FALSE;
  }

  void GivePlaces() {
    if (!places_.window.isEmpty()) {
      module_.m_PlotRect = {places_.window.left(), places_.window.top(), places_.window.left() + places_.window.width(),
                            places_.window.top() + places_.window.height()};
    }
    module_.m_CursorX = places_.cursor.x();
    module_.m_CursorY = places_.cursor.y();
    const QPoint legend = module_.m_Work.MonchromePlot ? places_.symbolLegend : places_.colorLegend;
    module_.m_LegendX = legend.x();
    module_.m_LegendY = legend.y();
    module_.m_CursorWasOpen = places_.cursorWasOpen ? TRUE : FALSE;
    module_.m_LegendWasOpen = places_.legendWasOpen ? TRUE : FALSE;
    module_.m_CursorShown = places_.cursorOpen ? TRUE : FALSE;
  }

  // A click on the chart's title or an axis: that page of the sheet, that control focused.
  void FocusSetupControl(int page, int control) {
    CChartViewFilePage* file = Page();
    CPropertySheet* sheet = file != nullptr ? file->GetSheet() : nullptr;
    if (sheet == nullptr || page >= sheet->GetPageCount()) return;
    sheet->ShowNormal();
    if (!sheet->SetActivePage(page)) return;
    if (CDynPropertyPage* shown = sheet->GetPage(page); shown != nullptr && shown->HasControl(control)) {
      shown->SetFocus(control);
    }
  }

  CChartView& module_;
  SPlotWindowPlaces places_;
  int runsAtOpen_ = 0;
  std::unique_ptr<CPlotView> view_;
};

PlotWindowFactory& Factory() {
  static PlotWindowFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<IPlotWindowLink> CreatePlotWindowLink(CChartView& module) {
  return std::make_unique<CPlotWindowLink>(module);
}

PlotWindowFactory SetPlotWindowFactory(PlotWindowFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<IPlotWindowLink> MakePlotWindowLink(CChartView& module) {
  if (Factory()) return Factory()(module);
  return CreatePlotWindowLink(module);
}

}  // namespace castflow::plot
