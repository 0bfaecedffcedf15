// The derived table of a bottle. Every value that rests on a bad average is bad.
#include "engines/BottleTallyCore/bottle_values.h"

#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"

namespace castflow::bottletally {

namespace {

constexpr double kMlPerLitreToMgPerLitre = 1.4291;    // oxygen
constexpr double kNitrogenMlToMg = 1.25043;

// Asked before an equation runs: a bad average is an ordinary double to it, and the result would
// no longer be marked as bad.
bool AnyBad(double a, double b, double c) { return IsBadValue(a) || IsBadValue(b) || IsBadValue(c); }

// Temperature and salinity of the density and sound velocity rows.
struct DensityInputs {
  double T = 0.0;
  double S = 0.0;
};

// Ordinal 1 takes T2, and its salinity is worked out anew from C2, T2 and P only when that
// conductivity exists and in.S is not exactly 0; a zero in.S is passed on. Other ordinals keep
// in.S, and only their temperature can change, by instrument type.
DensityInputs DensityTemperatureAndSalinity(const BottleInputs& in, int ordinal) {
  DensityInputs d{in.T, in.S};
  if (ordinal == 1) {
    d.T = in.T2;
    // Without a secondary conductivity the bottle's salinity stands, as for the potential
    // temperature: a salinity of the secondary cell would be that of fresh water.
    if (in.has_secondary_conductivity && in.S != 0.0) d.S = AnyBad(in.C2, in.T2, in.P) ? kBadValue : Salinity(in.C2, in.T2, in.P);
  } else if ((in.instrument_type == 140 || in.instrument_type == 2502) && in.has_secondary_temperature) {
    d.T = in.T2;
  }
  return d;
}

double DensityRow(const BottleInputs& in, int ordinal, int unit) {
  DensityInputs d = DensityTemperatureAndSalinity(in, ordinal);
  // Tests the pair chosen above, not in.T and in.S, so a bad average of a sensor this row does not
  // use has no effect.
  if (AnyBad(d.T, d.S, in.P)) return kBadValue;
  return CalcDensity(d.S, d.T, in.P, unit);
}

double SoundVelocityRow(const BottleInputs& in, int ordinal, int unit) {
  DensityInputs d = DensityTemperatureAndSalinity(in, ordinal);
  if (AnyBad(d.T, d.S, in.P)) return kBadValue;
  return CalcSoundVelocity(d.S, d.T, in.P, unit);
}

// Unlike the density rows, this uses a secondary conductivity even when in.S is 0, and the
// instrument type plays no part.
double PotentialTemperatureRow(const BottleInputs& in, int ordinal, int unit) {
  double t = in.T;
  double s = in.S;
  if (ordinal == 1) {
    t = in.T2;
    if (in.has_secondary_conductivity) s = AnyBad(in.C2, in.T2, in.P) ? kBadValue : Salinity(in.C2, in.T2, in.P);
  }
  if (AnyBad(s, t, in.P)) return kBadValue;
  // The equation works in deg C, so the conversion to the output unit comes last.
  return TemperatureInUnit(PoTemp(s, t, in.P, 0.0), unit);
}

double SalinityRow(const BottleInputs& in, int ordinal) {
  if (ordinal != 0 && in.S != 0.0) return AnyBad(in.C2, in.T2, in.P) ? kBadValue : Salinity(in.C2, in.T2, in.P);
  return in.S;
}

}  // namespace

// An unknown calc id gives 0, and so does an oxygen variable handed no series or no coefficients;
// neither case gives the bad value.
double DerivedValue(const VARIABLE& v, const BottleInputs& in, const OxygenSeries* oxygen, const OXY_COEFF* coeff) {
  switch (v.calcId) {
    case 15:
      return DensityRow(in, v.ordinal, v.units);
    case 51:
    case 55:
      return oxygen != nullptr && coeff != nullptr ? OxygenValue(v.calcId, v.units, in, *oxygen, *coeff) : 0.0;
    case 54:
      if (IsBadValue(in.T) || IsBadValue(in.S)) return kBadValue;
      // In unit 37 a saturation of 6 ml/l becomes 6 * 1.4291 = 8.5746; other units get the ml/l
      // figure.
      return v.units == 37 ? OxS(in.T, in.S) * kMlPerLitreToMgPerLitre : OxS(in.T, in.S);
    case 62:
      return PotentialTemperatureRow(in, v.ordinal, v.units);
    case 70:
      return SalinityRow(in, v.ordinal);
    case 74:
      return SoundVelocityRow(in, v.ordinal, v.units);
    case 79:
      if (AnyBad(in.S, in.T, in.P)) return kBadValue;
      return VolAn(Density(in.S, in.T, in.P), in.P);
    case 108:
      if (IsBadValue(in.T) || IsBadValue(in.S)) return kBadValue;
      return v.units == 37 ? N2_SaturationCalc(in.T, in.S) * kNitrogenMlToMg : N2_SaturationCalc(in.T, in.S);
    default:
      return 0.0;
  }
}

}  // namespace castflow::bottletally
