/*
 * Fills a chart widget's model from the run's working setup, the files' columns and the ranges
 * object. BuildChart is the entry: it settles the plot type, keeps or replaces the file's widget,
 * sets the general look and then hands over to the single-X or single-Y builder for axes and
 * series. What must outlast one builder, such as the widgets, the settings they were built with
 * and the TS zoom, lives in the shared SPlotViewState. A zoomed widget keeps its ranges and series
 * and only has its styling and labels renewed. For a TS zoom, ApplyTsZoom writes the zoomed ranges
 * to the setup record and starts a run, and DrawContours later puts the earlier ranges back.
 */
#include "plot/builder/chart_builder.h"

#include <algorithm>
#include <cstdio>

#include "plot/builder/contours.h"
#include "plot/data/plot_data_file.h"
#include "plot/ranges/axis_data.h"
#include "plot/ranges/axis_ranges.h"
#include "plot/setup/chart_view_psu.h"

namespace castflow::plot {

namespace {

constexpr int kElapsedTimeId = 84;
constexpr int kTsColumn = 4;  // the overlay tables' column of TS plots

chart::FontSize FontSizeOf(int index) {
  return index == 0 ? chart::FontSize::Large : index == 1 ? chart::FontSize::Medium : chart::FontSize::Small;
}

// An index outside 0 to 3 gives no grid lines; GridStyleOf falls back to thin solid lines in the
// same way.
chart::GridLines GridLinesOf(int index) {
  static constexpr chart::GridLines kLines[] = {chart::GridLines::Both, chart::GridLines::Horizontal,
                                                chart::GridLines::Vertical, chart::GridLines::None};
  return index >= 0 && index < 4 ? kLines[index] : chart::GridLines::None;
}

chart::GridStyle GridStyleOf(int index) {
  static constexpr chart::GridStyle kStyles[] = {chart::GridStyle::ThinSolid, chart::GridStyle::ThickSolid,
                                                 chart::GridStyle::Dotted, chart::GridStyle::Dashed};
  return index >= 0 && index < 4 ? kStyles[index] : chart::GridStyle::ThinSolid;
}

chart::SymbolSize SymbolSizeOf(int index) {
  return index == 2 ? chart::SymbolSize::Large : index == 1 ? chart::SymbolSize::Medium : chart::SymbolSize::Small;
}

// Keeps the low 24 bits, so whatever a stored setting holds in its top byte never reaches the
// chart.
chart::ColorRef Color(int value) { return static_cast<chart::ColorRef>(value) & 0xFFFFFFu; }

}  // namespace

// Takes the settings that NeedsNewChart compares for a zoomed chart. A setting left out here can
// change without the zoomed chart being replaced.
SAxisBuildState SAxisBuildState::Of(const CAxis& axis) {
  SAxisBuildState state;
  state.LinearScale = axis.LinearScale;
  state.AutoRange = axis.AutoRange;
  state.FixedMinimum = axis.FixedMinimum;
  state.FixedMaximum = axis.FixedMaximum;
  state.AutoDivisions = axis.AutoDivisions;
  state.MajorDivisions = axis.MajorDivisions;
  state.MinorDivisions = axis.MinorDivisions;
  state.ReverseScale = axis.ReverseScale;
  return state;
}

// Deletes the widgets at once, unlike CreateChart, so it must not run from inside a chart's own
// event handler. A QPointer whose widget is already gone yields null, which delete accepts. With
// all refresh flags false, the next BuildChart of each file makes a new widget.
void SPlotViewState::Reset(int files) {
  for (QPointer<chart::ChartWidget>& chart : charts) delete chart.data();
  charts.assign(std::max(0, files), nullptr);
  refresh.assign(std::max(0, files), false);
  chartCreatedBefore = false;
  builtWith = {};
  zoomed = false;
  dateTime = {};
  highlight = {};
  contourBox = {};
  tsZoom = {};
  rangeMessage.clear();
}

std::string SPlotViewState::TakeRangeMessage() {
  std::string message;
  // The swap empties the stored message, so each one is handed out once.
  message.swap(rangeMessage);
  return message;
}

CChartBuilder::CChartBuilder(CChartViewPsu& working, CChartViewPsu& setup, std::vector<const CPlotDataFile*> files,
                             std::array<int, 5> columns, CAxisRanges& ranges, SPlotViewState& state, SPlotViewHooks hooks)
    : working_(working), setup_(setup), files_(std::move(files)), columns_(columns), ranges_(ranges), state_(state),
      hooks_(std::move(hooks)) {
  // The state outlives the builder, so existing charts are kept for a new run unless the number of
  // files has changed.
  if (static_cast<int>(state_.charts.size()) != FileCount()) state_.Reset(FileCount());
}

int CChartBuilder::PlotType() const { return working_.PlotType.value; }
bool CChartBuilder::Overlay() const { return working_.IsOverlay(); }
bool CChartBuilder::IsMultiFileView() const { return FileCount() >= 2 && !Overlay(); }
const CAxis& CChartBuilder::PlotAxis(int k) const { return working_.GetPlotAxis(k); }

chart::ChartWidget* CChartBuilder::Chart(int fileIndex) const {
  // The result is also null when the widget was destroyed elsewhere, for example together with its
  // parent, because the slot is a QPointer.
  if (fileIndex < 0 || fileIndex >= static_cast<int>(state_.charts.size())) return nullptr;
  return state_.charts[fileIndex].data();
}

bool CChartBuilder::CreateChart(int fileIndex) {
  if (fileIndex < 0 || fileIndex >= FileCount()) return false;
  QWidget* parent = hooks_.chartParent ? hooks_.chartParent() : nullptr;
  auto* chart = new chart::ChartWidget(parent);
  // The first chart after Reset or ApplyTsZoom finds the flag cleared and leaves the cursor and
  // legend windows alone; later ones close them before the chart they belong to is replaced.
  if (state_.chartCreatedBefore) {
    if (hooks_.closeCursorAndLegend) hooks_.closeCursorAndLegend();
  } else {
    state_.chartCreatedBefore = true;
  }
  // The old chart may be the one whose zoom asked for this chart (its mouse handler is
  // still running): it goes away once control is back in the event loop.
  if (chart::ChartWidget* old = state_.charts[fileIndex].data()) {
    old->hide();
    old->deleteLater();
  }
  state_.charts[fileIndex] = chart;
  // Without a parent the chart is neither placed nor shown, and no parent deletes it; it stays
  // until it is replaced or Reset runs.
  if (parent != nullptr) {
    chart->setGeometry(parent->rect());
    chart->show();
  }
  state_.zoomed = false;
  return true;
}

// Decides from the settings of the last build whether the widget can be reused. An unzoomed chart
// gets its axes and series rewritten in place, so only fewer axes or another plot type rule it
// out. A zoomed one keeps its ranges and data, so a changed axis setting also calls for a new
// chart.
bool CChartBuilder::NeedsNewChart(int n, bool zoomed) const {
  const SChartBuiltWith& built = state_.builtWith;
  if (n < built.activeAxisCount || PlotType() != built.plotType) return true;
  if (!zoomed) return false;
  if (built.dateTimeAllowed && PlotAxis(0).ShowDateTime != built.showDateTime) return true;
  for (int k = 0; k < n; ++k) {
    if (SAxisBuildState::Of(PlotAxis(k)) != built.axes[k]) return true;
  }
  return false;
}

bool CChartBuilder::BuildChart(int fileIndex) {
  if (fileIndex < 0 || fileIndex >= FileCount()) return false;
  // One file: an overlay type is drawn as its plain type, and the run's copy says so.
  if (FileCount() == 1) {
    // This has to come before Overlay() is read below, since it changes the answer. It relies on
    // each overlay type being numbered one above its plain type.
    const int type = PlotType();
    if (type == PLOT_SINGLE_X_OVERLAY || type == PLOT_SINGLE_Y_OVERLAY || type == PLOT_TS_OVERLAY) {
      working_.PlotType.SetValue(type - 1);
    }
  }
  const bool overlay = Overlay();
  const bool multiFile = IsMultiFileView();
  const int files = FileCount();
  if (hooks_.setWindowTitle) {
    char title[96];
    if (multiFile) {
      // The second of three files gives "Chart View View, 2/3".
      std::snprintf(title, sizeof title, "%s, %d/%d", kWindowTitle, fileIndex + 1, files);
    } else {
      std::snprintf(title, sizeof title, "%s%s", kWindowTitle, overlay ? ", Overlay" : "");
    }
    hooks_.setWindowTitle(title);
  }
  const int n = working_.GetActiveAxisCount();

  // A chart is reused only when its refresh flag was set beforehand; the flag is used up below, so
  // the next build makes a new chart unless it is set again.
  if (!state_.refresh[fileIndex] || Chart(fileIndex) == nullptr) {
    if (!CreateChart(fileIndex)) return false;
  } else {
    if (overlay != state_.menuOverlay || multiFile != state_.menuMultiFile) {
      state_.menuOverlay = overlay;
      state_.menuMultiFile = multiFile;
      if (hooks_.rebuildMenuBar) hooks_.rebuildMenuBar(overlay, multiFile);
    }
    const bool zoomed = Chart(fileIndex)->IsZoomed();
    if (NeedsNewChart(n, zoomed)) {
      if (!CreateChart(fileIndex)) return false;
    } else {
      // CreateChart has already cleared this flag on the other paths, so only a kept chart can
      // carry its zoom over.
      state_.zoomed = zoomed;
    }
  }
  state_.refresh[fileIndex] = false;
  chart::ChartWidget* widget = Chart(fileIndex);
  chart::ChartModel& model = widget->Model();
  // Stored only now because NeedsNewChart had to compare against the previous count.
  state_.builtWith.activeAxisCount = n;

  const CPlotDataFile& file = *files_[fileIndex];
  std::string title = working_.Title;
  if (working_.AddFileName) {
    if (!title.empty()) title += ", ";
    title += file.GetFileName();
  }
  // The cut comes after the file name is appended, so a long title can lose part or all of that
  // name.
  model.title = chart::CutToCharacters(title, kTitleLength);
  model.subtitle.clear();

  model.font_face = working_.FontType;
  model.font_size = FontSizeOf(working_.FontSize.value);
  model.monochrome = working_.MonchromePlot != 0;
  if (!model.monochrome) {
    model.title_color = Color(working_.TitleColor);
    model.inside_color = Color(working_.InsideBackColor);
    model.outside_color = Color(working_.OutsideBackColor);
  }
  model.grid_lines = GridLinesOf(working_.GridLine.value);
  model.grid_style = GridStyleOf(working_.GridStyle.value);
  model.grid_in_front = working_.GridInFront != 0;

  // One series per axis beyond the first, times the number of files in an overlay: 3 files and 4
  // axes give 9. Both plot builders size their series list from this, so it must be set before
  // they run.
  state_.builtWith.subsetCount = overlay ? files * (n - 1) : n - 1;
  model.legend.clear();
  if (working_.ShowLineLegends && n > 2) {
    // An overlay names just the first file's series of each axis. With 3 files and n = 4 the
    // entries are 0, 3 and 6, the same series that StyleSeries labels.
    for (int s = 0; s <= n - 2; ++s) model.legend.push_back(overlay ? s * files : s);
  }

  // Asked again because the widget may have been replaced above, and a builder must not skip the
  // data of a new one.
  const bool zoomed = widget->IsZoomed();
  if (working_.IsSingleX()) {
    BuildSingleXPlot(fileIndex, n);
  } else {
    BuildSingleYPlot(fileIndex, n);
  }
  // A zoomed chart still holds the axes and data of its last unzoomed build, so the record of that
  // build is left standing.
  if (!zoomed) {
    state_.builtWith.plotType = PlotType();
    state_.builtWith.overlay = overlay;
    state_.builtWith.multiFile = multiFile;
  }

  if (working_.MonchromePlot || working_.PlotSymbolsOnly) {
    model.symbol_size = SymbolSizeOf(working_.SymbolSize.value);
    model.symbol_frequency = std::max(0, working_.SymbolFrequency);
  }
  model.mark_data_points = working_.MarkDataPoints != 0;
  model.plot_shadow = working_.ShowPlotShadow != 0;
  model.auto_range_padding = working_.AutoRangePadding;
  model.null_x = model.null_y = static_cast<double>(file.GetBadFlag());
  model.lift_pen = working_.LiftPenOverBadData != 0;
  model.print_orientation = working_.PrintOptionsView.Orientation.value;
  widget->update();
  return true;
}

// A custom label wins over everything, then "Date/Time" for axis 0, then the display name of the
// axis's column.
std::string CChartBuilder::AxisLabel(int fileIndex, int k, bool dateTimeOn) const {
  const CAxis& axis = PlotAxis(k);
  std::string label;
  if (!axis.AutoLabel) {
    label = axis.CustomLabel;
  } else if (k == 0 && dateTimeOn) {
    label = "Date/Time";
  } else {
    label = files_[fileIndex]->GetDisplayName(columns_[k]);
  }
  return chart::CutToCharacters(label, kLabelLength);
}

// Hands over the values in the form in which they are drawn. A reversed axis is drawn with negated
// values, which SetAxisRange matches by negating and swapping the limits; the two must change
// together.
CAxisData CChartBuilder::AxisValues(int j, int k, bool zoomed) const {
  CAxisData data = ranges_.AxisData(j, k);
  if (zoomed || data.IsEmpty()) return data;
  const bool ts = working_.IsTSPlot();
  // Axis 0 has no offset, hence k - 1. The offset goes in before the negation, so it applies to
  // the values as they were read.
  if (k >= 1 && Overlay() && FileCount() > 1 && !ts && working_.OverlaySetup.Offset[k - 1] != 0.0) {
    data = ranges_.ApplyOverlayOffset(data, k, j);
  }
  // TS axes are drawn unreversed whatever the record holds: the contours are drawn at
  // plain salinity and temperature.
  if (!ts && PlotAxis(k).ReverseScale) data = CAxisRanges::NegateAxisData(data);
  return data;
}

// Gives the chart values that stay valid after `data` is gone. Transformed data is copied into a
// new vector, while unowned data is taken from the file by j and k, so these must name the file
// and axis it came from.
chart::SeriesValues CChartBuilder::ToSeries(const CAxisData& data, int j, int k) const {
  if (data.IsEmpty()) return {};
  const std::size_t count = static_cast<std::size_t>(std::max(0, data.Count()));
  if (!data.IsOwned()) {
    // The reader's own arrays, shared: a later read puts new arrays in place.
    const CPlotDataFile& file = *files_[j];
    if (data.IsFloat()) return chart::SeriesValues(file.ShareFloatBuffer(columns_[k]), count);
    return chart::SeriesValues(file.ShareDoubleBuffer(columns_[k]), count);
  }
  if (data.IsFloat()) {
    return chart::SeriesValues(std::make_shared<const std::vector<float>>(data.Floats(), data.Floats() + count));
  }
  return chart::SeriesValues(std::make_shared<const std::vector<double>>(data.Doubles(), data.Doubles() + count));
}

// Sets either auto range or fixed limits with their steps. With auto range the stored limits are
// left alone and the divisions are automatic too, whatever the setup says.
void CChartBuilder::SetAxisRange(chart::ChartAxis& axis, int k, bool autoAllowed, bool dateTime, int fileIndex) {
  const CAxis& settings = PlotAxis(k);
  const bool reversed = !working_.IsTSPlot() && settings.ReverseScale;
  double lo = ranges_.GetAxisMinimum(k);
  double hi = ranges_.GetAxisMaximum(k);
  // A range of 10 to 100 becomes -100 to -10, to fit the negated data. The old minimum is saved
  // first because lo is overwritten before hi is computed.
  if (reversed) {
    const double minimum = lo;
    lo = -hi;
    hi = -minimum;
  }
  if (autoAllowed && settings.AutoRange) {
    axis.auto_range = true;
    axis.auto_divisions = true;
    return;
  }
  if (dateTime) {
    lo = ranges_.ToSerialDate(lo, fileIndex);
    hi = ranges_.ToSerialDate(hi, fileIndex);
  }
  axis.auto_range = false;
  axis.minimum = lo;
  axis.maximum = hi;
  axis.auto_divisions = settings.AutoDivisions != 0;
  // A range of 0 to 100 with 5 major and 4 minor divisions gives steps of 20 and 5. A count of
  // zero or less gives step 0, and without a major step the minor step is 0 as well.
  if (!axis.auto_divisions) {
    axis.major_step = settings.MajorDivisions > 0 ? (hi - lo) / settings.MajorDivisions : 0.0;
    axis.minor_step = settings.MinorDivisions > 0 ? axis.major_step / settings.MinorDivisions : 0.0;
  }
}

void CChartBuilder::RememberAxis(int k) { state_.builtWith.axes[k] = SAxisBuildState::Of(PlotAxis(k)); }

void CChartBuilder::StyleSeries(chart::ChartModel& model, int fileIndex, int k, int n, bool ts) {
  const bool overlay = Overlay();
  const int files = FileCount();
  const CAxis& axis = PlotAxis(k);
  const COverlaySetup& grids = working_.OverlaySetup;
  const int column = ts ? kTsColumn : k - 1;
  const bool symbols = working_.MonchromePlot || working_.PlotSymbolsOnly;
  const int subsets = overlay ? files : 1;
  for (int j = 0; j < subsets; ++j) {
    // Must match the layout used when the series are filled: grouped by axis, then by file. With 3
    // files, axis 2 of file 1 is series (2 - 1) * 3 + 1 = 4.
    const std::size_t s = static_cast<std::size_t>(overlay ? (k - 1) * files + j : k - 1);
    // A zoomed build does not assign the series list anew, so it can be shorter than the axes now
    // ask for.
    if (s >= model.series.size()) model.series.resize(s + 1);
    chart::ChartSeries& series = model.series[s];
    // The overlay tables have a fixed number of rows, so further files start again at the first
    // row's styles.
    const int row = j % COverlaySetup::kRows;
    // A highlight replaces the symbol and colour of its series; the line type still comes from the
    // table.
    const bool highlighted = overlay && state_.highlight.Matches(j, k);
    if (working_.ShowLineLegends && n > 2 && j == 0) series.label = AxisLabel(fileIndex, k, false);
    series.method = working_.PlotSymbolsOnly ? chart::PlotMethod::SymbolsOnly : chart::PlotMethod::Line;
    series.show_symbols = symbols;
    if (symbols) {
      series.symbol = chart::SymbolFromIndex(overlay ? (highlighted ? state_.highlight.symbol : grids.SymbolArray[row][column])
                                                     : axis.LineSymbol.value);
    }
    series.line_type = chart::LineTypeFromIndex(overlay ? grids.LineArray[row][column] : axis.LineType.value);
    if (!working_.MonchromePlot) {
      series.color = Color(overlay ? (highlighted ? state_.highlight.color : grids.ColorArray[row][column]) : axis.LineColor);
    }
  }
}

// Draws axis 0 as the shared X axis and each further axis as a Y axis with its own series. Labels,
// scale type and colours are renewed on every build, ranges and data only while the chart is not
// zoomed.
void CChartBuilder::BuildSingleXPlot(int fileIndex, int n) {
  chart::ChartWidget* widget = Chart(fileIndex);
  chart::ChartModel& model = widget->Model();
  const bool zoomed = widget->IsZoomed();
  const bool overlay = Overlay();
  const int files = FileCount();
  model.family = chart::ChartFamily::SingleX;
  // Set before the date/time and range questions below, which are asked of the same object.
  ranges_.SetCurrentFile(fileIndex);

  // Date/time X axis.
  state_.dateTime = {};
  const CPlotDataFile& file = *files_[fileIndex];
  const CCalc* x_variable = file.GetColumn(columns_[0]);
  const bool date_time_allowed = ranges_.IsDateTimeAllowed();
  const bool date_time_on = ranges_.IsDateTimeOn();
  state_.dateTime.allowed = date_time_allowed;
  state_.dateTime.on = date_time_on;
  if (x_variable != nullptr && x_variable->GetCalcID() == kElapsedTimeId) {
    state_.dateTime.elapsedTime = true;
    state_.dateTime.elapsedUnit = x_variable->GetUnitID();
  }
  const struct tm& start = file.GetStartTime();
  // tm_mon counts from 0, so January is stored as 1; tm_year goes over unchanged as years since
  // 1900.
  state_.dateTime.start = {start.tm_mon + 1, start.tm_mday, start.tm_year, start.tm_hour, start.tm_min, start.tm_sec};

  const COverlaySetup& grids = working_.OverlaySetup;
  for (int k = 0; k < chart::kAxisCount; ++k) {
    chart::ChartAxis& axis = model.axes[k];
    axis.shown = k < n;
    if (k >= n) continue;
    const CAxis& settings = PlotAxis(k);
    axis.log = !settings.LinearScale;
    axis.reversed = settings.ReverseScale != 0;
    axis.label = AxisLabel(fileIndex, k, date_time_on);
    if (k == 0) {
      axis.color = 0;
      if (!zoomed) {
        axis.date_time = date_time_on;
        SetAxisRange(axis, 0, !overlay, date_time_on, fileIndex);
      }
    } else {
      // An overlay has one colour per file on each axis, so the axis itself takes that of the
      // first row, the first file's.
      axis.color = working_.MonchromePlot || working_.BlackTextAxes ? 0
                   : overlay                                        ? Color(grids.ColorArray[0][k - 1])
                                                                    : Color(settings.LineColor);
      axis.date_time = false;
      if (!zoomed) SetAxisRange(axis, k, !overlay, false, fileIndex);
    }
  }

  if (!zoomed) {
    // Assigning empty series drops the old data, labels and styles, so nothing remains from a
    // build with more files or axes.
    model.series.assign(static_cast<std::size_t>(state_.builtWith.subsetCount), {});
    // An overlay walks through all files; otherwise the loop runs once, for the shown file.
    const int first = overlay ? 0 : fileIndex;
    const int last = overlay ? files - 1 : fileIndex;
    for (int j = first; j <= last; ++j) {
      CAxisData x = AxisValues(j, 0, false);
      // Converted with the file's own index, because each file of an overlay is a separate time
      // series.
      if (date_time_on && !x.IsEmpty()) x = ranges_.ConvertTimeAxisData(x, j);
      // Built once per file and used by all its series, since they share the X axis.
      const chart::SeriesValues x_values = ToSeries(x, j, 0);
      for (int k = 1; k < n; ++k) {
        chart::ChartSeries& series = model.series[overlay ? (k - 1) * files + j : k - 1];
        series.x = x_values;
        series.y = ToSeries(AxisValues(j, k, false), j, k);
        series.axis = k;
      }
    }
    for (int k = 0; k < n; ++k) RememberAxis(k);
    state_.builtWith.dateTimeAllowed = date_time_allowed;
    // Kept only when date/time is allowed, the one case in which NeedsNewChart looks at it.
    if (date_time_allowed) state_.builtWith.showDateTime = PlotAxis(0).ShowDateTime;
  }
  for (int k = 1; k < n; ++k) StyleSeries(model, fileIndex, k, n, false);
}

// Draws axis 0 as the shared Y axis and the further axes as X axes, so each series pairs its own X
// values with common Y values. Date/time axes do not occur here, and the date/time state is
// cleared. TS plots also pass through here, with temperature on axis 0 and salinity on axis 1, and
// get their contours at the end.
void CChartBuilder::BuildSingleYPlot(int fileIndex, int n) {
  chart::ChartWidget* widget = Chart(fileIndex);
  chart::ChartModel& model = widget->Model();
  const bool zoomed = widget->IsZoomed();
  const bool overlay = Overlay();
  const bool ts = working_.IsTSPlot();
  const int files = FileCount();
  model.family = chart::ChartFamily::SingleY;
  ranges_.SetCurrentFile(fileIndex);
  state_.dateTime = {};

  const COverlaySetup& grids = working_.OverlaySetup;
  for (int k = 0; k < chart::kAxisCount; ++k) {
    chart::ChartAxis& axis = model.axes[k];
    axis.shown = k < n;
    if (k >= n) continue;
    const CAxis& settings = PlotAxis(k);
    // TS axes are linear and unreversed whatever the record holds.
    axis.log = !ts && !settings.LinearScale;
    axis.reversed = !ts && settings.ReverseScale;
    axis.date_time = false;
    axis.label = AxisLabel(fileIndex, k, false);
    const int column = ts ? kTsColumn : k - 1;
    if (k == 0) {
      axis.color = 0;
    } else if (k <= 2) {
      axis.color = working_.MonchromePlot || working_.BlackTextAxes ? 0
                   : overlay                                        ? Color(grids.ColorArray[0][column])
                                                                    : Color(settings.LineColor);
    } else {
      // Extra X axes keep their colour with black text axes.
      axis.color = working_.MonchromePlot ? 0 : overlay ? Color(grids.ColorArray[0][column]) : Color(settings.LineColor);
    }
    if (zoomed) continue;
    if (k == 0) {
      SetAxisRange(axis, 0, !overlay, false, fileIndex);
    } else if (k <= 2) {
      // With four or more axes, axes 1 and 2 also carry the data of others, so auto range would
      // scale them by values that are not their own. They then take the limits from ranges_.
      SetAxisRange(axis, k, !overlay && n < 4, false, fileIndex);
    } else {
      SetAxisRange(axis, k, false, false, fileIndex);
    }
  }

  if (!zoomed) {
    model.series.assign(static_cast<std::size_t>(state_.builtWith.subsetCount), {});
    const int first = overlay ? 0 : fileIndex;
    const int last = overlay ? files - 1 : fileIndex;
    for (int j = first; j <= last; ++j) {
      const chart::SeriesValues y_values = ToSeries(AxisValues(j, 0, false), j, 0);
      for (int k = 1; k < n; ++k) {
        CAxisData data = AxisValues(j, k, false);
        int bound = k;
        // With more than two X axes the data of axes 2 to 4 are drawn against axis 1 or 2,
        // re-expressed in that axis's scale.
        if (n > 3 && !data.IsEmpty()) {
          // With n = 4, the data of axis 2 goes to axis 1 and that of axis 3 to axis 2. With n =
          // 5, axes 2 and 3 go to axis 1 and axis 4 to axis 2. Axis 1 always keeps its own.
          if (k == 2 || (k == 3 && n == 5)) {
            bound = 1;
          } else if (k >= 3) {
            bound = 2;
          }
          if (bound != k) data = ranges_.MapAxisData(bound, k, data);
        }
        chart::ChartSeries& series = model.series[overlay ? (k - 1) * files + j : k - 1];
        // Passes k, not bound: data that was not mapped is fetched from the file by this index,
        // and it belongs to column k.
        series.x = ToSeries(data, j, k);
        series.y = y_values;
        series.axis = bound;
      }
    }
    for (int k = 0; k < n; ++k) RememberAxis(k);
    state_.builtWith.dateTimeAllowed = false;
  }
  for (int k = 1; k < n; ++k) StyleSeries(model, fileIndex, k, n, ts);

  if (!ts) return;
  // A zoomed chart keeps the contour box it had; taking it from ranges_ again would replace it
  // with the full axis ranges.
  if (!zoomed) {
    ContourBox& box = state_.contourBox;
    const CCalc* temperature = files_[fileIndex]->GetColumn(columns_[0]);
    box.temperature_unit = temperature != nullptr ? temperature->GetUnitID() : -1;
    box.temperature_low = ranges_.GetAxisMinimum(0);
    box.temperature_high = ranges_.GetAxisMaximum(0);
    box.salinity_low = ranges_.GetAxisMinimum(1);
    box.salinity_high = ranges_.GetAxisMaximum(1);
  }
  CheckAndDrawContours(fileIndex, zoomed);
}

// Checks the box before anything is drawn. An empty message means that contours can be drawn for
// these ranges and this temperature unit.
void CChartBuilder::CheckAndDrawContours(int fileIndex, bool zoomed) {
  chart::ChartModel& model = Chart(fileIndex)->Model();
  const ContourBox& box = state_.contourBox;
  const std::string message = ContourRangeMessage(box.temperature_low, box.temperature_high, box.temperature_unit,
                                                  box.salinity_low, box.salinity_high, model.axes[0].label,
                                                  model.axes[1].label);
  if (!message.empty()) {
    // Shown by the plot window once the chart is painted, never from a paint handler.
    state_.rangeMessage = message;
    // On a kept widget the contours of the previous build would otherwise stay on the chart.
    model.annotations.clear();
    model.show_annotations = false;
    return;
  }
  DrawContours(fileIndex);
}

void CChartBuilder::DrawContours(int fileIndex) {
  chart::ChartWidget* widget = Chart(fileIndex);
  if (widget == nullptr) return;
  const CTS_PlotSetup& ts = working_.TS_PlotSetup;
  ContourSettings settings;
  settings.variable = ts.Variable.value;
  settings.start = ts.Start;
  settings.interval = ts.Interval;
  settings.sig_digits = ts.SigDigits;
  settings.points_per_line = ts.PointsPerLine;
  settings.label_position_pct = ts.LabelPositionPct;
  settings.label_size = ts.LabelSize;
  settings.line_type = ts.LineType.value;
  settings.color = Color(ts.Color);
  // The qualifier is needed because this member function hides the free function of the same name.
  plot::DrawContours(settings, state_.contourBox, widget->Model());
  widget->update();

  STsZoomState& zoom = state_.tsZoom;
  // The zoomed chart is built by now, so the setup record gets its earlier axis ranges back and
  // the setup pages show them again. The working copy is not touched and keeps the zoomed ranges.
  if (zoom.restorePending) {
    for (int k = 0; k < 2; ++k) {
      CAxis& axis = setup_.TS_PlotSetup.Axis[k];
      axis.AutoRange = zoom.autoRange[k];
      axis.FixedMinimum = zoom.fixedMinimum[k];
      axis.FixedMaximum = zoom.fixedMaximum[k];
    }
    if (hooks_.refreshAxisPage) {
      hooks_.refreshAxisPage(2);
      hooks_.refreshAxisPage(3);
    }
    zoom.restorePending = false;
  }
}

// Zooms by a new plot run rather than inside the widget: the limits go into the setup record as
// fixed ranges and the run is started with them. Index 0 is temperature and index 1 salinity
// throughout.
void CChartBuilder::ApplyTsZoom(double temperatureMinimum, double temperatureMaximum, double salinityMinimum,
                                double salinityMaximum) {
  STsZoomState& zoom = state_.tsZoom;
  // Only the first zoom saves. Zooming again inside a zoomed box keeps the ranges from before the
  // first one, so a single undo leads all the way back.
  if (zoom.saveNeeded) {
    for (int k = 0; k < 2; ++k) {
      const CAxis& axis = working_.TS_PlotSetup.Axis[k];
      zoom.autoRange[k] = axis.AutoRange;
      zoom.fixedMinimum[k] = axis.FixedMinimum;
      zoom.fixedMaximum[k] = axis.FixedMaximum;
    }
    zoom.saveNeeded = false;
  }
  const double minimum[2] = {temperatureMinimum, salinityMinimum};
  const double maximum[2] = {temperatureMaximum, salinityMaximum};
  state_.contourBox.temperature_low = minimum[0];
  state_.contourBox.temperature_high = maximum[0];
  state_.contourBox.salinity_low = minimum[1];
  state_.contourBox.salinity_high = maximum[1];
  for (int k = 0; k < 2; ++k) {
    CAxis& axis = setup_.TS_PlotSetup.Axis[k];
    axis.AutoRange = 0;
    axis.FixedMinimum = minimum[k];
    axis.FixedMaximum = maximum[k];
    // Axis 0 is on setup page 2 and axis 1 on page 3.
    if (hooks_.refreshAxisPage) hooks_.refreshAxisPage(k + 2);
  }
  // Makes the next CreateChart treat its chart as a first one, so the cursor and legend windows
  // are not closed for it.
  state_.chartCreatedBefore = false;
  // Set first: a run that needs no reading rebuilds the chart before startPlotRun returns.
  zoom.restorePending = true;
  if (hooks_.startPlotRun) hooks_.startPlotRun();
}

// Needs no range writing of its own, since DrawContours has already put the earlier ranges back
// into the setup record. The flag is set after the call, so the saved ranges still count as valid
// while the run is being started.
void CChartBuilder::UndoTsZoom() {
  if (hooks_.startPlotRun) hooks_.startPlotRun();
  state_.tsZoom.saveNeeded = true;
}

// Puts the saved ranges into the working copy, where DrawContours restores the setup record. It
// does nothing for other plot types or when no ranges are saved, so a second call is harmless.
void CChartBuilder::RestoreTsRanges() {
  STsZoomState& zoom = state_.tsZoom;
  if (!working_.IsTSPlot() || zoom.saveNeeded) return;
  for (int k = 0; k < 2; ++k) {
    CAxis& axis = working_.TS_PlotSetup.Axis[k];
    axis.AutoRange = zoom.autoRange[k];
    axis.FixedMinimum = zoom.fixedMinimum[k];
    axis.FixedMaximum = zoom.fixedMaximum[k];
  }
  // Ends the zoomed state: IsTsZoomed() turns false and the next zoom saves the ranges afresh.
  zoom.saveNeeded = true;
}

}  // namespace castflow::plot
