// One run of DoDerive: the files (through the shared pass-through run), the column
// roles and derived variables of the header pass, the running quantities and the two
// scan loops.
#pragma once

#include <string>
#include <vector>

#include "engines/CnvFile/pass_through.h"
#include "engines/ExtraVarsCore/derive_data.h"
#include "engines/ExtraVarsCore/derived_value.h"
#include "engines/ExtraVarsCore/running_quantities.h"
#include "engines/ExtraVarsCore/scan_window.h"
#include "platform/rigsetup/rdcon.h"

namespace castflow::derive {

// The largest number of output columns (input columns and derived variables).
constexpr int kMaxOutputColumns = 63;

// Scans of the windowed loop worked side by side.
constexpr int kGroup = 8;

class DeriveRun {
 public:
  explicit DeriveRun(SDeriveData* data);
  int Run();

 private:
  // Header pass: the instrument configuration, the columns, the variables and the output
  // header. False after reporting why.
  std::string ConfigurationPath() const;
  bool ReadConfiguration();
  bool SetUpColumns();
  bool WriteHeader();
  std::string NameText(const CCalc& calc, const VARIABLE& v) const;

  // Scan loops; the result of the run.
  int DirectLoop();
  int WindowedLoop();
  int End(ScanRead last);

  // One scan: running quantities, then its row unless the pump gates it out.
  void ScanStep(const CnvScan& scan, const ScanSlopes& slopes);
  // The kGroup scans from ring place `place` on, their equations worked side by side.
  void GroupStep(int place, const ScanSlopes slopes[]);
  // After q has taken the scan's values: its slopes and the running quantities, which
  // follow every scan; false when the pump gates its row out.
  bool RunningStep(ScanQuantities& q, const CnvScan& scan, const ScanSlopes& slopes);
  // The scan's row from its input values and its derived values, already in `row`.
  void WriteScanRow(const CnvScan& scan, double* row);
  // The slopes at `place` of the windows that fit there: fits(n) tells whether a window of
  // n scans does (its slope is 0 where it does not).
  template <class Fits>
  ScanSlopes SlopesAt(int place, Fits fits) const;
  // The complete windows of `place` and the kGroup - 1 places after it.
  void SlopesAtGroup(int place, ScanSlopes slopes[]) const;

  SDeriveData* data_;
  CnvPassThrough pass_;
  COEFF coeff_{};
  CFG cfg_{};
  std::string con_path_;
  InputFacts facts_;
  ScanQuantities q_[kGroup];  // a single scan takes the first
  int nin_ = 0;
  double interval_ = 0.0;

  std::vector<DerivedVariable> variables_;
  std::vector<Rule> rules_;  // each variable's rule, chosen once
  bool theta_of_scan_ = false;  // some rule takes the potential temperature of S, T and P
  bool sigma_of_scan_ = false;  // some rule takes sigma-theta of S, T and P
  bool sound_of_scan_ = false;  // some rule takes the Chen-Millero sound speed of S, T and P
  int first_derived_output_ = 0;
  std::vector<int> average_variables_;  // indices of the average sound velocity variables
  bool geopotential_ = false;
  bool oxygen_ = false;
  bool descent_ = false;
  bool pump_gating_ = false;
  double oxygen_window_ = 0.0;  // the last one given, named in the header's docdt line
  // Each distinct oxygen slope: its signal, of the current sensor (kind 0) or the TDW 143
  // sensor (kind 1) of one ordinal, over the window its column names.
  struct OxygenSlope {
    int kind = 0, ordinal = 0;
    double seconds = 0.0;
    int scans = 1;
    int column = -1;  // the signal's input column
  };
  std::vector<OxygenSlope> oxygen_slopes_;
  double descent_window_ = 0.0;  // the last one given, named in the header's dzdt line
  std::vector<double> descent_windows_;  // seconds of each distinct descent-rate window
  std::vector<int> n_dz_windows_;        // and its scans
  // n_ox_, n_dz_: the longest oxygen and descent-rate windows
  int n_ox_ = 1, n_dz_ = 1, window_scans_ = 1;

  std::vector<Acceleration> accelerations_;  // one per descent-rate window
  Geopotential geopotential_sum_;
  std::vector<AverageSoundVelocity> averages_;  // one per average variable, in its own unit
  ScanRing ring_;
  std::vector<double> rows_;  // one output row for every scan of a group
  ScanSlopes group_slopes_[kGroup];
};

}  // namespace castflow::derive
