/*
 * Keeps a column's average sound velocity by summing depth and travel time over steps through the
 * cast. The start call resets the state and loads the limits. Each update then measures a scan
 * against the last accepted one, held in the same struct, so the start must come first.
 */
#include "engines/RawDecodeCore/sound_velocity_average.h"

#include "platform/equation/seawater.h"

namespace castflow::rawdecode {

namespace {

// The depth steps use 45 degrees whatever the column's latitude parameter.
constexpr double kLatitude = 45.0;

double SoundVelocity(int unitId, double S, double T, double P) {
  double sv = 0.0;
  if (unitId == 34 || unitId == 18) sv = SndVelD(S, T, P);
  else if (unitId == 35 || unitId == 19) sv = SndVelW(S, T, P);
  else sv = SndVelC(S, T, P);
  return (unitId == 17 || unitId == 18 || unitId == 19) ? sv * kFeetPerMetre : sv;
}

}  // namespace

void StartSoundVelocityAverage(SoundVelocityAverage& a, const CCalc& calc, int unitId) {
  a = SoundVelocityAverage{};
  a.minPressure = calc.GetParameter(0);
  a.minSalinity = calc.GetParameter(1);
  // The calc object keeps the pressure window before the time window.
  a.pressureWindow = calc.GetParameter(2);
  a.timeWindow = calc.GetParameter(3);
  a.unitId = unitId;
}

void UpdateSoundVelocityAverage(const Run& run, SoundVelocityAverage& a, double T, double S, double P) {
  if (IsBadValue(T) || IsBadValue(S) || IsBadValue(P)) return;
  if (P < a.minPressure || S < a.minSalinity) return;
  if (!a.started) {
    a.started = true;
    a.lastDepth = Depth(1, P, kLatitude);
    a.lastSv = SoundVelocity(a.unitId, S, T, P);
    a.lastPressure = P;
    a.lastScan = run.scanNumber;
    a.average = a.lastSv;
    return;
  }
  const double elapsed = static_cast<double>(run.scanNumber - a.lastScan) * run.interval;
  // Both windows must be filled before a step is taken. A scan that falls short leaves the
  // reference scan alone, so the step keeps growing until both are met.
  if (elapsed < a.timeWindow || P - a.lastPressure < a.pressureWindow) return;
  const double sv = SoundVelocity(a.unitId, S, T, P);
  const double depth = Depth(1, P, kLatitude);
  const double meanSv = (sv + a.lastSv) / 2.0;
  if (meanSv > 0.0 && depth > a.lastDepth) {
    // A step of 15 m at a mean of 1500 m/s adds 0.01 s, so slow layers weigh more than in a plain
    // mean of velocities.
    a.travelTime += (depth - a.lastDepth) / meanSv;
    a.totalDepth += depth - a.lastDepth;
    if (a.travelTime > 0.0) a.average = a.totalDepth / a.travelTime;
  }
  a.lastDepth = depth;
  a.lastPressure = P;
  a.lastSv = sv;
  a.lastScan = run.scanNumber;
}

}  // namespace castflow::rawdecode
