/*
 * Converts a scan's raw columns to the units of the equations, derives salinity, and serves
 * secondary and density quantities on request. TakeSensors must come first, since it sets the
 * inputs, their bad flags and the row pointer that the later calls read. The row is pointed to,
 * not copied, so it must outlive those calls.
 */
#include "engines/ExtraVarsCore/scan_quantities.h"

#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"

namespace castflow::derive {

double ScanQuantities::Column(int i) const { return i >= 0 ? values_[i] : kBadValue; }

void ScanQuantities::Set(const double* values) {
  TakeSensors(values, SensorsOf(facts_));
  if (hasConductivity) {
    S = badC || badT || badP ? kBadValue : Salinity(C, T, P);
  } else {
    // Without a conductivity column, salinity is read from the file's own salinity column, or is
    // bad if there is none.
    S = Column(facts_.roles.s0);
  }
  badS = IsBadValue(S);
}

void ScanQuantities::SetEight(ScanQuantities* q, const double* const values[8]) {
  // The first scan's facts locate the sensors for all eight, so they must share one file.
  const Sensors sensors = SensorsOf(q[0].facts_);
  for (int j = 0; j < 8; ++j) q[j].TakeSensors(values[j], sensors);
  if (!q[0].hasConductivity) {
    for (int j = 0; j < 8; ++j) q[j].S = q[j].Column(q[j].facts_.roles.s0);
  } else {
    // The eight salinities in the lanes of one computation, each the scan's own.
    double c[8], t[8], p[8], s[8];
    for (int j = 0; j < 8; ++j) {
      c[j] = q[j].C;
      t[j] = q[j].T;
      p[j] = q[j].P;
    }
    SalinityEight(c, t, p, s);
    // Every lane is computed, even from bad inputs, and the bad flags then discard those results,
    // as Set does.
    for (int j = 0; j < 8; ++j) q[j].S = q[j].badC || q[j].badT || q[j].badP ? kBadValue : s[j];
  }
  for (int j = 0; j < 8; ++j) q[j].badS = IsBadValue(q[j].S);
}

ScanQuantities::Sensors ScanQuantities::SensorsOf(const InputFacts& facts) {
  const ColumnRoles& r = facts.roles;
  Sensors s;
  s.c = r.C();
  s.t = r.T();
  s.p = r.p;
  if (s.c >= 0) s.cUnits = facts.columns[s.c].units;
  if (s.t >= 0) s.tUnits = facts.columns[s.t].units;
  s.pInPsi = s.p >= 0 && facts.columns[s.p].units == 48;
  return s;
}

void ScanQuantities::TakeSensors(const double* values, const Sensors& sensors) {
  values_ = values;
  // Results kept for the previous scan must not answer for this one.
  theta_valid_ = false;
  sigma_valid_ = false;
  sound_valid_ = false;
  const int c = sensors.c;
  const int t = sensors.t;
  hasConductivity = c >= 0;
  // A missing conductivity gives 0, not the bad value, so badC alone does not reveal it;
  // hasConductivity does.
  C = c >= 0 ? values[c] : 0.0;
  if (c >= 0) GetCondSM(sensors.cUnits, &C);
  T = t >= 0 ? values[t] : kBadValue;
  if (t >= 0) GetTempM(sensors.tUnits, &T);
  P = sensors.p >= 0 ? values[sensors.p] : kBadValue;
  // A bad pressure is left unscaled, or the check below would no longer recognise it.
  if (sensors.pInPsi && !IsBadValue(P)) P *= kDecibarsPerPsi;
  badC = IsBadValue(C);
  badT = IsBadValue(T);
  badP = IsBadValue(P);
}

double ScanQuantities::C2() const {
  const int c1 = facts_.roles.c1;
  if (c1 < 0) return 0.0;
  double v = values_[c1];
  GetCondSM(facts_.columns[c1].units, &v);
  return v;
}

double ScanQuantities::T2() const {
  const int t1 = facts_.roles.t1;
  if (t1 < 0) return 0.0;
  double v = values_[t1];
  GetTempM(facts_.columns[t1].units, &v);
  return v;
}

double ScanQuantities::SecondarySalinity() const {
  const double c2 = C2(), t2 = T2();
  return AnyBad(c2, t2, P) ? kBadValue : Salinity(c2, t2, P);
}

// Theta keeps one result, so asking for the secondary pair replaces that of the primary pair.
double ScanQuantities::SigmaThetaOf(double s, double t) const { return Density(s, Theta(s, t, P), 0.0); }

double ScanQuantities::NewChenMillero() const { return SndVelC(S, T, P); }

double ScanQuantities::NewTheta(double s, double t, double p) const {
  theta_ = PoTemp(s, t, p, 0.0);
  // The inputs are kept with the result because Theta reuses it only when all three match exactly.
  theta_s_ = s;
  theta_t_ = t;
  theta_p_ = p;
  theta_valid_ = true;
  return theta_;
}

}  // namespace castflow::derive
