// The plotting module's plot window: the chart of one input file at a time (or one chart
// overlaying them all) filling the client area, a menu bar to print, save and copy it, its
// option dialogs, the cursor and legend windows, file switching and zoom. In automatic
// runs it outputs every chart and closes itself.
#pragma once

#include <QPointer>

#include <array>
#include <memory>
#include <string>

#include "platform/ui/dialog_window.h"
#include "platform/ui/menu_bar.h"
#include "plot/builder/chart_builder.h"
#include "plot/output/chart_pictures.h"
#include "plot/output/output_sizes.h"
#include "plot/ranges/axis_ranges.h"
#include "plot/setup/output_options_view.h"
#include "plot/window/plot_view_context.h"
#include "plot/window/plot_view_messages.h"
#include "plot/window/plot_view_widget.h"

class QMenuBar;
class QPrinter;
class CCursorPosDlg;
class CLegendDlg;

namespace castflow::plot {

class CPlotView : public ui::DialogWindow {
 public:
  explicit CPlotView(SPlotViewContext context);
  ~CPlotView() override;

  // Builds and shows the window on the remembered rectangle; automatic runs and minimized
  // modules get WM_AUTO_PLOT_OUTPUT posted.
  void Create();
  // Closes the cursor and legend windows and the window itself; the module is told.
  void DestroyWindow();
  bool IsOpen() const { return IsCreated(); }

  // Every chart marked for refresh and the shown one drawn again (a run without reading).
  void RefreshCharts();
  void Focus();
  // Closes the cursor and legend windows, noting in the module which were open.
  void CloseCursorAndLegend();

  // The state tests look at.
  ui::MenuBar& Menu() { return *menu_; }
  int ShownFile() const { return shown_; }
  chart::ChartWidget* ShownChart() const;
  SPlotViewState& State() { return state_; }
  const std::array<double, 5>& VisibleMinimum() const { return visible_min_; }
  const std::array<double, 5>& VisibleMaximum() const { return visible_max_; }
  CCursorPosDlg* CursorWindow() const { return cursor_.get(); }
  CLegendDlg* LegendWindow() const { return legend_.get(); }
  const std::string& OutputDir() const { return output_dir_; }

  // Events of the window and its chart (public for the window widget and tests).
  void OnKey(int key);
  void OnMouseMoved(QPoint pixel);
  void OnZoomed();
  void OnZoomUndone();
  void OnResized();

  // Answer 304 (write), 305 (write, and every further file), 301 (write under the new
  // name in `path`), 303 (skip) or 2 (cancel) for writing `path`.
  int ConfirmOverwrite(std::string& path, int count);
  void EnableZoomMenu(bool enable);

 protected:
  void DispatchCommand(int id) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override { DestroyWindow(); }

 private:
  bool RunGoing() const { return context_.runGoing && context_.runGoing(); }
  bool Overlay() const;
  bool MultiFile() const;
  int ChartCount() const;
  void RebuildMenu();
  // Builds the shown chart when it has none or needs refreshing, then fits and shows it.
  void ShowChart();
  bool BuildFor(int file);
  void DropChart(int file);
  void ChangeFile(int file, bool grayZoom);
  void ReadAxisRanges();
  void UpdatePlotRect();
  // Once the frame's margins are known, sizes the window so that its frame fills the
  // rectangle it was opened on.
  void FitFrame();
  void SetZoomedRanges();
  void OnChartClicked(int page, int control);
  void ToggleCursorWindow();
  void ToggleLegendWindow();
  void OpenCursorWindow();
  void OpenLegendWindow();
  void OnLegendPick(const SLegendPick& pick);
  void RunOptionsDialog(int id);
  // Axis k's visible value under a pixel position, clamped to the plot rectangle.
  double CursorValue(chart::ChartWidget& chart, int k, QPoint pixel, bool* clamped) const;

  // ---- Output (plot_view_output.cpp) ----
  SChartPicture PictureOf(int file) const;
  void PrintShown(bool withDialog);
  void PrintAll();
  void SaveShown(PictureKind kind);
  void CopyShown(PictureKind kind);
  void FileAll(PictureKind kind);
  void AutomaticOutput();
  // The menu commands' size of a kind from FileOptionsView or ClipOptionsView; false when
  // it is not usable (the box was shown).
  bool FileSize(const COutputOptionsView& view, PictureKind kind, int* width, int* height);
  bool CheckSize(SOutputSize size);
  // Writes file `file`'s chart; refuses input files; false after its box.
  bool WritePicture(const std::string& path, int file, PictureKind kind, int width, int height);
  bool PrintPages(QPrinter* printer, int orientation, SOutputSize size, bool all);
  void OutputError(const std::string& text, const char* caption);

  SPlotViewContext context_;
  SPlotViewState state_;
  std::unique_ptr<CAxisRanges> ranges_;
  std::unique_ptr<CChartBuilder> builder_;
  std::unique_ptr<ui::MenuBar> menu_;
  QPointer<QMenuBar> menu_widget_;
  QPointer<PlotViewWidget> window_;
  QPointer<QWidget> area_;
  QPointer<chart::ChartWidget> connected_;  // the chart whose signals reach this window
  int shown_ = 0;
  int building_ = -1;  // a file's chart being built for output, not shown
  std::string output_dir_;
  bool yes_to_all_ = false;
  bool completed_ = true;  // automatic output: every chart went out
  std::array<double, 5> visible_min_{};
  std::array<double, 5> visible_max_{};
  QRect plot_rect_;
  bool clamped_ = false;
  std::unique_ptr<CCursorPosDlg> cursor_;
  std::unique_ptr<CLegendDlg> legend_;
  bool destroying_ = false;
  QRect frame_target_;  // the frame rectangle to reach once the frame is known
  bool brought_to_front_ = false;
};

}  // namespace castflow::plot
