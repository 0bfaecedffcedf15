// The plot window's visible ranges, plot rectangle, cursor readout, Set Zoomed Ranges and
// its cursor and legend windows.
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/msgbox/message_box.h"
#include "platform/quantity/calc.h"
#include "plot/data/plot_data_file.h"
#include "plot/ranges/serial_date.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/cursor_pos_dlg.h"
#include "plot/window/legend_dlg.h"
#include "plot/window/plot_view.h"

namespace castflow::plot {

namespace {

// Strips spaces but not tabs: "   12.5 " becomes "12.5", and text that is empty or all spaces
// becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Fills visible_min_ and visible_max_ in the user's units for at most five active axes; entries
// past the active count keep their old values. CursorValue, the TS zoom and SetZoomedRanges all
// work from these arrays.
void CPlotView::ReadAxisRanges() {
  chart::ChartWidget* chart = ShownChart();
  if (chart == nullptr) return;
  const CChartViewPsu& working = *context_.working;
  const int n = std::min(5, working.GetActiveAxisCount());
  const bool ts = working.IsTSPlot();
  // Unzoomed, the ranges come straight from ranges_ and need none of the conversions below.
  if (!chart->IsZoomed()) {
    for (int k = 0; k < n; ++k) {
      visible_min_[k] = ranges_->GetAxisMinimum(k);
      visible_max_[k] = ranges_->GetAxisMaximum(k);
    }
    return;
  }
  const bool singleY = !ts && !working.IsSingleX();
  for (int k = 0; k < n; ++k) {
    // These axes follow axis 1, so their ends are mapped from its visible ends. That relies on the
    // loop having stored axis 1 first.
    if (singleY && k >= 2) {
      visible_min_[k] = ranges_->MapAxisValue(1, k, visible_min_[1]);
      visible_max_[k] = ranges_->MapAxisValue(1, k, visible_max_[1]);
      continue;
    }
    chart::AxisRange range = chart->VisibleRange(k);
    // With date and time on, axis 0 is charted as serial dates, which are turned back into elapsed
    // time or plain time.
    if (k == 0 && ranges_->IsDateTimeOn()) {
      auto back = [this](double serial) {
        return state_.dateTime.elapsedTime ? ranges_->SerialDateToElapsed(serial) : SerialDateToTime(serial);
      };
      range = {back(range.minimum), back(range.maximum)};
    }
    // A reversed axis is charted with negated values, so the ends swap as well: -80 to -20 on the
    // chart reads as 20 to 80.
    if (!ts && working.GetPlotAxis(k).ReverseScale) range = {-range.maximum, -range.minimum};
    visible_min_[k] = range.minimum;
    visible_max_[k] = range.maximum;
  }
}

void CPlotView::UpdatePlotRect() {
  if (chart::ChartWidget* chart = ShownChart()) plot_rect_ = chart->Geometry().plot;
}

// Outside the plot rectangle it returns the nearest visible end and sets *clamped. It does not
// reset *clamped, so the caller must start it at false; OnMouseMoved uses this to gather axes 0
// and 1 in one flag.
double CPlotView::CursorValue(chart::ChartWidget& chart, int k, QPoint pixel, bool* clamped) const {
  const chart::ChartGeometry& geometry = chart.Geometry();
  const bool horizontal = geometry.axes[k].horizontal;
  const bool reversed = !context_.working->IsTSPlot() && context_.working->GetPlotAxis(k).ReverseScale;
  double low = visible_min_[k];
  double high = visible_max_[k];
  // On a reversed axis the left or bottom edge shows the larger value: with 20 to 80 visible, a
  // pixel left of the plot gives 80.
  if (reversed) std::swap(low, high);
  if (horizontal) {
    if (pixel.x() < plot_rect_.left()) return *clamped = true, low;
    if (pixel.x() > plot_rect_.right()) return *clamped = true, high;
  } else {
    // Pixel y grows downwards, so above the plot means the high end.
    if (pixel.y() < plot_rect_.top()) return *clamped = true, high;
    if (pixel.y() > plot_rect_.bottom()) return *clamped = true, low;
  }
  double value = chart.PixelToData(k, pixel);
  if (k == 0 && ranges_->IsDateTimeOn()) {
    value = state_.dateTime.elapsedTime ? ranges_->SerialDateToElapsed(value) : SerialDateToTime(value);
  }
  return reversed ? -value : value;
}

void CPlotView::OnMouseMoved(QPoint pixel) {
  chart::ChartWidget* chart = ShownChart();
  if (chart == nullptr || !cursor_ || !cursor_->IsCreated() || context_.places == nullptr || !context_.places->cursorOpen) return;
  if (plot_rect_.isEmpty()) UpdatePlotRect();
  const int n = std::min(5, context_.working->GetActiveAxisCount());
  std::array<double, 5> values{};
  bool clamped = false;
  values[0] = CursorValue(*chart, 0, pixel, &clamped);
  values[1] = CursorValue(*chart, 1, pixel, &clamped);
  for (int k = 2; k < n; ++k) {
    // Extra axes follow axis 1's position, clamped by their own reversal.
    bool ignored = false;
    // Uses a flag of its own, since axis 1's clamping has already been counted in clamped.
    const double along = CursorValue(*chart, 1, pixel, &ignored);
    const bool inside = !ignored;
    const bool reversed = context_.working->GetPlotAxis(k).ReverseScale != 0;
    double value = ranges_->MapAxisValue(1, k, along);
    if (!inside) {
      const bool horizontal = chart->Geometry().axes[1].horizontal;
      const bool beforeStart = horizontal ? pixel.x() < plot_rect_.left() : pixel.y() > plot_rect_.bottom();
      // Before the start, a normal axis gives its minimum and a reversed one its maximum; past the
      // far end it is the other way round.
      value = beforeStart != reversed ? visible_min_[k] : visible_max_[k];
    }
    values[k] = value;
  }
  // A readout outside the plot goes out once, clamped; the next ones wait until it is back.
  if (!clamped_) cursor_->ShowValues(values.data());
  clamped_ = clamped;
}

// Offers the visible ranges as fixed axis ranges. Nothing is changed until the user answers Yes;
// the ranges then go into the setup record, not the working copy, and a new plot run is requested.
void CPlotView::SetZoomedRanges() {
  if (RunGoing()) return;
  CChartViewPsu& working = *context_.working;
  const int n = std::min(5, working.GetActiveAxisCount());
  const CPlotDataFile& file = *context_.files[shown_];
  std::string text = "Do you want to set these ranges on your axis tabs?\n\n";
  for (int k = 0; k < n; ++k) {
    const CAxis& axis = working.GetPlotAxis(k);
    // TS axes have no single data column here; -1 leads to the "%g" format and to the label taken
    // from the chart or the custom text.
    const int column = working.IsTSPlot() ? -1 : context_.columns[k];
    const CCalc* calc = column >= 0 ? file.GetColumn(column) : nullptr;
    std::string label = axis.AutoLabel && column >= 0 ? file.GetDisplayName(column) : axis.CustomLabel;
    if (working.IsTSPlot() && axis.AutoLabel && ShownChart() != nullptr) label = ShownChart()->Model().axes[k].label;
    label = label.substr(0, CChartBuilder::kLabelLength);
    const std::string format = calc != nullptr ? calc->GetNumberFormat() : std::string("%g");
    char low[64], high[64];
    // The column's number format is used as a printf format and must take exactly one double. With
    // "%g", 20 to 80 on an axis labelled Temp gives "Temp, 20 to 80."
    std::snprintf(low, sizeof low, format.c_str(), visible_min_[k]);
    std::snprintf(high, sizeof high, format.c_str(), visible_max_[k]);
    text += label + ", " + Trimmed(low) + " to " + Trimmed(high) + ".\n";
  }
  if (MessageBox(this, text.c_str(), "Zoomed Ranges", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (int k = 0; k < n; ++k) {
    CAxis& axis = working.IsTSPlot() ? context_.setup->TS_PlotSetup.Axis[k] : context_.setup->Axis[k];
    // TS plots keep their axes in a separate part of the setup record.
    axis.AutoRange = 0;
    axis.FixedMinimum = visible_min_[k];
    axis.FixedMaximum = visible_max_[k];
    if (context_.refreshAxisPage) context_.refreshAxisPage(2 + k);
  }
  if (context_.startPlotRun) context_.startPlotRun();
  EnableZoomMenu(false);
}

void CPlotView::CloseCursorAndLegend() {
  if (context_.places != nullptr) {
    // Noted before the windows are destroyed, because IsCreated() would be false afterwards.
    // WM_PLOT_DRAWN reads the notes to reopen them.
    context_.places->cursorWasOpen = cursor_ && cursor_->IsCreated();
    context_.places->legendWasOpen = legend_ && legend_->IsCreated();
  }
  if (cursor_) cursor_->DestroyWindow();
  if (legend_) legend_->DestroyWindow();
  cursor_.reset();
  legend_.reset();
  if (context_.places != nullptr) context_.places->cursorOpen = false;
  // The menu may not exist yet, and its legend item is not present in all layouts.
  if (menu_) {
    menu_->SetItemText(ID_PLOT_CURSOR, "Show &Cursor Position...");
    if (menu_->HasItem(ID_PLOT_LEGEND)) menu_->SetItemText(ID_PLOT_LEGEND, "Show &Plot Legend...");
  }
}

void CPlotView::OpenCursorWindow() {
  cursor_ = std::make_unique<CCursorPosDlg>(*context_.working, context_.files, context_.columns, context_.places, this);
  cursor_->Create();
  menu_->SetItemText(ID_PLOT_CURSOR, "Hide &Cursor Position");
  // OnMouseMoved sends no readouts unless this flag is set.
  if (context_.places != nullptr) context_.places->cursorOpen = true;
  // Lets the new window receive its first readout even if the pointer is outside the plot.
  clamped_ = false;
  if (window_) window_->activateWindow();
}

void CPlotView::ToggleCursorWindow() {
  if (cursor_ && cursor_->IsCreated()) {
    // Just the window is closed here; cursor_ is released and the menu text changed when OnMessage
    // handles WM_CURSOR_CLOSED.
    cursor_->DestroyWindow();
    return;
  }
  OpenCursorWindow();
}

void CPlotView::OpenLegendWindow() {
  CChartViewPsu& working = *context_.working;
  // Brings back the highlight choice saved by WM_LEGEND_CLOSED: the symbol for a monochrome plot,
  // otherwise the colour. It has to be in the working copy before the legend is created from it.
  if (working.MonchromePlot) {
    working.OverlaySetup.HighlightSymbol = context_.setup->OverlaySetup.HighlightSymbol;
  } else {
    working.OverlaySetup.HighlightColor = context_.setup->OverlaySetup.HighlightColor;
  }
  legend_ = CreateLegendDlg(working, context_.places, this);
  legend_->Create();
  if (menu_->HasItem(ID_PLOT_LEGEND)) menu_->SetItemText(ID_PLOT_LEGEND, "Hide &Plot Legend");
  if (window_) window_->activateWindow();
}

void CPlotView::ToggleLegendWindow() {
  // The legend belongs to overlay plots, so the command does nothing for separate charts.
  if (!Overlay()) return;
  if (legend_ && legend_->IsCreated()) {
    legend_->DestroyWindow();
    return;
  }
  OpenLegendWindow();
}

}  // namespace castflow::plot
