// The state of one chart: what the chart-building code sets and what the renderer draws.
// Plain data without Qt, so that code computing chart content (contour lines, builders)
// stays free of the toolkit.
//
// Axes are numbered as the plot settings number them: axis 0 is the single axis (X for
// the single-X family, Y for the single-Y family), axes 1 to 4 the multiple axes.
//   Single X: axis 0 bottom, 1 left, 2 right, 3 left outside 1, 4 right outside 2.
//   Single Y: axis 0 left, 1 bottom, 2 top, 3 below 1, 4 above 2.
// Each axis has its own scale over the shared plot area; a series is drawn against
// axis 0 and the multiple axis it is bound to.
//
// Colours are Windows RGB values as the setup files store them: 0x00BBGGRR.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace castflow::chart {

using ColorRef = std::uint32_t;

constexpr int kAxisCount = 5;

enum class ChartFamily { SingleX, SingleY };
enum class FontSize { Large, Medium, Small };
enum class GridLines { Both, Horizontal, Vertical, None };
enum class GridStyle { ThinSolid, ThickSolid, Dotted, Dashed };
enum class SymbolSize { Small, Medium, Large };

// The 12 line types of the axis pages, in their order.
enum class LineType {
  ThinSolid, Dash, Dot, DashDot, DashDotDot, MediumSolid, ThickSolid, MediumThinSolid,
  MediumThickSolid, ExtraThickSolid, ExtraThinSolid, ExtraExtraThinSolid
};
constexpr int kLineTypeCount = 12;

// The 14 symbols of the axis pages, in their order.
enum class Symbol {
  Plus, Cross, Circle, SolidCircle, Square, SolidSquare, Diamond, SolidDiamond, UpTriangle,
  SolidUpTriangle, DownTriangle, SolidDownTriangle, Dash, Pixel
};
constexpr int kSymbolCount = 14;

// Line type and symbol from a stored index; an index out of range gives the first.
LineType LineTypeFromIndex(int index);
Symbol SymbolFromIndex(int index);

enum class PlotMethod {
  Line,            // a line; with symbols every SymbolFrequency-th point when the
                   // series shows symbols (see ChartSeries::show_symbols)
  SymbolsOnly,     // a symbol at every point, no line
};

// Values of one coordinate of a series: floats or doubles, held by shared ownership so
// that a reader can replace its buffers while a chart still shows the old ones.
class SeriesValues {
 public:
  SeriesValues() = default;
  // The first `count` values of the array (all of them when it is shorter).
  explicit SeriesValues(std::shared_ptr<const std::vector<float>> values, std::size_t count = kAll)
      : floats_(std::move(values)), count_(count) {}
  explicit SeriesValues(std::shared_ptr<const std::vector<double>> values, std::size_t count = kAll)
      : doubles_(std::move(values)), count_(count) {}
  static SeriesValues Copy(const std::vector<double>& values);
  static SeriesValues Copy(const std::vector<float>& values);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  bool IsDouble() const { return doubles_ != nullptr; }
  const float* FloatData() const { return floats_ ? floats_->data() : nullptr; }
  const double* DoubleData() const { return doubles_ ? doubles_->data() : nullptr; }
  double operator[](std::size_t i) const { return doubles_ ? (*doubles_)[i] : (*floats_)[i]; }

 private:
  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);
  std::shared_ptr<const std::vector<float>> floats_;
  std::shared_ptr<const std::vector<double>> doubles_;
  std::size_t count_ = kAll;
};

struct ChartSeries {
  SeriesValues x;
  SeriesValues y;
  int axis = 1;  // the multiple axis (1..4) it is drawn against, with axis 0
  std::string label;  // shown in the legend
  ColorRef color = 0x000000;
  LineType line_type = LineType::ThinSolid;
  Symbol symbol = Symbol::SolidCircle;
  PlotMethod method = PlotMethod::Line;
  bool show_symbols = false;  // with PlotMethod::Line: a symbol every SymbolFrequency-th point
};

struct ChartAxis {
  bool shown = false;
  std::string label;
  ColorRef color = 0x000000;
  bool log = false;
  bool auto_range = true;
  double minimum = 0.0;  // manual range, used when auto_range is off
  double maximum = 1.0;
  bool auto_divisions = true;
  double major_step = 0.0;  // manual divisions, used when auto_divisions is off
  double minor_step = 0.0;
  bool reversed = false;   // values and range come negated; labels turn the sign back
  bool date_time = false;  // values are serial dates: days since 30 Dec 1899 00:00 UTC
};

enum class AnnotationKind {
  Text,             // text at its point; a leading "|r" ends the text at the point
  LineStartThin,    // starts a line at its point
  LineStartMedium,
  LineStartThick,
  LineContinue,     // continues the current line to its point
};

// X on the bottom axis and Y on the left axis of the family.
struct ChartAnnotation {
  AnnotationKind kind = AnnotationKind::Text;
  ColorRef color = 0x000000;
  double x = 0.0;
  double y = 0.0;
  std::string text;
};

struct ChartModel {
  ChartFamily family = ChartFamily::SingleX;
  std::string title;
  std::string subtitle;
  std::string font_face = "DejaVu Sans";
  FontSize font_size = FontSize::Medium;
  ColorRef title_color = 0x000000;
  ColorRef inside_color = 0xFFFFFF;
  ColorRef outside_color = 0xFFFFFF;
  bool monochrome = false;
  bool plot_shadow = false;
  GridLines grid_lines = GridLines::None;
  GridStyle grid_style = GridStyle::ThinSolid;
  bool grid_in_front = false;
  bool mark_data_points = false;
  SymbolSize symbol_size = SymbolSize::Small;
  int symbol_frequency = 6;  // 0: no symbols on lines
  int auto_range_padding = 5;  // percent, for automatic linear ranges
  double null_x = -9.99e-29;  // the file's bad value; such points are not drawn
  double null_y = -9.99e-29;
  bool lift_pen = false;  // a line breaks at a null point instead of joining its neighbours
  int print_orientation = 0;  // kept for the printer output of the plot window

  std::array<ChartAxis, kAxisCount> axes;
  std::vector<ChartSeries> series;
  std::vector<int> legend;  // indexes of the series listed in the legend, in order
  bool show_annotations = false;
  int annotation_text_percent = 100;  // of the normal annotation text size
  std::vector<ChartAnnotation> annotations;
};

// The first `count` characters (not bytes) of a UTF-8 text.
std::string CutToCharacters(const std::string& text, std::size_t count);

}  // namespace castflow::chart
