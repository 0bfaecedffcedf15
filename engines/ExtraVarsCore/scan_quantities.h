// The quantities of one scan that every derived variable starts from: conductivity,
// temperature, pressure and salinity in the units the equations take, the secondary
// sensors' values, and the slopes and running values the engine hands in.
#pragma once

#include <vector>

#include "engines/ExtraVarsCore/column_roles.h"
#include "framework/variables/variable_functions.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/oxygen.h"

namespace castflow::derive {

// What the formulas know of the input file: its columns, their roles, the instrument
// type and the four oxygen coefficient sets (current sensor ordinal 0, 1; TDW 143
// ordinal 0, 1).
struct InputFacts {
  const VARIABLE* columns = nullptr;
  ColumnRoles roles;
  int instrumentType = 0;
  const OXY_COEFF* oxygen = nullptr;  // four sets; null: default coefficients
};

// Slopes of the scan's windows (0 where the window does not fit).
struct ScanSlopes {
  // Decibars (taken as metres) per second, one per descent-rate window of the file
  // (DerivedVariable::windowSlot): each column keeps the window it was given.
  std::vector<double> descentRates;
  double DescentRate(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < descentRates.size() ? descentRates[static_cast<std::size_t>(slot)]
                                                                              : 0.0;
  }
  // Per second, one per oxygen slope of the file (DerivedVariable::windowSlot of the
  // oxygen columns): the slope of its signal column over its own window.
  std::vector<double> oxygen;
  double Oxygen(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < oxygen.size() ? oxygen[static_cast<std::size_t>(slot)] : 0.0;
  }
};

class ScanQuantities {
 public:
  explicit ScanQuantities(const InputFacts& facts) : facts_(facts) {}

  // Takes the scan's values (input column order) and computes C, T, P and S.
  void Set(const double* values);
  // Set for eight scans of one file at once (the quantities share its facts).
  static void SetEight(ScanQuantities* q, const double* const values[8]);

  const InputFacts& Facts() const { return facts_; }
  const double* Values() const { return values_; }
  // The value of input column i as read; bad when the input has no such column.
  double Column(int i) const;

  double C = 0.0, T = 0.0, P = 0.0, S = 0.0;
  bool hasConductivity = false;
  // Which of C, T, P and S hold the bad value, found once per scan.
  bool badC = false, badT = false, badP = false, badS = false;
  // Secondary conductivity and temperature in equation units (0 without the column).
  double C2() const;
  double T2() const;
  // PSS-78 salinity of the secondary sensors; bad when C2, T2 or P is.
  double SecondarySalinity() const;
  // The same, except 0 when S is exactly 0 (the secondary salinity of densities,
  // sound velocities and salinity 2).
  double S2() const { return S == 0.0 ? 0.0 : SecondarySalinity(); }
  // Potential temperature at 0 dbar; the last result is kept, so sigma-theta and theta
  // of one scan compute it once.
  double Theta(double s, double t, double p) const {
    if (theta_valid_ && s == theta_s_ && t == theta_t_ && p == theta_p_) return theta_;
    return NewTheta(s, t, p);
  }

  // Keeps `theta`, worked out elsewhere, as the potential temperature of this scan's own
  // S, T and P.
  void KeepTheta(double theta) const {
    theta_ = theta;
    theta_s_ = S;
    theta_t_ = T;
    theta_p_ = P;
    theta_valid_ = true;
  }

  // Sigma-theta of salinity s and temperature t at the scan's pressure: the density less
  // 1000 at the surface of its potential temperature there (kept as Theta keeps it).
  double SigmaThetaOf(double s, double t) const;
  // SigmaThetaOf the scan's own S and T. KeepSigmaTheta keeps one worked out elsewhere.
  double SigmaTheta() const { return sigma_valid_ ? sigma_ : SigmaThetaOf(S, T); }
  void KeepSigmaTheta(double sigma) const {
    sigma_ = sigma;
    sigma_valid_ = true;
  }

  // The Chen-Millero sound speed of the scan's own S, T and P; KeepChenMillero keeps one
  // worked out elsewhere.
  double ChenMillero() const { return sound_valid_ ? sound_ : NewChenMillero(); }
  void KeepChenMillero(double speed) const {
    sound_ = speed;
    sound_valid_ = true;
  }

  ScanSlopes slopes;
  // The acceleration of each descent-rate window, as slopes.descentRates.
  std::vector<double> accelerations;
  double Acceleration(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < accelerations.size() ? accelerations[static_cast<std::size_t>(slot)]
                                                                               : 0.0;
  }
  double geopotential = 0.0;
  double sva = 0.0;               // this scan's specific volume anomaly (geopotential running)
  bool geopotentialRunning = false;
  // The running average sound velocity of each average column (DerivedVariable::slot).
  std::vector<double> averageSoundVelocities;

 private:
  double NewTheta(double s, double t, double p) const;
  double NewChenMillero() const;
  // Where C, T and P are in a scan and their units, found once for any number of scans.
  struct Sensors {
    int c = -1, t = -1, p = -1;
    int cUnits = 0, tUnits = 0;
    bool pInPsi = false;
  };
  static Sensors SensorsOf(const InputFacts& facts);
  // Set without the salinity: C, T and P and whether they are bad.
  void TakeSensors(const double* values, const Sensors& sensors);

  const InputFacts& facts_;
  const double* values_ = nullptr;
  mutable bool theta_valid_ = false;
  mutable double theta_s_ = 0, theta_t_ = 0, theta_p_ = 0, theta_ = 0;
  mutable bool sigma_valid_ = false;
  mutable double sigma_ = 0;
  mutable bool sound_valid_ = false;
  mutable double sound_ = 0;
};

// Whether any of the values is the bad value.
inline bool AnyBad(double a, double b = 0.0, double c = 0.0, double d = 0.0) {
  return IsBadValue(a) || IsBadValue(b) || IsBadValue(c) || IsBadValue(d);
}

}  // namespace castflow::derive
