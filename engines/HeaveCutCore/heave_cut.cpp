// DoHeaveCut: two passes over the input. The first, reading only pressure and flag,
// finds the turn, the deck pressure and the start of the cast (cast_shape.h); the second
// writes every row with its flag set where the scan is marked. The second pass must see
// the pressures of the windows ahead of the scan it writes: it reads its rows that far
// ahead and holds them in a ring, or, for windows too long to hold their rows, looks
// ahead through a second read position that keeps only pressures. Either way memory is
// bounded by the windows, not by the file.
//
// A usable scan k from the cast start on is marked on the downcast when its velocity v_k
// (least-squares slope of pressure on time over the usable scans within m scans, m half
// a second) is undefined or below the minimum velocity, or when its pressure does not
// exceed every pressure of the downcast before it; on the upcast likewise with -v_k and
// the least pressure since the turn. The minimum velocity is fixed, or a percentage of
// the leg's mean speed over the time window around k.
#include "engines/HeaveCutCore/heave_cut.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/CnvFile/pressure_column.h"
#include "engines/HeaveCutCore/cast_shape.h"
#include "engines/HeaveCutCore/pressure_lookahead.h"
#include "platform/equation/bad_value.h"
#include "platform/quantity/calc_ids.h"

namespace castflow::heavecut {

namespace {

constexpr long long kMaxMeanSpeedScans = 1LL << 20;
// Windows reaching fewer scans ahead than this have their rows held (a few MB at most);
// longer ones look ahead through a second read position instead.
constexpr long long kMaxRowsAhead = 1LL << 16;
// Room for "# heavecut_marked = " and any count.
constexpr std::size_t kMarkedLineWidth = 48;

std::string SettingsError(const SHeaveCutData& d) {
  if (!d.MinVelocityType.IsInRange(d.MinVelocityType.value)) return "Error, MinVelocityType must be 0 or 1";
  if (d.MinVelocityType.value == MIN_VELOCITY_FIXED) {
    if (!SHeaveCutSettings::kMinCTD_VelocityRange.Accepts(d.MinCTD_Velocity)) return "Error, MinCTD_Velocity must be 0 or more";
  } else {
    if (!SHeaveCutSettings::kTimeWindowSizeRange.Accepts(d.TimeWindowSize)) return "Error, TimeWindowSize must be greater than 0";
    if (!SHeaveCutSettings::kPercentMeanSpeedRange.Accepts(d.PercentMeanSpeed)) return "Error, PercentMeanSpeed must be greater than 0";
  }
  if (d.RemoveSurfaceSoak) {
    if (!std::isfinite(d.SurfaceSoakDepthMin) || !std::isfinite(d.SurfaceSoakDepthMax) ||
        !(d.SurfaceSoakDepthMin < d.SurfaceSoakDepthMax))
      return "Error, SurfaceSoakDepthMin must be less than SurfaceSoakDepthMax";
  }
  return {};
}

// Scans in `seconds` at `interval`, rounded, at least 1 and at most kMaxMeanSpeedScans.
long long ScansIn(double seconds, double interval) {
  const double n = std::floor(seconds / interval + 0.5);
  return static_cast<long long>(std::clamp(n, 1.0, static_cast<double>(kMaxMeanSpeedScans)));
}

class HeaveCutRun {
 public:
  explicit HeaveCutRun(SHeaveCutData* data) : d_(data), run_(data, "heavecut") {}

  int Run() {
    if (!run_.Open()) return 0;
    const std::string settings = SettingsError(*d_);
    if (!settings.empty()) return Refuse(settings, "");
    pressure_ = FindPressureColumn(run_.Columns());
    if (pressure_ < 0) return Refuse("Error, pressure column is not included in the input file", "");
    for (int c = 0; c < run_.InputColumns() && flag_ < 0; ++c)
      if (run_.Columns()[static_cast<std::size_t>(c)].calcId == kFlagCalcId) flag_ = c;
    if (flag_ < 0) return Refuse("Error, flag column is not included in the input file", "");
    const CnvHeader& h = run_.Header();
    if (h.interval_unit != "seconds" || !h.has_interval || !std::isfinite(h.interval) || !(h.interval > 0.0))
      return Refuse("Error, sample interval must be seconds and greater than 0", "");
    dt_ = h.interval;
    exclude_ = d_->ExcludeMarkedBad != 0;
    percent_ = d_->MinVelocityType.value == MIN_VELOCITY_PERCENT_OF_MEAN;
    m_ = ScansIn(0.5, dt_);
    w_ = percent_ ? ScansIn(d_->TimeWindowSize / 2.0, dt_) : 0;
    run_.MarkChanged(flag_);

    // Pass 1.
    const std::int64_t first_row = run_.ScanPosition();
    run_.SetProgressBand(0, 50);
    CastShapeSettings shape_settings;
    shape_settings.remove_soak = d_->RemoveSurfaceSoak != 0;
    shape_settings.use_deck_pressure = d_->UseDeckPressure != 0;
    shape_settings.soak_min = d_->SurfaceSoakDepthMin;
    shape_settings.soak_max = d_->SurfaceSoakDepthMax;
    shape_settings.deck_scans = ScansIn(1.0, dt_);
    CastShape shape(shape_settings);
    CnvScan scan;
    const std::vector<int> pass1_columns = {pressure_, flag_};
    for (;;) {
      // Only pressure and flag: a damaged row elsewhere is found by the second pass.
      const ScanRead r = run_.ReadScanColumns(scan, pass1_columns);
      if (r == ScanRead::kFailed) return run_.Fail();
      if (r == ScanRead::kStopped) {
        // Nothing is written yet: the run ends with no output.
        run_.Fail();
        return 1;
      }
      if (r == ScanRead::kEnd) break;
      const ScanState s = State(scan.values);
      shape.Add(scans_++, s.usable, s.pressure);
    }
    shape.Finish();
    if (!shape.HasUsable()) return Refuse("Error, no usable pressure in ", d_->InputPath);
    turn_ = shape.Turn();
    start_ = shape.Start();

    run_.ReserveLateLine(kMarkedLineWidth);
    if (!run_.WriteHeader(HeaderLines(shape.DeckPressure()))) return run_.Fail();
    return MarkPass(first_row);
  }

 private:
  int Refuse(const std::string& text, const std::string& name) {
    CnvPassThrough::ReportError(text, name);
    return run_.Fail();
  }

  ScanState State(const std::vector<double>& values) const {
    return StateOf(values[static_cast<std::size_t>(pressure_)], run_.Columns()[static_cast<std::size_t>(pressure_)].units,
                   values[static_cast<std::size_t>(flag_)], exclude_);
  }

  std::vector<std::string> HeaderLines(double deck) const {
    std::vector<std::string> lines;
    if (percent_)
      lines.push_back("# heavecut_min_velocity = " + FormatG(d_->PercentMeanSpeed) + " % of mean speed, window " +
                      FormatG(d_->TimeWindowSize) + " s");
    else
      lines.push_back("# heavecut_min_velocity = " + FormatG(d_->MinCTD_Velocity) + " m/s");
    if (d_->RemoveSurfaceSoak)
      lines.push_back("# heavecut_surface_soak = yes, min = " + FormatG(d_->SurfaceSoakDepthMin) +
                      ", max = " + FormatG(d_->SurfaceSoakDepthMax) + ", deck pressure = " + FormatG(deck));
    else
      lines.push_back("# heavecut_surface_soak = no");
    lines.push_back(std::string("# heavecut_excl_bad_scans = ") + (exclude_ ? "yes" : "no"));
    return lines;
  }

  // ---- Pass 2 ----

  ScanState& Ahead(long long k) { return ring_[static_cast<std::size_t>(k) & ring_mask_]; }

  CnvScan& HeldRow(long long k) { return rows_[static_cast<std::size_t>(k) & rows_mask_]; }

  // Reads ahead until scan `through` (at most the last scan) is in the ring: whole rows
  // when they are held, else only the states through the second read position (whose
  // failure means the input changed since the first pass).
  ScanRead ReadAhead(long long through) {
    through = std::min(through, scans_ - 1);
    while (ahead_ <= through) {
      if (rows_.empty()) {
        ScanState s;
        if (!lookahead_.Next(&s)) return ScanRead::kFailed;
        Ahead(ahead_) = s;
      } else {
        CnvScan& row = HeldRow(ahead_);
        const ScanRead r = run_.ReadScan(row);
        if (r != ScanRead::kScan) return r;
        Ahead(ahead_) = State(row.values);
      }
      ++ahead_;
    }
    return ScanRead::kScan;
  }

  // Velocity (decibars per second) at scan k; false when fewer than two usable scans lie
  // within m scans of it.
  bool Velocity(long long k, double* v) {
    double n = 0, st = 0, sp = 0, stt = 0, stp = 0;
    const double pk = Ahead(k).pressure;
    const long long from = std::max(0LL, k - m_), to = std::min(scans_ - 1, k + m_);
    const double* times = &window_times_[static_cast<std::size_t>(from - k + m_)];
    // The window's scans lie in at most two stretches of the ring.
    for (long long j = from; j <= to;) {
      const std::size_t at = static_cast<std::size_t>(j) & ring_mask_;
      const long long stretch_to = std::min(to, j + static_cast<long long>(ring_.size() - at) - 1);
      for (const ScanState* s = &ring_[at]; j <= stretch_to; ++j, ++s, ++times) {
        if (!s->usable) continue;
        const double t = *times, p = s->pressure - pk;
        n += 1;
        st += t;
        sp += p;
        stt += t * t;
        stp += t * p;
      }
    }
    if (n < 2) return false;
    *v = (stp - st * sp / n) / (stt - st * st / n);
    return true;
  }

  // The leg's mean speed around scan k (positive when the leg goes its own way): from the
  // first to the last usable scan of the window's part [from, to] within the leg. It is
  // asked for in increasing k, and neither end of that part ever moves back (the upcast's
  // part starts after the downcast's), so two marks follow the first usable scan from
  // `from` on and the last usable one up to `to`, each scan looked at once.
  double MeanSpeed(long long k) {
    const bool down = k <= turn_;
    const long long from = std::max(k - w_, down ? start_ : turn_ + 1);
    const long long to = std::min(k + w_, down ? turn_ : scans_ - 1);
    if (first_usable_ < from) first_usable_ = from;
    while (first_usable_ <= to && !Ahead(first_usable_).usable) ++first_usable_;
    if (seen_through_ < from - 1) seen_through_ = from - 1;  // what lies before `from` is no longer needed
    while (seen_through_ < to) {
      ++seen_through_;
      if (Ahead(seen_through_).usable) last_usable_ = seen_through_;
    }
    // Fewer than two usable scans in [from, to].
    if (first_usable_ > to || last_usable_ <= first_usable_) return 0.0;
    const long long first = first_usable_, last = last_usable_;
    const double u = (Ahead(last).pressure - Ahead(first).pressure) / (static_cast<double>(last - first) * dt_);
    return down ? u : -u;
  }

  bool Marked(long long k) {
    const ScanState& s = Ahead(k);
    if (!s.usable) return false;  // bad pressure or bad flag: handled by the caller
    if (k < start_) return d_->RemoveSurfaceSoak != 0;
    const bool down = k <= turn_;
    // Not beyond every pressure of the leg so far: marked whatever the velocity.
    bool behind;
    if (down) {
      behind = have_greatest_ && s.pressure <= greatest_;
      if (!have_greatest_ || s.pressure > greatest_) greatest_ = s.pressure;
      have_greatest_ = true;
    } else {
      behind = s.pressure >= least_;
      least_ = std::min(least_, s.pressure);
    }
    if (behind) return true;
    const double limit =
        percent_ ? d_->PercentMeanSpeed / 100.0 * std::max(0.0, MeanSpeed(k)) : d_->MinCTD_Velocity;
    double v = 0.0;
    if (!Velocity(k, &v)) return true;
    return down ? v < limit : -v < limit;
  }

  int MarkPass(std::int64_t firstRow) {
    if (!run_.SeekScan(firstRow, 0)) return Refuse("Error, can't read ", d_->InputPath);
    const long long reach = std::max(m_, w_);
    const bool hold_rows = reach < kMaxRowsAhead;
    if (!hold_rows && !lookahead_.Open(d_->InputPath, run_.Header(), pressure_, flag_, exclude_))
      return Refuse("Error, can't open ", d_->InputPath);
    run_.SetProgressBand(50, 100);
    const std::size_t size = std::bit_ceil(static_cast<std::size_t>(2 * reach + 2));
    ring_.assign(size, ScanState{});
    ring_mask_ = size - 1;
    window_times_.clear();
    for (long long d = -m_; d <= m_; ++d) window_times_.push_back(static_cast<double>(d) * dt_);
    if (hold_rows) {
      // Rows k .. k + reach.
      const std::size_t rows = std::bit_ceil(static_cast<std::size_t>(std::min(reach, scans_) + 1));
      rows_.resize(rows);
      rows_mask_ = rows - 1;
    }
    long long marked = 0;
    CnvScan own;
    for (long long k = 0;; ++k) {
      CnvScan* row = &own;
      if (hold_rows) {
        if (k == scans_) break;  // the scans the first pass counted
        const ScanRead r = ReadAhead(k + reach);
        if (r == ScanRead::kFailed) return run_.Fail();
        if (r == ScanRead::kStopped) return Done(marked, true);
        if (r == ScanRead::kEnd) return Refuse("Error, the input changed while it was read: ", d_->InputPath);
        row = &HeldRow(k);
      } else {
        const ScanRead r = run_.ReadScan(own);
        if (r == ScanRead::kFailed) return run_.Fail();
        if (r == ScanRead::kStopped) return Done(marked, true);
        if (r == ScanRead::kEnd) break;
        if (ReadAhead(k + reach) != ScanRead::kScan)
          return Refuse("Error, the input changed while it was read: ", d_->InputPath);
      }
      CnvScan& scan = *row;
      if (k == turn_) least_ = Ahead(k).pressure;
      double& flag = scan.values[static_cast<std::size_t>(flag_)];
      const bool wasBad = IsBadValue(flag);
      const double pressure = scan.values[static_cast<std::size_t>(pressure_)];
      const bool badPressure = !std::isfinite(pressure) || IsBadValue(pressure);
      if (Marked(k) || badPressure) {
        flag = kBadValue;
        if (!wasBad) ++marked;
      }
      run_.WriteRow(scan.values.data(), &scan);
    }
    return Done(marked, false);
  }

  int Done(long long marked, bool stopped) {
    run_.SetLateLine("# heavecut_marked = " + std::to_string(marked));
    return run_.Finish(stopped);
  }

  SHeaveCutData* d_;
  CnvPassThrough run_;
  int pressure_ = -1, flag_ = -1;
  double dt_ = 1.0;
  bool exclude_ = true, percent_ = false;
  long long m_ = 1, w_ = 0;
  long long scans_ = 0, turn_ = 0, start_ = 0;

  PressureLookahead lookahead_;     // when the rows ahead are not held
  std::vector<CnvScan> rows_;        // the rows read ahead, when held
  std::size_t rows_mask_ = 0;
  std::vector<ScanState> ring_;      // the states of scans k - reach .. k + reach
  std::size_t ring_mask_ = 0;
  std::vector<double> window_times_;  // seconds from scan k of scans k - m .. k + m
  long long ahead_ = 0;              // next scan to read ahead
  // The mean-speed window's marks: the first usable scan from its start on, the last
  // usable scan seen and the last scan looked at.
  long long first_usable_ = 0, last_usable_ = -1, seen_through_ = -1;
  bool have_greatest_ = false;
  double greatest_ = 0.0, least_ = 0.0;
};

}  // namespace

}  // namespace castflow::heavecut

int DoHeaveCut(SHeaveCutData* data) {
  if (data == nullptr) return 0;
  castflow::heavecut::HeaveCutRun run(data);
  return run.Run();
}
