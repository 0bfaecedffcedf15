/*
 * Carries acceleration, geopotential anomaly and average sound velocity from scan to scan, so
 * scans must arrive in file order. Each Next compares the scan with state kept from earlier ones.
 */
#include "engines/ExtraVarsCore/running_quantities.h"

#include "engines/ExtraVarsCore/derived_value.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"

namespace castflow::derive {

double Acceleration::Next(double descentRate, double interval) {
  const double a = interval != 0.0 ? (descentRate - previous_) / interval : 0.0;
  // Kept even when the interval is 0, so the next change is measured from this scan.
  previous_ = descentRate;
  return a;
}

void Geopotential::Reset() { *this = Geopotential(); }

double SpecificVolumeAnomalyOf(double s, double t, double p) {
  return AnyBad(s, t, p) ? kBadValue : VolAn(Density(s, t, p), p);
}

void Geopotential::Next(double p, double sva) {
  if (first_) {
    first_ = false;
    value_ = 0.0;
    deepest_p_ = p;
    deepest_sva_ = sva;
    return;
  }
  if (p > deepest_p_) {
    // For example, anomalies 100 and 120 between 10 and 12 decibars add 110 * 2 * 0.0001 = 0.022.
    // If a value is bad, the previous increment is added again.
    if (!AnyBad(deepest_sva_, sva, p, deepest_p_)) {
      last_increment_ = (deepest_sva_ + sva) * 0.5 * (p - deepest_p_) * 0.0001;
    }
    value_ += last_increment_;
    deepest_p_ = p;
    deepest_sva_ = sva;
  }
}

void AverageSoundVelocity::Reset() { *this = AverageSoundVelocity(); }

void AverageSoundVelocity::Next(const DerivedVariable& v, const ScanQuantities& q) {
  if (!(q.P >= v.minPressure && q.S >= v.minSalinity)) return;
  const double depth = v.SaltWaterDepthAt(q.P);
  DerivedVariable sound;
  sound.calcId = 74;
  sound.ordinal = 0;
  sound.unitId = v.unitId;
  if (!started_) {
    if (AnyBad(depth, q.P)) return;
    const double sv = DerivedValue(sound, q);
    if (IsBadValue(sv) || sv == 0.0) {
      average_ = kBadValue;
      return;
    }
    average_ = sv;
    // The water above the first accepted scan is taken to have that scan's speed.
    time_sum_ = depth / sv;
    distance_ = depth;
    last_depth_ = depth;
    started_ = true;
    return;
  }
  const double sv = DerivedValue(sound, q);
  const double dz = depth - last_depth_;
  // A smaller step leaves last_depth_ alone, so slow sinking adds up: from 10 m, 10.3 is passed
  // over and 10.6 counts as 0.6.
  if (dz >= 0.5 && !AnyBad(depth, q.P, last_depth_, sv) && sv != 0.0) {
    time_sum_ += dz / sv;
    distance_ += dz;
    average_ = distance_ / time_sum_;
    last_depth_ = depth;
  }
}

}  // namespace castflow::derive
