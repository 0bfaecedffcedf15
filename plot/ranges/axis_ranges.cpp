/*
 * Works out the range of each axis and turns column data into the values to be drawn. DataRange
 * supplies the raw limits, GetAxisMinimum and GetAxisMaximum widen them by overlay offsets and
 * padding, and the two mapping methods build on those results. The data transformations return an
 * owned copy, or their input when there is nothing to change. Time values go through ToSerialDate,
 * which looks up origin and unit per file. Ranges are computed afresh on every call, so a new
 * current file takes effect at once.
 */
#include "plot/ranges/axis_ranges.h"

#include <algorithm>
#include <cmath>

#include "platform/equation/bad_value.h"
#include "platform/calendar/time_helpers.h"
#include "platform/quantity/calc_ids.h"
#include "platform/quantity/unit_table.h"
#include "plot/data/plot_data_file.h"
#include "plot/setup/chart_view_psu.h"

namespace {

using castflow::kElapsedTimeCalcId;
using castflow::kUnitHours;
using castflow::kUnitJulianDays;
using castflow::kUnitMinutes;

// The coordinate range of an axis for mapping: its value range (negated when a linear axis
// is reversed, as its data are), or the decimal logarithms of a log axis's range.
struct Coordinates {
  // For a log axis these are exponents: a range of 1 to 1000 is held as 0 and 3.
  double low, high;
  bool log;
};

// Maps x from [a, b] onto [c, d]; the middle of [c, d] when [a, b] has no width.
double Linear(double x, double a, double b, double c, double d) {
  if (b == a) return (c + d) / 2.0;
  return c + (d - c) / (b - a) * (x - a);
}

}  // namespace

// The setup is held by reference and the files by plain pointer, so both must outlive this object.
CAxisRanges::CAxisRanges(const CChartViewPsu& setup, std::vector<const CPlotDataFile*> files,
                         std::array<int, 5> columns, int currentFile)
    : setup_(setup), files_(std::move(files)), columns_(columns), current_(currentFile) {}

int CAxisRanges::GetEffectivePlotType() const {
  const int type = setup_.PlotType.value;
  const bool overlay = type == PLOT_SINGLE_X_OVERLAY || type == PLOT_SINGLE_Y_OVERLAY || type == PLOT_TS_OVERLAY;
  // Subtracting 1 relies on each overlay type being numbered directly after its plain type.
  return overlay && FileCount() <= 1 ? type - 1 : type;
}

bool CAxisRanges::IsOverlay() const {
  const int type = GetEffectivePlotType();
  return type == PLOT_SINGLE_X_OVERLAY || type == PLOT_SINGLE_Y_OVERLAY || type == PLOT_TS_OVERLAY;
}

const CAxis& CAxisRanges::PlotAxis(int k) const { return setup_.GetPlotAxis(k); }

// Gives null for an index outside the list, and an entry may itself be null, so callers test the
// result.
const CPlotDataFile* CAxisRanges::File(int j) const {
  return (j >= 0 && j < FileCount()) ? files_[j] : nullptr;
}

double CAxisRanges::BadFlag() const {
  const CPlotDataFile* file = File(current_);
  return file != nullptr ? file->GetBadFlag() : castflow::kBadValue;
}

// Returns false with both limits at 0 when no file contributes.
bool CAxisRanges::DataRange(int k, double* low, double* high) const {
  *low = *high = 0.0;
  const int column = (k >= 0 && k < 5) ? columns_[k] : -1;
  // The first contributing file sets both limits, which keeps the initial 0 out of the range:
  // files spanning 5 to 9 and 7 to 12 give 5 to 12.
  bool any = false;
  for (int j = 0; j < FileCount(); ++j) {
    if (!IsOverlay() && j != current_) continue;
    const CPlotDataFile* file = files_[j];
    // A file without this column is passed over and does not affect the range of the others.
    if (file == nullptr || column < 0 || column >= file->GetColumnCount()) continue;
    const double lo = file->GetRangeMin(column), hi = file->GetRangeMax(column);
    *low = any ? std::min(*low, lo) : lo;
    *high = any ? std::max(*high, hi) : hi;
    any = true;
  }
  return any;
}

double CAxisRanges::GetAxisMinimum(int k) const {
  const CAxis& axis = PlotAxis(k);
  double minimum = axis.FixedMinimum;
  if (axis.AutoRange != 0) {
    double low = 0.0, high = 0.0;
    DataRange(k, &low, &high);
    minimum = low;
    if (axis.LinearScale != 0) {
      const double offset = (k >= 1 && k <= 4) ? setup_.OverlaySetup.Offset[k - 1] : 0.0;
      // ApplyOverlayOffset shifts file j by j offsets, so the last file lies furthest down: three
      // files with offset -2 lower the limit by 4. A positive offset moves only the maximum.
      if (IsOverlay() && k >= 1 && !setup_.IsTSPlot() && offset < 0.0) low += offset * (FileCount() - 1);
      // The padding is a percentage of the span: data from 10 to 30 with padding 5 start at 9.
      minimum = low - (high - low) * setup_.AutoRangePadding * 0.01;
      // Padding alone must not carry non-negative data below zero: 0.2 to 10.2 with padding 5
      // would start at -0.3 and starts at 0 instead.
      if (low >= 0.0 && minimum < 0.0) minimum = 0.0;
    }
  }
  // Applies to fixed minimums as well, since a logarithm needs a positive start. The negated
  // comparison also catches NaN.
  if (axis.LinearScale == 0 && !(minimum > kLogFloor)) minimum = kLogFloor;
  return minimum;
}

double CAxisRanges::GetAxisMaximum(int k) const {
  const CAxis& axis = PlotAxis(k);
  if (axis.AutoRange == 0) return axis.FixedMaximum;
  double low = 0.0, high = 0.0;
  DataRange(k, &low, &high);
  // A log axis ends at the largest data value, without offset or padding.
  if (axis.LinearScale == 0) return high;
  const double offset = (k >= 1 && k <= 4) ? setup_.OverlaySetup.Offset[k - 1] : 0.0;
  if (IsOverlay() && k >= 1 && !setup_.IsTSPlot() && offset > 0.0) high += offset * (FileCount() - 1);
  // The span already includes the overlay shift added above, so the padding grows with it.
  return high + (high - low) * setup_.AutoRangePadding * 0.01;
}

double CAxisRanges::MapAxisValue(int from, int to, double v) const {
  const CAxis& f = PlotAxis(from);
  const CAxis& t = PlotAxis(to);
  const double a = GetAxisMinimum(from), b = GetAxisMaximum(from);
  const double c = GetAxisMinimum(to), d = GetAxisMaximum(to);
  const bool fromLog = f.LinearScale == 0, toLog = t.LinearScale == 0;
  // Logarithms need positive arguments, so the value and the limits of any log axis involved are
  // tested first. The negated comparisons send NaN the same way.
  if ((fromLog && !(v > 0.0)) || (toLog && !(c > 0.0 && d > 0.0)) || (fromLog && !(a > 0.0 && b > 0.0))) {
    return BadFlag();
  }
  if (!fromLog && !toLog) {
    // Two reversed axes cancel out. With only one reversed, the distance from the upper end is
    // mapped: 2 on 0 to 10 becomes 8, which is 80 on a target of 0 to 100.
    const bool reversed = (f.ReverseScale != 0) != (t.ReverseScale != 0);
    return reversed ? Linear(b - v, 0.0, b - a, c, d) : Linear(v, a, b, c, d);
  }
  // Between a log and a linear axis only the reversal of the linear one counts. For example, 100
  // on a log axis of 1 to 1000 lies two thirds along and gives 20 on 0 to 30, or 10 if that axis
  // is reversed.
  if (fromLog && !toLog) {
    const double lv = std::log10(v), la = std::log10(a), lb = std::log10(b);
    return t.ReverseScale != 0 ? Linear(lb - lv, 0.0, lb - la, c, d) : Linear(lv, la, lb, c, d);
  }
  const double lc = std::log10(c), ld = std::log10(d);
  if (!fromLog) {
    // The interpolation runs between exponents: 5 on 0 to 10 mapped to a log axis of 1 to 100
    // gives exponent 1, hence 10.
    return std::pow(10.0, f.ReverseScale != 0 ? Linear(b - v, 0.0, b - a, lc, ld) : Linear(v, a, b, lc, ld));
  }
  return std::pow(10.0, Linear(std::log10(v), std::log10(a), std::log10(b), lc, ld));
}

CAxisData CAxisRanges::AxisData(int j, int k) const {
  const CPlotDataFile* file = File(j);
  if (file == nullptr || k < 0 || k >= 5) return CAxisData();
  return CAxisData::FromColumn(*file, columns_[k]);
}

namespace {

// An owned copy of `data` of the same kind, every good value passed through `change`.
template <class Change>
CAxisData Transformed(const CAxisData& data, Change change) {
  // Only Count() values are copied, so buffer entries beyond the file's point count are left
  // behind.
  const int n = data.Count();
  if (data.IsFloat()) {
    std::vector<float> values(data.Floats(), data.Floats() + n);
    for (float& v : values)
      if (v != data.BadFlag()) v = static_cast<float>(change(static_cast<double>(v)));
    return CAxisData::OwnedFloats(std::move(values), data.BadFlag());
  }
  std::vector<double> values(data.Doubles(), data.Doubles() + n);
  // The flag is kept as a float and widened here, so doubles are compared with it just as IsBad
  // does.
  const double bad = data.BadFlag();
  for (double& v : values)
    if (v != bad) v = change(v);
  return CAxisData::OwnedDoubles(std::move(values), data.BadFlag());
}

}  // namespace

// The plot type is not tested here, unlike in the range methods, so the caller decides whether an
// offset applies. X data, axis 0, pass through unshifted.
CAxisData CAxisRanges::ApplyOverlayOffset(const CAxisData& data, int k, int j) const {
  if (data.IsEmpty() || k < 1 || k > 4) return data;
  const double shift = setup_.OverlaySetup.Offset[k - 1] * j;
  // Returning the input copies only the shared pointers, not the values.
  if (shift == 0.0) return data;
  return Transformed(data, [shift](double v) { return v + shift; });
}

CAxisData CAxisRanges::NegateAxisData(const CAxisData& data) {
  if (data.IsEmpty()) return data;
  return Transformed(data, [](double v) { return -v; });
}

CAxisData CAxisRanges::MapAxisData(int to, int from, const CAxisData& data) const {
  if (data.IsEmpty()) return data;
  auto coordinates = [this](int k) {
    const CAxis& axis = PlotAxis(k);
    const double low = GetAxisMinimum(k), high = GetAxisMaximum(k);
    if (axis.LinearScale == 0) return Coordinates{std::log10(low), std::log10(high), true};
    // The data of a reversed axis arrive negated, so the range is negated and its ends swapped to
    // keep low below high: 2 to 10 becomes -10 to -2.
    if (axis.ReverseScale != 0) return Coordinates{-high, -low, false};
    return Coordinates{low, high, false};
  };
  const Coordinates f = coordinates(from), t = coordinates(to);
  if (f.log == t.log && f.low == t.low && f.high == t.high) return data;
  const double bad = data.BadFlag();
  return Transformed(data, [&](double v) {
    // Such a value has no logarithm. In float data the flag narrows back to the same float, so
    // IsBad still finds it.
    if (f.log && !(v > 0.0)) return bad;
    const double mapped = Linear(f.log ? std::log10(v) : v, f.low, f.high, t.low, t.high);
    return t.log ? std::pow(10.0, mapped) : mapped;
  });
}

CAxisData CAxisRanges::MakeDoubleCopy(const CAxisData& data) {
  if (data.IsEmpty()) return data;
  std::vector<double> values(static_cast<std::size_t>(data.Count()));
  // Widening a float is exact, so bad values still match the flag in the copy.
  for (int i = 0; i < data.Count(); ++i) values[i] = data.At(i);
  return CAxisData::OwnedDoubles(std::move(values), data.BadFlag());
}

int CAxisRanges::XCalcId(int j) const {
  const CPlotDataFile* file = File(j);
  const CCalc* calc = file != nullptr ? file->GetColumn(columns_[0]) : nullptr;
  return calc != nullptr ? calc->GetCalcID() : -1;
}

bool CAxisRanges::IsDateTimeAllowed() const {
  const int id = XCalcId(current_);
  const CAxis& axis = setup_.Axis[0];
  return GetEffectivePlotType() == PLOT_SINGLE_X && (id == kElapsedTimeCalcId || id == castflow::kTimeSecondsCalcId || id == castflow::kNmeaTimeCalcId) &&
         axis.LinearScale != 0 && axis.AutoDivisions != 0 && axis.ReverseScale == 0;
}

bool CAxisRanges::IsDateTimeOn() const { return IsDateTimeAllowed() && setup_.Axis[0].ShowDateTime != 0; }

double CAxisRanges::DaysPerUnit(int j) const {
  const CPlotDataFile* file = File(j);
  const CCalc* calc = file != nullptr ? file->GetColumn(columns_[0]) : nullptr;
  switch (calc != nullptr ? calc->GetUnitID() : -1) {
    case kUnitHours: return 1.0 / 24.0;
    case kUnitJulianDays: return 1.0;
    case kUnitMinutes: return 1.0 / 1440.0;
    // Any other unit, and a missing file or column, counts as seconds. With hours, 36 becomes 1.5
    // days.
    default: return 1.0 / castflow::kSecondsPerDay;
  }
}

double CAxisRanges::ElapsedOrigin(int j) const {
  const CPlotDataFile* file = File(j);
  if (file == nullptr) return castflow::kSerialDate1970;
  struct tm start = file->GetStartTime();
  const CCalc* calc = file->GetColumn(columns_[0]);
  if (calc != nullptr && calc->GetUnitID() == kUnitJulianDays) {
    // Julian days count 1.0 at 1 January 00:00 of the start year.
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = start.tm_min = start.tm_sec = 0;
    // One day is taken off because the count starts at 1.0: for a start year of 1970 the origin is
    // 25568, and a value of 1.5 gives 25569.5, noon on 1 January.
    return castflow::TimeToSerialDate(static_cast<double>(TmToSecondsPlus(&start))) - 1.0;
  }
  return castflow::TimeToSerialDate(static_cast<double>(TmToSecondsPlus(&start)));
}

double CAxisRanges::ToSerialDate(double value, int j) const {
  // Elapsed time needs the origin and unit of its own file; other X values are taken as seconds
  // since 1970.
  if (XCalcId(j) == kElapsedTimeCalcId) return ElapsedOrigin(j) + value * DaysPerUnit(j);
  return castflow::TimeToSerialDate(value);
}

CAxisData CAxisRanges::ConvertTimeAxisData(const CAxisData& data, int j) const {
  if (data.IsEmpty()) return data;
  const double bad = data.BadFlag();
  // Doubles are needed here: near 45000 days a float moves in steps of 1/256 day, more than five
  // minutes.
  std::vector<double> values(static_cast<std::size_t>(data.Count()));
  for (int i = 0; i < data.Count(); ++i) values[i] = data.IsBad(i) ? bad : ToSerialDate(data.At(i), j);
  return CAxisData::OwnedDoubles(std::move(values), data.BadFlag());
}

// Inverts the elapsed-time branch of ToSerialDate, so it applies when the X variable of the
// current file is elapsed time.
double CAxisRanges::SerialDateToElapsed(double serial) const {
  return (serial - ElapsedOrigin(current_)) / DaysPerUnit(current_);
}

double CAxisRanges::ElapsedToSerialDate(double value) const { return ToSerialDate(value, current_); }
