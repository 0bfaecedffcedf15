// The rules of the derived variables. Inputs found bad give the bad value before any
// unit factor is applied, so a bad value never turns into a number.
#include "engines/ExtraVarsCore/derived_value.h"

#include <cmath>

#include "engines/ExtraVarsCore/running_quantities.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"

namespace castflow::derive {

namespace {

constexpr double kBad = kBadValue;
constexpr double kFeet = kFeetPerMetre;
constexpr double kMlPerLToMgPerL = 1.4291;       // oxygen
constexpr double kN2MlPerLToMgPerL = 1.25043;    // nitrogen
constexpr double kUmolPerKgFactor = 44660.0;     // ml/l to umol/kg with the density

// Whether a density or sound velocity of ordinal 0 takes the secondary temperature.
bool DensityTakesSecondaryTemperature(const InputFacts& facts) {
  const int type = facts.instrumentType;
  return (type == 140 || type == 2502) && facts.roles.t1 >= 0;
}

// The temperature, conductivity and salinity a density or sound velocity of ordinal o uses.
bool DensityInputs(const DerivedVariable& v, const ScanQuantities& q, double* t, double* s) {
  if (v.ordinal == 0) {
    *t = DensityTakesSecondaryTemperature(q.Facts()) ? q.T2() : q.T;
    *s = q.S;
    // The conductivity is not handed back, but a bad one still makes the result bad.
    return !AnyBad(*t, q.C, q.P, *s);
  }
  *t = q.T2();
  *s = q.S2();
  return !AnyBad(*t, q.C2(), q.P, *s);
}

// Only unit 53 goes through the scan's kept potential temperature; the other units are worked out
// by CalcDensity at the scan's pressure.
double DensityValue(const DerivedVariable& v, const ScanQuantities& q) {
  double t = 0, s = 0;
  if (!DensityInputs(v, q, &t, &s)) return kBad;
  // Sigma-theta shares its potential temperature with theta of the same scan.
  if (v.unitId == 53) return q.SigmaThetaOf(s, t);
  return CalcDensity(s, t, q.P, v.unitId);
}

double SoundVelocityValue(const DerivedVariable& v, const ScanQuantities& q) {
  double t = 0, s = 0;
  if (!DensityInputs(v, q, &t, &s)) return kBad;
  return CalcSoundVelocity(s, t, q.P, v.unitId);
}

double PotentialTemperatureValue(const DerivedVariable& v, const ScanQuantities& q) {
  double t = q.T, s = q.S;
  if (v.ordinal == 1) {
    t = q.T2();
    // Without a secondary conductivity there is no second salinity to compute, so the primary one
    // is paired with the secondary temperature.
    s = q.Facts().roles.c1 < 0 ? q.S : q.SecondarySalinity();
  }
  if (AnyBad(s, t, q.P)) return kBad;
  return TemperatureInUnit(q.Theta(s, t, q.P), v.unitId);
}

// The distance of potential temperature from the line a0 + a1 * x, where x is salinity or, with a
// nonzero densityChoice, sigma-theta. Theta is converted first, so a0 and a1 count in the column's
// unit: theta 10, a0 2, a1 0.2 and salinity 35 give 10 - 2 - 7 = 1.
double AnomalyValue(const DerivedVariable& v, const ScanQuantities& q) {
  const double t = v.ordinal == 1 ? q.T2() : q.T;
  if (AnyBad(q.S, t, q.P)) return kBad;
  const double theta = TemperatureInUnit(q.Theta(q.S, t, q.P), v.unitId);
  if (v.densityChoice == 0) return theta - v.a0 - v.a1 * q.S;
  // For ordinal 1 the check above looked at the secondary temperature, while SigmaTheta takes the
  // primary one, so that needs its own check.
  if (AnyBad(q.T)) return kBad;
  // Sigma-theta of the water itself (of the primary temperature), not of fresh water.
  return theta - v.a0 - v.a1 * q.SigmaTheta();
}

// The unit id decides what is returned: 12 the signal's slope, 52 and 56 the current sensor's own
// input columns, and 40, 37, 47 and 61 a computed oxygen value. Another unit gives 0. The slope
// comes from SetUpColumns' windowSlot, so q.slopes must be filled before this is called.
double OxygenValue(const DerivedVariable& v, const ScanQuantities& q) {
  const int o = v.ordinal == 1 ? 1 : 0;
  const bool current = v.calcId == 51;
  const ColumnRoles& r = q.Facts().roles;
  const double slope = q.slopes.Oxygen(v.windowSlot);
  if (v.unitId == 12) return slope;
  if (current && v.unitId == 52) return q.Column(r.oxCurrent[o]);
  if (current && v.unitId == 56) return q.Column(r.oxTemperature[o]);
  if (v.unitId != 40 && v.unitId != 37 && v.unitId != 47 && v.unitId != 61) return 0.0;

  static const OXY_COEFF kDefault[4];
  const OXY_COEFF* sets = q.Facts().oxygen != nullptr ? q.Facts().oxygen : kDefault;
  // The sets lie in sensor order: 0 and 1 for the current sensors, 2 and 3 for the voltage
  // sensors. A voltage column of ordinal 1 takes set 3.
  const OXY_COEFF& set = sets[(current ? 0 : 2) + o];
  double ox = 0.0;
  if (current) {
    const double cur = q.Column(r.oxCurrent[o]);
    const double temp = q.Column(r.oxTemperature[o]);
    if (AnyBad(cur, temp) || AnyBad(q.T, q.S, q.P)) return kBad;
    ox = Oxygen(set, q.P, q.T, cur, temp, OxS(q.T, q.S), slope);
  } else {
    const double volts = q.Column(r.oxVoltage[o]);
    if (AnyBad(q.T, q.S, q.P, volts)) return kBad;
    ox = OxygenTDW(set, q.P, q.T, volts, OxS(q.T, q.S), slope);
  }
  switch (v.unitId) {
    case 37: return ox * kMlPerLToMgPerL;
    // Percent of saturation: 5.4 ml/l where the water would hold 6 gives 90.
    case 47: return ox / OxS(q.T, q.S) * 100.0;
    // Sigma-theta is density less 1000, so 1000 is added back. At sigma-theta 25, 1 ml/l becomes
    // 44660 / 1025, about 43.57 umol/kg.
    case 61: return ox * kUmolPerKgFactor / (q.SigmaTheta() + 1000.0);
    default: return ox;
  }
}

// Second less first, so the difference columns are secondary minus primary and positive where the
// secondary sensor reads higher.
double Difference(double a, double b) { return AnyBad(a, b) ? kBad : b - a; }

// The difference of two input columns in the unit the derived column names: each value is
// taken into the equations' unit (`toBase`) and the difference scaled into the column's
// (`fromBase`, applied to a difference, so an offset such as the Fahrenheit 32 drops out).
// Two columns already in that unit give their plain difference.
template <class ToBase, class FromBase>
double DifferenceInUnit(const ScanQuantities& q, int first, int second, int unitId, ToBase toBase,
                        FromBase fromBase) {
  const VARIABLE* columns = q.Facts().columns;
  double a = q.Column(first), b = q.Column(second);
  // A single column in another unit is enough to send both through the conversion. Without column
  // descriptions the units are unknown and the values are subtracted as they stand.
  if (columns == nullptr || (columns[first].units == unitId && columns[second].units == unitId))
    return Difference(a, b);
  if (AnyBad(a, b)) return kBad;
  toBase(columns[first].units, &a);
  toBase(columns[second].units, &b);
  return fromBase(b - a, unitId);
}

// A conductivity difference in S/m in the unit of a conductivity unit id.
double ConductivityDifferenceInUnit(double difference, int unitId) {
  // A difference of 0.002 S/m becomes 0.02 for unit 41 and 20 for unit 62.
  if (unitId == 41) return difference * 10.0;
  if (unitId == 62) return difference * 10000.0;
  return difference;
}

// A temperature difference in IPTS-68 deg C in the unit of a temperature unit id.
double TemperatureDifferenceInUnit(double difference, int unitId) {
  // A difference of 0.5 becomes 0.9 for unit 8: the scale applies, the offset of 32 does not.
  switch (unitId) {
    case 6: return difference * kIts90PerIpts68;
    case 8: return difference * 1.8;
    case 9: return difference * kIts90PerIpts68 * 1.8;
    default: return difference;
  }
}

// The full formula of every calc id, picked anew on each call. The result may be infinite or not a
// number, so callers pass it through a finite check. `unknown` may be null; it is set for an id
// without a case and never cleared, so the caller initialises it.
double RawValue(const DerivedVariable& v, const ScanQuantities& q, bool* unknown) {
  const ColumnRoles& r = q.Facts().roles;
  switch (v.calcId) {
    case 0: {
      const double a = q.Acceleration(v.windowSlot);
      return v.unitId == 20 ? a * kFeet : a;
    }
    case 2:
      return v.slot >= 0 && static_cast<std::size_t>(v.slot) < q.averageSoundVelocities.size()
                 ? q.averageSoundVelocities[static_cast<std::size_t>(v.slot)]
                 : 0.0;
    case 13:
      // DifferenceInUnit indexes the column descriptions with both numbers, so a missing column
      // (-1) has to stop here.
      if (r.c0 < 0 || r.c1 < 0) return kBad;
      return DifferenceInUnit(q, r.c0, r.c1, v.unitId, GetCondSM, ConductivityDifferenceInUnit);
    case 15: return DensityValue(v, q);
    case 16: {
      // Both density columns must be present to be used; with only one, both densities are
      // computed from conductivity, temperature and pressure, so that a measured column is not set
      // against a computed one.
      if (r.d0 >= 0 && r.d1 >= 0) return Difference(q.Column(r.d0), q.Column(r.d1));
      const double c2 = q.C2(), t2 = q.T2();
      if (AnyBad(q.C, q.T, q.P) || AnyBad(c2, t2)) return kBad;
      return CalcDensity(Salinity(c2, t2, q.P), t2, q.P, v.unitId) -
             CalcDensity(Salinity(q.C, q.T, q.P), q.T, q.P, v.unitId);
    }
    case 17: {
      // Units 30 and 14 take Depth at the variable's latitude, 31 and 15 the salt water formula;
      // 14 and 15 are the same depths in feet.
      if (AnyBad(q.P)) return kBad;
      switch (v.unitId) {
        case 30: return Depth(0, q.P, v.latitude);
        case 31: return v.SaltWaterDepthAt(q.P);
        case 14: return Depth(0, q.P, v.latitude) * kFeet;
        case 15: return v.SaltWaterDepthAt(q.P) * kFeet;
        default: return 0.0;
      }
    }
    case 18: {
      const double rate = q.slopes.DescentRate(v.windowSlot);
      return v.unitId == 16 ? rate * kFeet : rate;
    }
    // Both ids read the one running sum: 12.5 under id 37 is 1.25 under id 19.
    case 19: return q.geopotential * 0.1;
    case 37: return q.geopotential;
    case 51:
    case 55: return OxygenValue(v, q);
    case 54: {
      if (AnyBad(q.T, q.S)) return kBad;
      const double sat = OxS(q.T, q.S);
      return v.unitId == 37 ? sat * kMlPerLToMgPerL : sat;
    }
    case 62: return PotentialTemperatureValue(v, q);
    case 63: return AnomalyValue(v, q);
    case 70:
      if (v.ordinal == 0) return AnyBad(q.T, q.C, q.P) ? kBad : q.S;
      // A primary salinity of exactly 0 makes the secondary 0 as well, before any secondary input
      // is looked at.
      if (q.S == 0.0) return 0.0;
      return q.SecondarySalinity();
    case 71: {
      if (r.s0 >= 0 && r.s1 >= 0) return Difference(q.Column(r.s0), q.Column(r.s1));
      const double c2 = q.C2(), t2 = q.T2();
      if (AnyBad(q.C, q.T, q.P) || AnyBad(c2, t2)) return kBad;
      return Salinity(c2, t2, q.P) - Salinity(q.C, q.T, q.P);
    }
    case 74: return SoundVelocityValue(v, q);
    case 78: return AnyBad(q.C, q.T) ? kBad : SpecificCond(q.C, q.T);
    case 79:
      // When a geopotential column is derived, RunningStep has already computed this scan's
      // anomaly from the same S, T and P, so it is reused.
      if (q.geopotentialRunning) return q.sva;
      return SpecificVolumeAnomalyOf(q.S, q.T, q.P);
    case 82:
      if (r.t0 < 0 || r.t1 < 0) return kBad;
      return DifferenceInUnit(q, r.t0, r.t1, v.unitId, GetTempM, TemperatureDifferenceInUnit);
    case 83:
      if (AnyBad(q.S, q.T)) return kBad;
      // Specific volume at pressure 0, less a fixed reference and scaled by 100000. A density of
      // 25 above 1000 gives 1000 / 1025 = 0.97561, hence about 295. Pressure takes no part, so a
      // bad one does not matter here.
      return (1000.0 / (Density(q.S, q.T, 0.0) + 1000.0) - 0.97266) * 100000.0;
    case 108: {
      if (AnyBad(q.T, q.S)) return kBad;
      const double sat = N2_SaturationCalc(q.T, q.S);
      return v.unitId == 37 ? sat * kN2MlPerLToMgPerL : sat;
    }
    default:
      if (unknown != nullptr) *unknown = true;
      return kBad;
  }
}

}  // namespace

// Must list the same ids as the cases of RawValue. SetUpColumns refuses a run with an id missing
// here, and an id listed here without a case would fill its column with bad values.
bool HasFormula(int calcId) {
  switch (calcId) {
    case 0: case 2: case 13: case 15: case 16: case 17: case 18: case 19: case 37: case 51: case 54: case 55:
    case 62: case 63: case 70: case 71: case 74: case 78: case 79: case 82: case 83: case 108:
      return true;
    default:
      return false;
  }
}

double DerivedValue(const DerivedVariable& v, const ScanQuantities& q, bool* unknown) {
  const double value = RawValue(v, q, unknown);
  // Catches what the input checks cannot, such as a division by zero inside a formula.
  return std::isfinite(value) ? value : kBadValue;
}

// Depends only on the variable and the file's facts, never on a scan, so DeriveRun chooses once
// per variable. It also uses the answers to decide which equations to work out for a whole group
// beforehand. A rule other than kFull is a shortcut that must give what RawValue gives.
Rule RuleOf(const DerivedVariable& v, const InputFacts& facts) {
  const bool primaryTemperature = !DensityTakesSecondaryTemperature(facts);
  switch (v.calcId) {
    case 70: return v.ordinal == 0 ? Rule::kSalinity : Rule::kFull;
    // SigmaTheta is kept for the primary temperature only, so an instrument whose density takes
    // the secondary one needs the full formula.
    case 15: return v.ordinal == 0 && v.unitId == 53 && primaryTemperature ? Rule::kSigmaTheta : Rule::kFull;
    case 62: return v.ordinal == 0 ? Rule::kPotentialTemperature : Rule::kFull;
    case 74: return v.ordinal == 0 && v.unitId == 33 && primaryTemperature ? Rule::kChenMillero : Rule::kFull;
    case 17: return v.unitId == 31 ? Rule::kSaltWaterDepth : Rule::kFull;
    case 18: return Rule::kDescentRate;
    default: return Rule::kFull;
  }
}

namespace {

// The value of a variable by its rule (before the check for a finite number).
inline double RuleValue(const DerivedVariable& v, Rule rule, const ScanQuantities& q) {
  // These flags stand in for the AnyBad calls of the full formulas, so that several variables of
  // one scan share one test of its inputs.
  const bool tcpBad = q.badT || q.badC || q.badP;
  switch (rule) {
    case Rule::kSalinity: return tcpBad ? kBad : q.S;
    case Rule::kSigmaTheta: return tcpBad || q.badS ? kBad : q.SigmaTheta();
    case Rule::kPotentialTemperature:
      return q.badS || q.badT || q.badP ? kBad : TemperatureInUnit(q.Theta(q.S, q.T, q.P), v.unitId);
    case Rule::kChenMillero: return tcpBad || q.badS ? kBad : q.ChenMillero();
    case Rule::kSaltWaterDepth: return q.badP ? kBad : v.SaltWaterDepthAt(q.P);
    case Rule::kDescentRate: {
      const double rate = q.slopes.DescentRate(v.windowSlot);
      return v.unitId == 16 ? rate * kFeet : rate;
    }
    default: return RawValue(v, q, nullptr);
  }
}

double Finite(double value) { return std::isfinite(value) ? value : kBad; }

// One variable of every scan, its rule fixed.
template <Rule kRule>
void ValuesOfScans(const DerivedVariable& v, const ScanQuantities* q, int scans, double* const out[], std::size_t j) {
  // With the rule a template argument, the switch in RuleValue can be settled at compile time,
  // leaving one formula in the loop. out[i] is the scan's row and j the variable's place in it.
  for (int i = 0; i < scans; ++i) out[i][j] = Finite(RuleValue(v, kRule, q[i]));
}

}  // namespace

// Serves single scans: the direct loop and both ends of the windowed one. DerivedValuesOfScans
// serves the groups between, so the two must agree or a column would change its values within a
// file.
void DerivedValues(const DerivedVariable* variables, const Rule* rules, std::size_t count,
                   const ScanQuantities& q, double* out) {
  for (std::size_t j = 0; j < count; ++j) out[j] = Finite(RuleValue(variables[j], rules[j], q));
}

// Goes variable by variable across the scans. Scans gated out by the pump are computed too;
// GroupStep just does not write their rows.
void DerivedValuesOfScans(const DerivedVariable* variables, const Rule* rules, std::size_t count,
                          const ScanQuantities* q, int scans, double* const out[]) {
  // Size of the stack arrays below, equal to DeriveRun's kGroup. A larger batch falls back to one
  // depth at a time.
  constexpr int kMost = 8;
  for (std::size_t j = 0; j < count; ++j) {
    const DerivedVariable& v = variables[j];
    switch (rules[j]) {
      case Rule::kSalinity: ValuesOfScans<Rule::kSalinity>(v, q, scans, out, j); break;
      case Rule::kSigmaTheta: ValuesOfScans<Rule::kSigmaTheta>(v, q, scans, out, j); break;
      case Rule::kPotentialTemperature: ValuesOfScans<Rule::kPotentialTemperature>(v, q, scans, out, j); break;
      case Rule::kChenMillero: ValuesOfScans<Rule::kChenMillero>(v, q, scans, out, j); break;
      case Rule::kDescentRate: ValuesOfScans<Rule::kDescentRate>(v, q, scans, out, j); break;
      case Rule::kSaltWaterDepth:
        if (scans <= kMost) {
          // The depths of all the scans at once, each exactly SaltWaterDepthAt's.
          double p[kMost], depth[kMost];
          for (int i = 0; i < scans; ++i) p[i] = q[i].P;
          SaltWaterDepths(p, scans, v.SurfaceGravityAtLatitude(), depth);
          // The batch also ran over bad pressures, so their depths are discarded here.
          for (int i = 0; i < scans; ++i) out[i][j] = q[i].badP ? kBad : Finite(depth[i]);
          break;
        }
        ValuesOfScans<Rule::kSaltWaterDepth>(v, q, scans, out, j);
        break;
      default: ValuesOfScans<Rule::kFull>(v, q, scans, out, j); break;
    }
  }
}

}  // namespace castflow::derive
