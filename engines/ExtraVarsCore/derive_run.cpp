// DoDerive: configuration, header pass, the direct and windowed scan loops and the rows.
#include "engines/ExtraVarsCore/derive_run.h"
#include "engines/ExtraVarsCore/derive.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pressure_column.h"
#include "platform/equation/bad_value.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/seawater.h"
#include "platform/toolbox/file_search.h"

namespace castflow::derive {

namespace {

void Report(const std::string& text, const std::string& name) { CnvPassThrough::ReportError(text, name); }

}  // namespace

DeriveRun::DeriveRun(SDeriveData* data)
    : data_(data),
      pass_(data, "Derive"),
      q_{ScanQuantities(facts_), ScanQuantities(facts_), ScanQuantities(facts_), ScanQuantities(facts_),
         ScanQuantities(facts_), ScanQuantities(facts_), ScanQuantities(facts_), ScanQuantities(facts_)} {
  static_assert(kGroup == 8, "one quantity for every scan of a group");
}

std::string DeriveRun::ConfigurationPath() const {
  // The configuration that belongs to the input: beside it, named after it.
  return data_->InstrumentMatch != 0 ? CompanionPath(data_->InputPath, "con") : data_->InstrumentPath;
}

bool DeriveRun::ReadConfiguration() {
  const std::string con = ConfigurationPath();
  if (RdCon(&coeff_, &cfg_, con.c_str()) == 0) {
    Report("Error, can't open ", con);
    return false;
  }
  con_path_ = con;
  facts_.instrumentType = cfg_.instrumentType;
  facts_.oxygen = coeff_.oxygen;
  return true;
}

bool DeriveRun::SetUpColumns() {
  const std::string& input = data_->InputPath;
  nin_ = pass_.InputColumns();
  const int count = data_->CalcArray.GetSize();
  // A variable without a formula would leave a column of bad values: the setup is refused
  // before any row is written.
  for (int j = 0; j < count; ++j) {
    const int id = data_->CalcArray.GetAt(j)->GetCalcID();
    if (!HasFormula(id)) {
      Report("Derive Error, did not know how to convert", " id = " + std::to_string(id));
      return false;
    }
  }
  if (nin_ + count > kMaxOutputColumns) {
    Report("Error, more than 63 output columns would be needed for ", input);
    return false;
  }
  facts_.columns = pass_.Columns().data();
  facts_.roles = ColumnRoles();
  for (int i = 0; i < nin_; ++i) AssignColumnRole(facts_.roles, i, pass_.Columns()[i]);
  const ColumnRoles& r = facts_.roles;
  if (r.T() < 0) {
    Report("Error, temperature is not included in ", input);
    return false;
  }
  if (r.p < 0) {
    Report("Error, pressure is not included in ", input);
    return false;
  }
  if (r.C() < 0 && r.s0 < 0) {
    Report("Error, cannot compute or find salinity in ", input);
    return false;
  }

  variables_.clear();
  rules_.clear();
  average_variables_.clear();
  descent_windows_.clear();
  oxygen_slopes_.clear();
  oxygen_ = false;
  theta_of_scan_ = false;
  sigma_of_scan_ = false;
  sound_of_scan_ = false;
  for (int j = 0; j < count; ++j) {
    const CCalc& calc = *data_->CalcArray.GetAt(j);
    DerivedVariable v = DerivedVariableOf(calc);
    if (v.calcId == 2) {
      v.slot = static_cast<int>(average_variables_.size());
      average_variables_.push_back(j);
    }
    if (v.calcId == 0 || v.calcId == 18) {
      // Each descent-rate and acceleration column is worked over the window it names.
      const auto same = std::find(descent_windows_.begin(), descent_windows_.end(), v.window);
      v.windowSlot = static_cast<int>(same - descent_windows_.begin());
      if (same == descent_windows_.end()) descent_windows_.push_back(v.window);
    }
    if (v.calcId == 51 || v.calcId == 55) {
      // Each oxygen column too: its signal's slope over its own window.
      OxygenSlope slope;
      slope.kind = v.calcId == 51 ? 0 : 1;
      slope.ordinal = v.ordinal == 1 ? 1 : 0;
      slope.seconds = v.window;
      slope.column = slope.kind == 0 ? r.oxCurrent[slope.ordinal] : r.oxVoltage[slope.ordinal];
      const auto same = std::find_if(oxygen_slopes_.begin(), oxygen_slopes_.end(), [&](const OxygenSlope& o) {
        return o.kind == slope.kind && o.ordinal == slope.ordinal && o.seconds == slope.seconds;
      });
      v.windowSlot = static_cast<int>(same - oxygen_slopes_.begin());
      if (same == oxygen_slopes_.end()) oxygen_slopes_.push_back(slope);
    }
    variables_.push_back(v);
    rules_.push_back(RuleOf(v, facts_));
    if (rules_.back() == Rule::kSigmaTheta || rules_.back() == Rule::kPotentialTemperature) theta_of_scan_ = true;
    if (rules_.back() == Rule::kSigmaTheta) sigma_of_scan_ = true;
    if (rules_.back() == Rule::kChenMillero) sound_of_scan_ = true;
    VARIABLE out{};
    out.calcId = v.calcId;
    out.ordinal = v.ordinal;
    out.units = v.unitId;
    if (GetVariableNameFromID(&out) == 0) {
      Report("Error, no short name for the derived variable " + calc.FullName() + " of ", input);
      return false;
    }
    // Derived columns go before the input's last column, the flag.
    pass_.InsertColumn(nin_ - 1, out, NameText(calc, out));
    switch (v.calcId) {
      case 0: case 18: descent_window_ = v.window; descent_ = true; break;
      case 51: case 55: oxygen_window_ = v.window; oxygen_ = true; break;
      case 19: case 37: geopotential_ = true; break;
      default: break;
    }
  }
  first_derived_output_ = nin_ - 1;
  pump_gating_ = data_->ExtraOptions.find("derive:pump") != std::string::npos;
  return true;
}

std::string DeriveRun::NameText(const CCalc& calc, const VARIABLE& v) const {
  std::string text = std::string(v.name) + ": " + calc.FullName();
  switch (calc.GetCalcID()) {
    case 0: case 18: case 51: case 55: return text + ", WS = " + FormatG(calc.GetParameter(0));
    case 2:
      return text + ", minP = " + FormatG(calc.GetParameter(0)) + ", minS = " + FormatG(calc.GetParameter(1)) +
             ", pWS = " + FormatG(calc.GetParameter(2)) + ", tWS = " + FormatG(calc.GetParameter(3));
    case 17: return text + ", lat = " + FormatG(calc.GetParameter(0));
    case 63:
      return text + ", a0 = " + FormatG(calc.GetParameter(0)) + ", a1 = " + FormatG(calc.GetParameter(1)) +
             (calc.GetParameter(2) != 0.0 ? ", density" : ", salinity");
    default: return text;
  }
}

bool DeriveRun::WriteHeader() {
  std::vector<std::string> lines;
  if (oxygen_) lines.push_back("# derive_time_window_docdt = seconds: " + FormatG(oxygen_window_));
  if (descent_) lines.push_back("# derive_time_window_dzdt = seconds: " + FormatG(descent_window_));
  // "# Derive_in" names the configuration too.
  pass_.SetInputLineNote(con_path_);
  return pass_.WriteHeader(lines);
}

template <class Fits>
ScanSlopes DeriveRun::SlopesAt(int place, Fits fits) const {
  ScanSlopes s;
  const ColumnRoles& r = facts_.roles;
  // The pressure slope in decibars per second, a decibar taken for a metre: metres per
  // second whatever unit the pressure column has.
  s.descentRates.assign(n_dz_windows_.size(), 0.0);
  for (std::size_t w = 0; w < n_dz_windows_.size(); ++w)
    if (fits(n_dz_windows_[w]))
      s.descentRates[w] = PressureInDecibars(ring_.Slope(place, n_dz_windows_[w], r.p), facts_.columns[r.p].units);
  s.oxygen.assign(oxygen_slopes_.size(), 0.0);
  for (std::size_t w = 0; w < oxygen_slopes_.size(); ++w) {
    const OxygenSlope& o = oxygen_slopes_[w];
    if (fits(o.scans)) s.oxygen[w] = ring_.Slope(place, o.scans, o.column);
  }
  return s;
}

void DeriveRun::SlopesAtGroup(int place, ScanSlopes slopes[]) const {
  const ColumnRoles& r = facts_.roles;
  double group[kGroup];
  for (int j = 0; j < kGroup; ++j) slopes[j].descentRates.resize(n_dz_windows_.size());
  for (std::size_t w = 0; w < n_dz_windows_.size(); ++w) {
    ring_.SlopeEight(place, n_dz_windows_[w], r.p, group);
    for (int j = 0; j < kGroup; ++j) slopes[j].descentRates[w] = PressureInDecibars(group[j], facts_.columns[r.p].units);
  }
  for (int j = 0; j < kGroup; ++j) slopes[j].oxygen.resize(oxygen_slopes_.size());
  for (std::size_t w = 0; w < oxygen_slopes_.size(); ++w) {
    ring_.SlopeEight(place, oxygen_slopes_[w].scans, oxygen_slopes_[w].column, group);
    for (int j = 0; j < kGroup; ++j) slopes[j].oxygen[w] = group[j];
  }
}

void DeriveRun::ScanStep(const CnvScan& scan, const ScanSlopes& slopes) {
  q_[0].Set(scan.values.data());
  if (!RunningStep(q_[0], scan, slopes)) return;
  double* row = rows_.data();
  DerivedValues(variables_.data(), rules_.data(), variables_.size(), q_[0], row + first_derived_output_);
  WriteScanRow(scan, row);
}

void DeriveRun::GroupStep(int place, const ScanSlopes slopes[]) {
  const CnvScan* scans[kGroup];
  const double* values[kGroup];
  for (int j = 0, at = place; j < kGroup; ++j, ++at) {
    if (at == ring_.Places()) at = 0;
    scans[j] = &ring_.Scan(at);
    values[j] = scans[j]->values.data();
  }
  ScanQuantities::SetEight(q_, values);
  // The equations the rules take of S, T and P, the group's scans in the lanes of one
  // computation: each result is the scan's own.
  double s[kGroup], t[kGroup], p[kGroup];
  for (int j = 0; j < kGroup; ++j) {
    s[j] = q_[j].S;
    t[j] = q_[j].T;
    p[j] = q_[j].P;
  }
  if (theta_of_scan_) {
    double theta[kGroup];
    PoTempEight(s, t, p, 0.0, theta);
    for (int j = 0; j < kGroup; ++j) q_[j].KeepTheta(theta[j]);
    if (sigma_of_scan_) {
      double sigma[kGroup];
      SurfaceSigmaEight(s, theta, sigma);
      for (int j = 0; j < kGroup; ++j) q_[j].KeepSigmaTheta(sigma[j]);
    }
  }
  if (sound_of_scan_) {
    double speed[kGroup];
    ChenMilleroEight(s, t, p, speed);
    for (int j = 0; j < kGroup; ++j) q_[j].KeepChenMillero(speed[j]);
  }
  bool written[kGroup];
  for (int j = 0; j < kGroup; ++j) written[j] = RunningStep(q_[j], *scans[j], slopes[j]);
  // The derived values of the whole group, variable by variable, then the rows in order.
  const std::size_t columns = static_cast<std::size_t>(pass_.OutputColumns());
  double* rows[kGroup];
  double* derived[kGroup];
  for (int j = 0; j < kGroup; ++j) {
    rows[j] = rows_.data() + static_cast<std::size_t>(j) * columns;
    derived[j] = rows[j] + first_derived_output_;
  }
  DerivedValuesOfScans(variables_.data(), rules_.data(), variables_.size(), q_, kGroup, derived);
  for (int j = 0; j < kGroup; ++j)
    if (written[j]) WriteScanRow(*scans[j], rows[j]);
}

bool DeriveRun::RunningStep(ScanQuantities& q, const CnvScan& scan, const ScanSlopes& slopes) {
  const double* values = scan.values.data();
  q.slopes = slopes;
  q.accelerations.resize(accelerations_.size());
  for (std::size_t w = 0; w < accelerations_.size(); ++w)
    q.accelerations[w] = accelerations_[w].Next(slopes.DescentRate(static_cast<int>(w)), interval_);
  if (geopotential_) {
    // The geopotential follows every scan, written or not.
    q.sva = SpecificVolumeAnomalyOf(q.S, q.T, q.P);
    geopotential_sum_.Next(q.P, q.sva);
    q.geopotential = geopotential_sum_.Value();
    q.geopotentialRunning = true;
  }
  const int pump = facts_.roles.pump;
  if (pump_gating_ && pump >= 0 && values[pump] != 1.0) return false;
  // Each average runs in its own unit, with its own formula and limits.
  for (std::size_t a = 0; a < averages_.size(); ++a) {
    averages_[a].Next(variables_[static_cast<std::size_t>(average_variables_[a])], q);
    q.averageSoundVelocities[a] = averages_[a].Value();
  }
  return true;
}

namespace {

// The scan's row text with the text of every value that is no number ("nan", "inf": the
// reader took it as the bad value) replaced by the bad value's text; false when there is
// none (or no row text to copy).
bool WithoutNoNumberTexts(const CnvScan& scan, int columns, std::string* text) {
  const std::size_t width = kValueWidth;
  if (scan.text.size() < width * static_cast<std::size_t>(columns)) return false;
  bool found = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(columns); ++i) {
    // Only a value read as the bad value can have had such a text.
    if (!IsBadValue(scan.values[i])) continue;
    const std::string_view piece(scan.text.data() + width * i, width);
    // A number's text is digits, signs, a point and an exponent; "nan" and "inf" are not.
    if (piece.find_first_of("nN") == std::string_view::npos) continue;
    if (!found) *text = scan.text;
    found = true;
    text->replace(width * i, width, kBadFlagText);
  }
  return found;
}

}  // namespace

void DeriveRun::WriteScanRow(const CnvScan& scan, double* row) {
  const double* values = scan.values.data();
  std::copy(values, values + nin_ - 1, row);
  row[first_derived_output_ + variables_.size()] = values[nin_ - 1];
  // A copied text that is no number is written as the bad value, as every reader takes it.
  CnvScan patched;
  if (WithoutNoNumberTexts(scan, nin_, &patched.text)) {
    patched.values = scan.values;
    pass_.WriteRow(row, &patched);
    return;
  }
  pass_.WriteRow(row, &scan);
}

int DeriveRun::End(ScanRead last) {
  if (last == ScanRead::kFailed) return pass_.Fail();
  return pass_.Finish(last == ScanRead::kStopped);
}

int DeriveRun::DirectLoop() {
  CnvScan& scan = ring_.Scan(0);
  const ScanSlopes none;
  ScanRead r;
  while ((r = pass_.ReadScan(scan)) == ScanRead::kScan) ScanStep(scan, none);
  return End(r);
}

int DeriveRun::WindowedLoop() {
  const int N = window_scans_;
  const int places = ring_.Places();
  // First fill: the first N scans.
  int read = 0;
  ScanRead r = ScanRead::kScan;
  while (read < N && (r = pass_.ReadScan(ring_.Scan(read))) == ScanRead::kScan) {
    ring_.Take(read, read * interval_);
    ++read;
  }
  if (r == ScanRead::kFailed) return pass_.Fail();
  if (read < N && r != ScanRead::kStopped) {
    Report("Error, window is too large", "");
    return pass_.Fail();
  }
  // The first scans, up to the middle of the window; a stop writes only the scans read.
  const int m = std::max(n_ox_ / 2, n_dz_ / 2);
  const int last = r == ScanRead::kStopped ? std::min(m, read - 1) : m;
  for (int c = 0; c <= last; ++c) ScanStep(ring_.Scan(c), SlopesAt(c, [c](int n) { return c >= n / 2; }));
  if (r == ScanRead::kStopped) return End(r);

  // Steady: a scan's window is complete once the K scans after it were read. The ring
  // holds kGroup - 1 scans more than a window, so scans are written in groups, their
  // windows summed side by side: the first scans of a group are held until the scan
  // after its last was read.
  const int K = N % 2 == 0 ? N / 2 - 1 : N / 2;
  long long processed = m + 1;  // the next scan to write, counted from the file's first
  int next = (m + 1) % places;
  int write = N % places;
  int held = 0;
  while ((r = pass_.ReadScan(ring_.Scan(write))) == ScanRead::kScan) {
    ring_.Take(write, static_cast<double>(processed + K + held) * interval_);
    if (++write == places) write = 0;
    if (held < kGroup - 1) {
      ++held;
      continue;
    }
    SlopesAtGroup(next, group_slopes_);
    GroupStep(next, group_slopes_);
    next = (next + kGroup) % places;
    processed += kGroup;
    held = 0;
  }
  if (r == ScanRead::kFailed) return End(r);
  for (; held > 0; --held) {
    ScanStep(ring_.Scan(next), SlopesAt(next, [](int) { return true; }));
    next = (next + 1) % places;
  }
  if (r != ScanRead::kEnd) return End(r);
  // Drain: the last K scans, their windows shortening past the end of the data.
  for (int i = 0; i < K; ++i) {
    ScanStep(ring_.Scan(next), SlopesAt(next, [i, K](int n) { return i < K - (n - 1) / 2; }));
    next = (next + 1) % places;
  }
  return End(r);
}

int DeriveRun::Run() {
  if (!pass_.Open(HeaderEnd::kRightAfterFileType, {ConfigurationPath()})) return 0;
  if (!ReadConfiguration() || !SetUpColumns()) return pass_.Fail();
  const bool windowed = oxygen_ || descent_;
  const CnvHeader& header = pass_.Header();
  interval_ = header.has_interval ? header.interval : 0.0;
  if (windowed && !header.has_interval) {
    Report("Error, # interval line missing in header of ", data_->InputPath);
    return pass_.Fail();
  }
  n_ox_ = 1;
  for (OxygenSlope& slope : oxygen_slopes_) {
    slope.scans = WindowScans(slope.seconds, interval_);
    n_ox_ = std::max(n_ox_, slope.scans);
  }
  n_dz_windows_.clear();
  for (double seconds : descent_windows_) n_dz_windows_.push_back(WindowScans(seconds, interval_));
  n_dz_ = n_dz_windows_.empty() ? 1 : *std::max_element(n_dz_windows_.begin(), n_dz_windows_.end());
  window_scans_ = windowed ? std::max(n_ox_, n_dz_) : 1;
  const ColumnRoles& r = facts_.roles;
  ring_.Reset(windowed ? window_scans_ + kGroup - 1 : 1, {r.p, r.oxCurrent[0], r.oxCurrent[1], r.oxVoltage[0], r.oxVoltage[1]});
  rows_.assign(static_cast<std::size_t>(kGroup) * static_cast<std::size_t>(pass_.OutputColumns()), 0.0);
  accelerations_.assign(n_dz_windows_.size(), Acceleration());
  geopotential_sum_.Reset();
  averages_.assign(average_variables_.size(), AverageSoundVelocity());
  for (ScanQuantities& q : q_) q.averageSoundVelocities.assign(average_variables_.size(), 0.0);
  if (!WriteHeader()) return pass_.Fail();
  return windowed ? WindowedLoop() : DirectLoop();
}

}  // namespace castflow::derive

int DoDerive(SDeriveData* data) {
  if (data == nullptr) return 0;
  castflow::derive::DeriveRun run(data);
  return run.Run();
}
