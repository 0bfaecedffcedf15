/*
 * Runs the plot window from opening to closing: the constructor wires the chart builder to the
 * window through hooks, Create makes the widgets and shows the first chart, and DestroyWindow
 * takes everything down. Menu commands and arrow keys meet in DispatchCommand, while work that has
 * to wait for the event loop arrives in OnMessage. The charts and their refresh flags live in
 * state_, indexed by file; shown_ selects one of them, and ranges_ has to be set to the same file.
 * While a plot run is going, ShowChart and ChangeFile return without doing anything.
 */
#include "plot/window/plot_view.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "framework/core/output_overwrite.h"
#include "platform/msgbox/message_box.h"
#include "platform/quantity/calc.h"
#include "plot/data/plot_data_file.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/cursor_pos_dlg.h"
#include "plot/window/legend_dlg.h"
#include "plot/window/plot_view_menu.h"
#include "plot/window/plot_view_widget.h"
#include "plot/window/window_place.h"

namespace castflow::plot {

namespace {

constexpr int kTitlePage = 1;
constexpr int kTitleControl = 326;
// Axis k has its setup page at 2 + k, so axis 0 is on page 2 and axis 1 on page 3; SetZoomedRanges
// counts the same way.
constexpr int kFirstAxisPage = 2;
constexpr int kAxisLabelControl = 302;
constexpr int kAxisScaleControl = 303;

// The frame rectangle (title bar included) the window opens on: the remembered one, moved
// and if need be shrunk so that it lies wholly on the screen it is mostly on; an empty one
// is the default beside the primary screen's top left.
QRect UsableRect(const QRect& remembered) {
  const QRect primary = PrimaryScreenArea();
  if (remembered.width() <= 0 || remembered.height() <= 0) {
    // On a 1920 x 1080 screen at (0, 0) this gives a 960 x 540 frame at (40, 40).
    return QRect(primary.left() + 40, primary.top() + 40, primary.width() / 2, primary.height() / 2);
  }
  return MovedInto(remembered, ScreenAreaOf(remembered, primary));
}

}  // namespace

CPlotView::CPlotView(SPlotViewContext context) : context_(std::move(context)) {
  // The framework's dialog is a fallback; a handler given by the caller is kept.
  if (!context_.askOverwrite) {
    context_.askOverwrite = [](std::string& path, HWND owner, int count) {
      return ShowOutputOverwriteDialog(path, owner, count);
    };
  }
  output_dir_ = context_.setup != nullptr ? context_.setup->OutputDir : std::string();
  state_.Reset(static_cast<int>(context_.files.size()));
  // Has to exist before builder_, which is handed *ranges_ below.
  ranges_ = std::make_unique<CAxisRanges>(*context_.working, context_.files, context_.columns, 0);
  SPlotViewHooks hooks;
  hooks.chartParent = [this]() -> QWidget* { return area_.data(); };
  hooks.closeCursorAndLegend = [this] { CloseCursorAndLegend(); };
  // The hook's two flags are ignored because RebuildMenu works out Overlay() and MultiFile()
  // itself.
  hooks.rebuildMenuBar = [this](bool, bool) { RebuildMenu(); };
  hooks.setWindowTitle = [this](const std::string& title) {
    // The title is left alone while building_ holds a file number, so a chart built for output
    // does not rename the window.
    if (building_ < 0 && window_) window_->setWindowTitle(QString::fromStdString(title));
  };
  hooks.startPlotRun = [this] {
    if (!RunGoing() && context_.startPlotRun) context_.startPlotRun();
  };
  hooks.refreshAxisPage = [this](int page) {
    if (context_.refreshAxisPage) context_.refreshAxisPage(page);
  };
  builder_ = std::make_unique<CChartBuilder>(*context_.working, *context_.setup, context_.files, context_.columns,
                                             *ranges_, state_, hooks);
}

CPlotView::~CPlotView() { DestroyWindow(); }

// With three files and overlay on, this is true and there is one chart; with overlay off,
// MultiFile is true and there are three. With a single file both are false, whatever the overlay
// setting.
bool CPlotView::Overlay() const { return context_.working->IsOverlay() && context_.files.size() > 1; }
bool CPlotView::MultiFile() const { return !Overlay() && context_.files.size() > 1; }
int CPlotView::ChartCount() const { return Overlay() ? 1 : static_cast<int>(context_.files.size()); }

// Null as long as the shown file has no chart, so callers test the result.
chart::ChartWidget* CPlotView::ShownChart() const {
  return shown_ < static_cast<int>(state_.charts.size()) ? state_.charts[shown_].data() : nullptr;
}

void CPlotView::Create() {
  PlotViewWidget::Events events;
  events.key = [this](int key) { OnKey(key); };
  events.geometry = [this] { OnResized(); };
  events.close = [this] { DestroyWindow(); };
  auto* window = new PlotViewWidget(std::move(events));
  // Closing must not delete the widget, because DestroyWindow still uses it and schedules the
  // deletion itself.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window_ = window;
  window->setWindowTitle(QString::fromStdString(CChartBuilder::kWindowTitle));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  area_ = new QWidget(window);
  layout->addWidget(area_);
  AdoptRoot(window);
  state_.menuOverlay = Overlay();
  state_.menuMultiFile = MultiFile();
  RebuildMenu();
  // A top-level window's position is its frame's; its size is the client area's until the
  // frame's margins are known (FitFrame).
  frame_target_ = UsableRect(context_.places != nullptr ? context_.places->window : QRect());
  window->move(frame_target_.topLeft());
  window->resize(frame_target_.size());
  if (context_.minimized) {
    window->showMinimized();
  } else {
    window->show();
    FitFrame();
  }
  ShowChart();
  // Posted rather than called, so the output starts from the message loop after Create has
  // returned.
  if (context_.automatic || context_.minimized) PostMessage(this, WM_AUTO_PLOT_OUTPUT);
}

// May be called repeatedly: without a created window, or while a call is already under way, it
// does nothing. The destructor relies on this after an earlier close.
void CPlotView::DestroyWindow() {
  if (destroying_ || !IsCreated()) return;
  // Closing the child windows and hiding this one can raise events that lead back here; the flag
  // stops the second entry.
  destroying_ = true;
  CloseCursorAndLegend();
  for (int i = 0; i < static_cast<int>(state_.charts.size()); ++i) DropChart(i);
  QWidget* window = window_.data();
  if (menu_) menu_->Unrealise();
  DetachRoot();
  ForgetControls();
  if (window != nullptr) {
    window->hide();
    // Deletion is deferred because this can run inside the window's own close event or a command
    // from its menu.
    window->deleteLater();
  }
  destroying_ = false;
  // Kept last, so that no member is used here once the module has been told to forget the window.
  if (context_.destroyed) context_.destroyed();
}

// Makes a whole new menu from the present state: the file names, the shown file and whether the
// cursor and legend objects exist. The old menu is unrealised and its widget deleted before menu_
// is replaced.
void CPlotView::RebuildMenu() {
  std::vector<std::string> names;
  for (const CPlotDataFile* file : context_.files) names.push_back(file->GetFileName());
  auto menu = std::make_unique<ui::MenuBar>();
  BuildPlotViewMenu(*menu, Overlay(), MultiFile(), names, shown_, cursor_ != nullptr, legend_ != nullptr);
  if (menu_) menu_->Unrealise();
  delete menu_widget_.data();
  menu_ = std::move(menu);
  if (window_) {
    menu_widget_ = menu_->Realise(window_, [this](int id) { DispatchCommand(id); });
    window_->layout()->setMenuBar(menu_widget_);
  }
}

// Builds the chart of a file that need not be the shown one. ranges_ points at that file during
// the build and goes back to shown_ afterwards, whether or not the build worked; otherwise later
// range reads would use the wrong file.
bool CPlotView::BuildFor(int file) {
  ranges_->SetCurrentFile(file);
  const bool built = builder_->BuildChart(file);
  ranges_->SetCurrentFile(shown_);
  return built;
}

// An index outside the chart list is ignored. The refresh flag can be cleared because ShowChart
// builds a missing chart anyway.
void CPlotView::DropChart(int file) {
  if (file < 0 || file >= static_cast<int>(state_.charts.size())) return;
  delete state_.charts[file].data();
  state_.charts[file] = nullptr;
  state_.refresh[file] = false;
}

// A chart that exists and is not marked for refresh is just fitted and shown again; WM_PLOT_DRAWN
// is posted after a build, not after such a reuse.
void CPlotView::ShowChart() {
  if (!window_ || RunGoing()) return;
  chart::ChartWidget* chart = ShownChart();
  if (chart == nullptr || state_.refresh[shown_]) {
    if (!BuildFor(shown_)) return;
    // Fetched again because the build may have put a different widget in the slot.
    chart = ShownChart();
    if (chart == nullptr) return;
    PostMessage(this, WM_PLOT_DRAWN);
  }
  // Connecting the same chart twice would run each handler twice. connected_ is a QPointer and
  // becomes null when its chart is deleted, so a new chart at the same address is still recognised
  // as new.
  if (chart != connected_) {
    connected_ = chart;
    QObject::connect(chart, &chart::ChartWidget::focusReceived, window_, [this] {
      // The keyboard focus goes back to the window, whose key event feeds OnKey.
      if (window_) window_->setFocus();
    });
    QObject::connect(chart, &chart::ChartWidget::titleClicked, window_,
                     [this] { OnChartClicked(kTitlePage, kTitleControl); });
    QObject::connect(chart, &chart::ChartWidget::axisClicked, window_, [this](int axis, chart::ChartPart part) {
      // A click on axis 1's label asks for page 3, control 302; a click on another part of that
      // axis asks for control 303.
      OnChartClicked(kFirstAxisPage + axis, part == chart::ChartPart::AxisLabel ? kAxisLabelControl : kAxisScaleControl);
    });
    QObject::connect(chart, &chart::ChartWidget::zoomed, window_, [this] { OnZoomed(); });
    QObject::connect(chart, &chart::ChartWidget::zoomUndone, window_, [this] { OnZoomUndone(); });
    QObject::connect(chart, &chart::ChartWidget::mouseMoved, window_, [this](QPoint pixel) { OnMouseMoved(pixel); });
  }
  chart->setGeometry(area_->rect());
  chart->show();
  chart->update();
  ReadAxisRanges();
  UpdatePlotRect();
}

// Files without a chart need no mark, since they are built when shown. During a run ShowChart
// returns at once, and the marks stay set for a later call.
void CPlotView::RefreshCharts() {
  for (int i = 0; i < static_cast<int>(state_.refresh.size()); ++i) {
    if (state_.charts[i]) state_.refresh[i] = true;
  }
  ShowChart();
}

void CPlotView::Focus() {
  if (!window_) return;
  if (window_->isMinimized()) window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

// Retried from OnResized and WM_PLOT_DRAWN until the frame's margins are known. For a target of
// 960 x 540 and margins of 16 x 39, the client area becomes 944 x 501.
void CPlotView::FitFrame() {
  if (!window_ || frame_target_.isNull() || !window_->isVisible() || window_->isMinimized()) return;
  const QRect frame = window_->frameGeometry();
  const QSize margins = frame.size() - window_->geometry().size();
  if (margins.width() <= 0 && margins.height() <= 0) return;  // no frame yet (or none at all)
  const QRect target = frame_target_;
  // Cleared before resizing, because the resize can call OnResized and so come back here; it also
  // leaves later resizing to the user.
  frame_target_ = QRect();
  if (frame == target) return;
  window_->resize(target.size() - margins);
  window_->move(target.topLeft());
}

void CPlotView::OnResized() {
  if (!window_) return;
  if (chart::ChartWidget* chart = ShownChart()) {
    chart->setGeometry(area_->rect());
    // An empty plot_rect_ means that no chart has been laid out yet; ShowChart fills it in.
    if (!plot_rect_.isEmpty()) UpdatePlotRect();
  }
  FitFrame();
  // A maximized or minimized frame is not remembered, so the last normal rectangle is what the
  // next window opens on.
  if (context_.places != nullptr && !window_->isMaximized() && !window_->isMinimized()) {
    context_.places->window = window_->frameGeometry();
    if (context_.placesChanged) context_.placesChanged();
  }
}

// The caller must pass a valid file index. The outgoing chart is unchecked in the menu and dropped
// while shown_ still names it; shown_ and ranges_ then move together before ShowChart builds the
// new one.
void CPlotView::ChangeFile(int file, bool grayZoom) {
  if (file == shown_ || RunGoing()) return;
  builder_->RestoreTsRanges();
  menu_->CheckItem(ID_PLOT_FILE_FIRST + shown_, false);
  DropChart(shown_);
  shown_ = file;
  ranges_->SetCurrentFile(shown_);
  menu_->CheckItem(ID_PLOT_FILE_FIRST + shown_, true);
  state_.chartCreatedBefore = false;
  if (grayZoom) EnableZoomMenu(false);
  ShowChart();
}

void CPlotView::OnKey(int key) {
  if (!MultiFile()) return;
  const int count = static_cast<int>(context_.files.size());
  switch (key) {
    case Qt::Key_End: ChangeFile(count - 1, false); break;
    case Qt::Key_Home: ChangeFile(0, false); break;
    case Qt::Key_Left:
    // The arrow keys go through the menu commands and so wrap around at either end, whereas Home
    // and End jump straight to a file.
    case Qt::Key_Up: DispatchCommand(ID_PLOT_PRIOR); break;
    case Qt::Key_Right:
    case Qt::Key_Down: DispatchCommand(ID_PLOT_NEXT); break;
    default: break;
  }
}

void CPlotView::EnableZoomMenu(bool enable) {
  menu_->EnableItem(ID_PLOT_UNDO_ZOOM, enable);
  menu_->EnableItem(ID_PLOT_SET_ZOOMED_RANGES, enable);
}

void CPlotView::OnChartClicked(int page, int control) {
  if (context_.focusSetupControl) context_.focusSetupControl(page, control);
}

void CPlotView::OnZoomed() {
  // Has to come first, as the TS zoom below is given the visible ranges of axes 0 and 1.
  ReadAxisRanges();
  if (context_.working->IsTSPlot() && !RunGoing()) {
    builder_->ApplyTsZoom(visible_min_[0], visible_max_[0], visible_min_[1], visible_max_[1]);
  }
  EnableZoomMenu(true);
}

// Reached from the chart's zoomUndone signal and, for a TS chart already redrawn on its zoomed
// box, straight from the menu command.
void CPlotView::OnZoomUndone() {
  ReadAxisRanges();
  if (context_.working->IsTSPlot() && !RunGoing()) builder_->UndoTsZoom();
  EnableZoomMenu(false);
  if (state_.zoomed && !RunGoing() && context_.startPlotRun) context_.startPlotRun();
}

void CPlotView::DispatchCommand(int id) {
  const int files = static_cast<int>(context_.files.size());
  // File items have consecutive ids, one per file, so they are matched as a range. With four
  // files, ID_PLOT_FILE_FIRST + 2 shows file 2.
  if (id >= ID_PLOT_FILE_FIRST && id < ID_PLOT_FILE_FIRST + files) {
    if (MultiFile()) ChangeFile(id - ID_PLOT_FILE_FIRST, true);
    return;
  }
  switch (id) {
    case ID_PLOT_PRINT: PrintShown(true); break;
    case ID_PLOT_PRINT_ALL: PrintAll(); break;
    case ID_PLOT_FILE_METAFILE: SaveShown(PictureKind::Metafile); break;
    case ID_PLOT_FILE_JPEG: SaveShown(PictureKind::Jpeg); break;
    case ID_PLOT_FILE_BITMAP: SaveShown(PictureKind::Bitmap); break;
    case ID_PLOT_CLIP_METAFILE: CopyShown(PictureKind::Metafile); break;
    case ID_PLOT_CLIP_JPEG: CopyShown(PictureKind::Jpeg); break;
    case ID_PLOT_CLIP_BITMAP: CopyShown(PictureKind::Bitmap); break;
    case ID_PLOT_FILE_ALL_METAFILE: FileAll(PictureKind::Metafile); break;
    case ID_PLOT_FILE_ALL_JPEG: FileAll(PictureKind::Jpeg); break;
    case ID_PLOT_FILE_ALL_BITMAP: FileAll(PictureKind::Bitmap); break;
    case ID_PLOT_EXIT: DestroyWindow(); break;
    case ID_PLOT_PRINT_OPTIONS:
    case ID_PLOT_FILE_OPTIONS:
    case ID_PLOT_CLIP_OPTIONS: RunOptionsDialog(id); break;
    case ID_PLOT_CURSOR: ToggleCursorWindow(); break;
    case ID_PLOT_LEGEND: ToggleLegendWindow(); break;
    case ID_PLOT_NEXT:
      if (MultiFile()) ChangeFile((shown_ + 1) % files, true);
      break;
    case ID_PLOT_PRIOR:
      // Adding files keeps the dividend from going negative: from file 0 of 4, (0 + 4 - 1) % 4
      // gives 3.
      if (MultiFile()) ChangeFile((shown_ + files - 1) % files, true);
      break;
    case ID_PLOT_UNDO_ZOOM:
      if (chart::ChartWidget* chart = ShownChart(); chart != nullptr && !RunGoing()) {
        if (chart->IsZoomed()) {
          chart->UndoZoom();
        } else if (context_.working->IsTSPlot() && builder_->IsTsZoomed()) {
          // A zoomed TS chart is drawn anew, unzoomed, on the zoomed box: the undo goes
          // back to the box from before the first zoom.
          OnZoomUndone();
        }
      }
      break;
    case ID_PLOT_SET_ZOOMED_RANGES: SetZoomedRanges(); break;
    default: break;
  }
}

LRESULT CPlotView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_AUTO_PLOT_OUTPUT: AutomaticOutput(); return 0;
    case WM_LEGEND_CLOSED:
      // wParam tells what lParam holds: a highlight colour when nonzero, a highlight symbol when
      // zero. It is kept in the setup record, from which OpenLegendWindow copies it for the next
      // legend.
      if (wParam != 0) {
        context_.setup->OverlaySetup.HighlightColor = static_cast<int>(lParam);
      } else {
        context_.setup->OverlaySetup.HighlightSymbol = static_cast<int>(lParam);
      }
      // A legend whose window exists when this message is handled is kept, and so is its "Hide"
      // menu text.
      if (legend_ && !legend_->IsCreated()) legend_.reset();
      if (!legend_ && menu_->HasItem(ID_PLOT_LEGEND)) menu_->SetItemText(ID_PLOT_LEGEND, "Show &Plot Legend...");
      if (context_.placesChanged) context_.placesChanged();
      return 0;
    case WM_LEGEND_PICK:
      // wParam carries a pointer, so the pick must stay alive until this call returns.
      if (wParam != 0) OnLegendPick(*reinterpret_cast<const SLegendPick*>(wParam));
      return 0;
    case WM_CURSOR_CLOSED:
      if (cursor_ && !cursor_->IsCreated()) cursor_.reset();
      if (!cursor_) menu_->SetItemText(ID_PLOT_CURSOR, "Show &Cursor Position...");
      if (context_.placesChanged) context_.placesChanged();
      return 0;
    case WM_PLOT_DRAWN:
      FitFrame();
      if (!brought_to_front_ && window_ && !context_.automatic && !context_.minimized) {
        // The first chart: the window comes in front of the sheet it was started from.
        brought_to_front_ = true;
        Focus();
      }
      if (context_.places != nullptr) {
        // Reopens what CloseCursorAndLegend noted as open. The notes are cleared below so that the
        // next drawn chart does not reopen windows the user has closed since.
        if (context_.places->cursorWasOpen && !cursor_) OpenCursorWindow();
        if (context_.places->legendWasOpen && !legend_ && Overlay()) OpenLegendWindow();
        context_.places->cursorWasOpen = false;
        context_.places->legendWasOpen = false;
      }
      if (const std::string text = state_.TakeRangeMessage(); !text.empty()) {
        MessageBox(this, text.c_str(), "Cannot Show Contours", MB_OK | MB_ICONEXCLAMATION);
      }
      return 0;
    default: return 0;
  }
}

// Picking the highlighted cell again removes the highlight: two picks of row 2, column 0 end at
// (-1, -1).
void CPlotView::OnLegendPick(const SLegendPick& pick) {
  SLegendHighlight& highlight = state_.highlight;
  if (highlight.row == pick.row && highlight.column == pick.column) {
    highlight.row = -1;
    highlight.column = -1;
  } else {
    highlight.row = pick.row;
    highlight.column = pick.column;
  }
  highlight.color = pick.color;
  highlight.symbol = pick.symbol;
  if (RunGoing()) return;
  // Without the mark ShowChart would reuse the existing chart, which was built with the previous
  // highlight.
  if (ShownChart() != nullptr) state_.refresh[shown_] = true;
  ShowChart();
}

}  // namespace castflow::plot
