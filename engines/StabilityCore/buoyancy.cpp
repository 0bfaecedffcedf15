// DoBuoyancy: the scans are read ahead until the window of the oldest unwritten scan is
// known, each usable scan levelled once as it is read; every row is written with its
// stability and buoyancy frequency (the bad value where there is no window).
#include "engines/StabilityCore/buoyancy.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/StabilityCore/buoyancy_columns.h"
#include "engines/StabilityCore/levelled_window.h"
#include "engines/StabilityCore/window_finder.h"
#include "engines/StabilityCore/window_sums.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "platform/quantity/calc.h"

namespace castflow::stability {

namespace {

// Scans read between two looks at a window found still open.
constexpr long long kWriteRun = 32;

// Usable scans levelled together.
constexpr int kLevelGroup = 4;

// Pressures this close to a window's edge still belong to it.
constexpr double kBandSlack = 1e-6;

// The output columns in their order: calc id and unit id.
struct OutputKind {
  int calcId, unitId;
};
constexpr OutputKind kOutputs[4] = {{80, 50}, {80, 49}, {10, 51}, {10, 2}};  // E, E10^-8, N^2, N

// The record's settings, checked as the Data Setup page checks them. An empty text when
// they can be used.
std::string SettingsError(const SBuoyancyData& d) {
  if (!d.BuoyancyVariable.IsInRange(d.BuoyancyVariable.value)) return "Error, BuoyancyVariable must be 0 or 1";
  const SettingRange& latitude = SBuoyancySettings::kLatitudeRange;
  const SettingRange& gravity = SBuoyancySettings::kGravityRange;
  if (!SBuoyancySettings::kWindowSizeRange.Accepts(d.WindowSize)) return "Error, WindowSize must be greater than 0";
  if (d.BuoyancyVariable.value == BUOYANCY_USE_LATITUDE && !latitude.Accepts(d.Latitude))
    return "Error, Latitude must be within " + FormatG(latitude.low) + " and " + FormatG(latitude.high);
  if (d.BuoyancyVariable.value == BUOYANCY_USE_GRAVITY && !gravity.Accepts(d.Gravity))
    return "Error, Gravity must be within " + FormatG(gravity.low) + " and " + FormatG(gravity.high);
  if (!d.StabilityE_1 && !d.StabilityE_2 && !d.BuoyancyFreq1 && !d.BuoyancyFreq2)
    return "Error, no stability or buoyancy frequency output is selected";
  return {};
}

std::string FixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The four values of a window's N^2 (rad^2/s^2), in output order.
void StabilityValues(double n2, double gravity, double out[4]) {
  const double e = n2 / gravity;
  out[0] = e;
  out[1] = 1e8 * e;
  out[2] = n2;
  out[3] = std::copysign(std::sqrt(std::fabs(n2)) * 3600.0 / (2.0 * std::numbers::pi), n2);
}

class BuoyancyRun {
 public:
  explicit BuoyancyRun(SBuoyancyData* data) : data_(data), run_(data, "buoyancy"), finder_(0.0) {}

  int Run() {
    if (!run_.Open()) return 0;
    const std::string settings = SettingsError(*data_);
    if (!settings.empty()) return Refuse(settings);
    const std::string missing = ChooseBuoyancyColumns(run_.Columns(), &columns_);
    if (!missing.empty()) return Refuse(missing);
    half_ = data_->WindowSize / 2.0;
    finder_ = WindowFinder(half_ + kBandSlack);
    finder_.ExpectScans(run_.Header().nvalues);
    const bool latitude = data_->BuoyancyVariable.value == BUOYANCY_USE_LATITUDE;
    gravity_ = latitude ? castflow::Gravity(data_->Latitude, 0.0) : data_->Gravity;

    const int chosen[std::size(kOutputs)] = {data_->StabilityE_1, data_->StabilityE_2, data_->BuoyancyFreq1,
                                            data_->BuoyancyFreq2};
    std::vector<std::size_t> outputs;  // kOutputs index of each inserted column
    const int before = columns_.flag >= 0 ? columns_.flag : run_.InputColumns();
    for (std::size_t k = 0; k < std::size(kOutputs); ++k) {
      if (!chosen[k]) continue;
      VARIABLE v{};
      v.calcId = kOutputs[k].calcId;
      v.units = kOutputs[k].unitId;
      GetVariableNameFromID(&v);
      auto calc = CreateCalcObject(v.calcId);
      calc->SetUnitID(v.units);
      run_.InsertColumn(before, v, std::string(v.name) + ": " + calc->FullName());
      outputs.push_back(k);
    }
    std::vector<std::string> lines;
    lines.push_back("# buoyancy_window = " + FormatG(data_->WindowSize) + " decibars");
    lines.push_back("# buoyancy_gravity = " + FixedText(gravity_, 5) + " m/s^2" +
                    (latitude ? ", latitude = " + FormatG(data_->Latitude) : std::string()));
    lines.push_back("# buoyancy_columns = " + columns_.Names());
    if (!run_.WriteHeader(lines)) return run_.Fail();
    // A value not chosen goes to the place after the row, which is not written.
    const int unwritten = run_.OutputColumns();
    for (int& to : value_to_) to = unwritten;
    for (std::size_t n = 0; n < outputs.size(); ++n) value_to_[outputs[n]] = run_.OutputIndexOfInserted(static_cast<int>(n));
    row_.resize(static_cast<std::size_t>(unwritten) + 1);
    return Stream();
  }

 private:
  // A scan read and not yet written.
  struct Pending {
    CnvScan scan;
    long long usable = -1;  // index among the usable scans; -1 for an unusable scan
  };

  int Refuse(const std::string& text) {
    CnvPassThrough::ReportError(text, "");
    return run_.Fail();
  }

  Pending& PendingAt(long long number) { return pending_[static_cast<std::size_t>(number) & pending_mask_]; }

  // Doubles the ring of pending scans, each kept at its scan number's place.
  void GrowPending() {
    const std::size_t size = pending_.empty() ? 256 : pending_.size() * 2;
    std::vector<Pending> grown(size);
    for (long long n = oldest_; n < next_; ++n) grown[static_cast<std::size_t>(n) & (size - 1)] = std::move(PendingAt(n));
    pending_ = std::move(grown);
    pending_mask_ = size - 1;
  }

  int Stream() {
    for (int c = 0; c < run_.InputColumns(); ++c) {
      const int to = run_.OutputIndexOf(c);
      CopyRun* last = copy_runs_.empty() ? nullptr : &copy_runs_.back();
      if (last != nullptr && last->from + last->count == c && last->to + last->count == to)
        ++last->count;
      else
        copy_runs_.push_back({c, to, 1});
    }
    for (;;) {
      const long long number = next_;
      if (static_cast<std::size_t>(number - oldest_) == pending_.size()) GrowPending();
      // The slot's scan from rows written earlier keeps its storage for this one.
      Pending& slot = PendingAt(number);
      const ScanRead r = run_.ReadScan(slot.scan);
      if (r == ScanRead::kFailed) return run_.Fail();
      if (r == ScanRead::kStopped) {
        // A stopped run keeps every row whose window the scans read so far decide.
        LevelHeld();
        WriteKnown(false);
        return run_.Finish(true);
      }
      if (r == ScanRead::kEnd) break;
      double s, t, p = 0.0;
      slot.usable = -1;
      if (columns_.ScanValues(slot.scan.values.data(), &s, &t, &p)) {
        slot.usable = usable_++;
        Level(number, s, t, p);
      }
      next_ = number + 1;
      // Most scans read only go on with the oldest row's window: nothing can be written.
      if (!finder_.StillOpen(number, slot.usable >= 0, p)) window_closed_ = true;
      // Rows are looked at between groups of levelled scans, so that a group is seldom cut
      // short (unless unusable scans keep one from filling).
      if (window_closed_ && number >= retry_from_ && (held_.count == 0 || number >= retry_from_ + kWriteRun)) {
        LevelHeld();
        WriteKnown(false);
      }
    }
    LevelHeld();
    WriteKnown(true);
    return run_.Finish(false);
  }

  // Usable scans are levelled four at a time: the first three of a group are held until
  // the fourth is read, or until rows are to be written. Each levelled scan goes in its
  // order to the window finder and the sums (which number it as usable_ did).
  void Level(long long scan, double s, double t, double p) {
    held_.scan[held_.count] = scan;
    held_.salinity[held_.count] = s;
    held_.temperature[held_.count] = t;
    held_.pressure[held_.count] = p;
    if (++held_.count < kLevelGroup) return;
    LevelledScan levelled[kLevelGroup];
    LevelScanFour(held_.salinity, held_.temperature, held_.pressure, half_, levelled);
    for (int k = 0; k < kLevelGroup; ++k) Keep(held_.scan[k], levelled[k]);
    held_.count = 0;
  }
  void LevelHeld() {
    for (int k = 0; k < held_.count; ++k)
      Keep(held_.scan[k], LevelScan(held_.salinity[k], held_.temperature[k], held_.pressure[k], half_));
    held_.count = 0;
  }
  void Keep(long long scan, const LevelledScan& levelled) { sums_.Append(finder_.Add(scan, levelled), levelled); }

  // Writes the pending rows from the oldest on, as long as their windows are known.
  void WriteKnown(bool inputEnded) {
    const long long lastScan = next_ - 1;
    for (; oldest_ < next_; ++oldest_) {
      Pending& head = PendingAt(oldest_);
      double values[std::size(kOutputs)];
      for (double& v : values) v = kBadValue;
      if (head.usable >= 0) {
        long long left = 0, right = 0;
        if (!finder_.FindWindow(head.usable, lastScan, inputEnded, &left, &right)) {
          window_closed_ = false;
          retry_from_ = lastScan + kWriteRun;
          return;
        }
        double beta, mean;
        if (sums_.Slope(left, right, finder_, &beta, &mean))
          StabilityValues(BuoyancyFrequencySquared(gravity_, beta, mean), gravity_, values);
        finder_.Forget(left, finder_.ScanOf(head.usable) - kMaxWindowScans);
      }
      double* row = row_.data();
      const double* in = head.scan.values.data();
      for (const CopyRun& r : copy_runs_) std::copy_n(in + r.from, r.count, row + r.to);
      for (std::size_t k = 0; k < std::size(kOutputs); ++k) row[value_to_[k]] = values[k];
      run_.WriteRow(row, &head.scan);
    }
  }

  SBuoyancyData* data_;
  CnvPassThrough run_;
  BuoyancyColumns columns_;
  WindowFinder finder_;
  WindowSums sums_;
  double half_ = 5.0;
  double gravity_ = 9.8;
  // The output index of each kOutputs value.
  int value_to_[std::size(kOutputs)] = {};
  // The input columns as runs that keep their order in the output (most often two: those
  // before the inserted columns and those after), each copied whole.
  struct CopyRun {
    int from, to, count;
  };
  std::vector<CopyRun> copy_runs_;
  std::vector<double> row_;
  // Ring of the scans read and not yet written, scan numbers oldest_ .. next_ - 1, each
  // at the place of its scan number.
  std::vector<Pending> pending_;
  std::size_t pending_mask_ = 0;
  long long oldest_ = 0;
  long long next_ = 0;
  // Whether a scan read since the oldest row's window was last found open has closed it,
  // and the scan from which the rows are looked at again: a window found open is looked
  // at again only kWriteRun scans later, so that the rows go out in runs and the search
  // for a window still open is not made again after every scan.
  bool window_closed_ = true;
  long long retry_from_ = 0;
  // The usable scans read and not levelled yet (`count` of them), and the number of
  // usable scans read.
  struct Held {
    int count = 0;
    long long scan[kLevelGroup] = {};
    double salinity[kLevelGroup] = {}, temperature[kLevelGroup] = {}, pressure[kLevelGroup] = {};
  };
  Held held_;
  long long usable_ = 0;
};

}  // namespace

}  // namespace castflow::stability

int DoBuoyancy(SBuoyancyData* data) {
  if (data == nullptr) return 0;
  castflow::stability::BuoyancyRun run(data);
  return run.Run();
}
