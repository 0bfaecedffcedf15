/*
 * Translates between the suite's sensor kinds, their .con keys, the CCTD type ids and the
 * calculator's type and k numbers. Two constant tables hold all the data: kKinds has one row per
 * kind, and kCfgRows has one or more rows per kind for the calculator's side. GetSensorKindInfo
 * indexes kKinds directly, while the other lookups scan a table from the top and take the first
 * match. The calculator lookups use both tables, because the highest ordinal a kind allows stands
 * only in kKinds. Nothing here changes at run time, so calls need no order.
 */
#include "platform/rigsetup/sensor_kinds.h"

#include <iterator>

#include "platform/rigsetup/cfg_sensor_types.h"

namespace castflow {
namespace {

using F = CoefficientForm;
using K = SensorKind;

// Rows in the enumeration's order. The CCTD type ids are the configuration's own;
// 36, 38 and 39 are fixed by the module front ends that ask for the oxygen sensors.
constexpr SensorKindInfo kKinds[] = {
    {K::Spare, "spare", "spare", 0, 0, F::None},
    {K::Temperature, "temperature", "Temperature", 1, 1, F::Temperature},
    {K::Conductivity, "conductivity", "Conductivity", 2, 1, F::Conductivity},
    {K::Pressure, "pressure", "Pressure", 3, 0, F::Pressure},
    {K::OxygenCurrent, "oxygen_current", "Oxygen, current sensor, current", 36, 1, F::Oxygen},
    {K::OxygenTemperature, "oxygen_temperature", "Oxygen, current sensor, temperature", 39, 1, F::None},
    {K::OxygenVoltage, "oxygen_voltage", "Oxygen, TDW 143", 38, 1, F::Oxygen},
    {K::PH, "ph", "pH", 11, 3, F::PH},
    {K::Transmissometer, "transmissometer", "Transmissometer", 5, 3, F::Transmissometer},
    {K::FluorometerSeatech, "fluorometer_seatech", "Fluorometer, Seatech", 6, 0, F::Linear},
    {K::FluorometerChelsea, "fluorometer_chelsea", "Fluorometer, Chelsea Aqua", 13, 1, F::Linear},
    {K::FluorometerTurner, "fluorometer_turner", "Fluorometer, Turner", 14, 0, F::Linear},
    {K::FluorometerTurnerRange, "fluorometer_turner_range", "Fluorometer, Turner, range", 15, 0, F::None},
    {K::FluorometerTurner10AU, "fluorometer_turner_10au", "Fluorometer, Turner 10-AU", 16, 0, F::Linear},
    {K::Par, "par", "PAR/Irradiance", 7, 3, F::Par},
    {K::SurfacePar, "surface_par", "Surface PAR", 8, 0, F::Par},
    {K::Obs, "obs", "OBS, backscatterance", 9, 3, F::Linear},
    {K::Orp, "orp", "Oxidation reduction potential", 10, 3, F::Linear},
    {K::Altimeter, "altimeter", "Altimeter", 4, 3, F::Altimeter},
    {K::Diffusion, "diffusion", "Diffusion sensor", 20, 1, F::Linear},
    {K::NephelometerChelsea, "nephelometer_chelsea", "Nephelometer, Chelsea", 18, 3, F::Linear},
    {K::Zaps, "zaps", "Zaps", 19, 3, F::Linear},
    {K::UserPolynomial, "user_polynomial", "User polynomial", 12, 2, F::Polynomial},
    {K::Haardt, "haardt", "Fluorometer, Haardt", 17, 3, F::Linear},
    {K::HbBottleCounter, "hb_bottle_counter", "Bottles closed, HB", 50, 0, F::None},
    {K::IowOxygenTemperature, "iow_oxygen_temperature", "Oxygen temperature, IOW", 49, 0, F::Linear},
    {K::IowOxygen, "iow_oxygen", "Oxygen, IOW", 48, 0, F::Polynomial},
    {K::IowSoundVelocity, "iow_sound_velocity", "Sound velocity, IOW", 51, 0, F::Polynomial},
    {K::NaturalFluorometer, "natural_fluorometer", "Fluorometer, natural", 21, 3, F::DarkScale},
    {K::Ls6000, "ls6000", "Light scattering sensor, LS6000", 22, 3, F::GainRange},
    {K::BottleClosure, "bottle_closure", "Bottles closed confirm", 23, 3, F::None},
    {K::WetlabsAc3, "wetlabs_ac3", "WET Labs AC3 absorbance", 24, 0, F::DarkScale},
    {K::WetlabsCStar, "wetlabs_cstar", "WET Labs C-Star transmissometer", 25, 0, F::Beam},
    {K::WetStar, "wetstar", "Fluorometer, WET Labs WETstar", 26, 1, F::DarkScale},
    {K::Fgp, "fgp", "FGP voltage", 27, 3, F::Linear},
    {K::SeaTurbidityMeter, "sea_turbidity_meter", "Turbidity meter", 28, 3, F::GainRange},
    {K::ChelseaMinitracka, "chelsea_minitracka", "Fluorometer, Chelsea Minitracka", 29, 3, F::Linear},
    {K::FluorometerSeapoint, "fluorometer_seapoint", "Fluorometer, Seapoint", 30, 3, F::Linear},
    {K::ReferenceThermometer, "reference_thermometer", "Reference thermometer", 37, 3, F::None},
    {K::ScufaFluorometer, "scufa_fluorometer", "Fluorometer, Scufa", 31, 3, F::Linear},
    {K::ScufaTurbidity, "scufa_turbidity", "Turbidity, Scufa", 32, 3, F::Linear},
    {K::EcoAfl, "eco_afl", "Fluorometer, WET Labs ECO-AFL", 33, 3, F::DarkScale},
    {K::MethaneConcentration, "methane_concentration", "Methane sensor, concentration", 34, 3, F::Polynomial},
    {K::MethaneTemperature, "methane_temperature", "Methane sensor, temperature", 35, 3, F::Linear},
    {K::WetlabsCdom, "wetlabs_cdom", "Fluorometer, WET Labs CDOM", 40, 3, F::Linear},
    {K::SeapointRhodamine, "seapoint_rhodamine", "Fluorometer, Seapoint rhodamine", 41, 3, F::Linear},
    {K::GtdDissolvedOxygen, "gtd_dissolved_oxygen", "Gas tension device, dissolved oxygen", 42, 3, F::None},
    {K::GtdNitrogen, "gtd_nitrogen", "Gas tension device, nitrogen", 43, 3, F::None},
    {K::LisstVolume, "lisst_volume", "LISST, total volume concentration", 45, 3, F::Linear},
    {K::LisstTransmission, "lisst_transmission", "LISST, optical transmission", 44, 3, F::Linear},
    {K::FluorometerCuva, "fluorometer_cuva", "Fluorometer, CUVA", 46, 3, F::Linear},
    {K::Obs3Plus, "obs3plus", "OBS, 3+", 47, 3, F::Linear},
};

// The calculator's numbering. ordinal -1: the row holds for every ordinal of the kind;
// k -1: k is the ordinal.
struct CfgRow {
  SensorKind kind;
  // A fixed ordinal is used where the sensors of one kind differ in type or have a k unlike their
  // ordinal, as the two OxygenVoltage rows differ in type.
  int ordinal;
  // Not unique by itself: kCfgFluorometer stands in six rows, which only k tells apart.
  int type;
  // A fixed k selects a channel or sensor within the type, and must be unique among the rows of
  // that type for the reverse lookup to find the right one.
  int k;
};

// Read in both directions, so a row added for one lookup also changes the other. Each ordinal from
// 0 to the kind's maxOrdinal needs a row here, either a general one with -1 or one of its own:
// UserPolynomial allows 0 to 2 and has three rows with consecutive types, while Haardt allows 0 to
// 3 and needs a single row.
constexpr CfgRow kCfgRows[] = {
    {K::Spare, -1, kCfgSpare, 0},
    {K::Temperature, -1, kCfgTemperature, -1},
    {K::Conductivity, -1, kCfgConductivity, -1},
    {K::Pressure, -1, kCfgPressure, 0},
    {K::OxygenCurrent, 0, kCfgOxygenCurrent, kOxygenCurrentChannel},
    {K::OxygenTemperature, 0, kCfgOxygenCurrent, kOxygenTemperatureChannel},
    {K::OxygenCurrent, 1, kCfgSecondOxygenCurrent, kOxygenCurrentChannel},
    {K::OxygenTemperature, 1, kCfgSecondOxygenCurrent, kOxygenTemperatureChannel},
    {K::OxygenVoltage, 0, kCfgOxygenVoltage, 0},
    {K::OxygenVoltage, 1, kCfgSecondOxygenVoltage, 0},
    {K::PH, -1, kCfgPh, -1},
    {K::Transmissometer, -1, kCfgTransmissometer, -1},
    {K::FluorometerSeatech, 0, kCfgFluorometer, kSeatechChannel},
    {K::FluorometerChelsea, 0, kCfgFluorometer, kChelseaChannel},
    {K::FluorometerTurnerRange, 0, kCfgFluorometer, kTurnerRangeChannel},
    {K::FluorometerTurner, 0, kCfgFluorometer, kTurnerChannel},
    {K::FluorometerTurner10AU, 0, kCfgFluorometer, kTurner10AuChannel},
    {K::FluorometerChelsea, 1, kCfgFluorometer, kSecondChelseaChannel},
    {K::Par, -1, kCfgPar, -1},
    {K::SurfacePar, -1, kCfgSurfacePar, -1},
    {K::Obs, -1, kCfgObs, -1},
    {K::Orp, -1, kCfgOrp, -1},
    {K::Altimeter, -1, kCfgAltimeter, -1},
    {K::Diffusion, -1, kCfgDiffusion, -1},
    {K::NephelometerChelsea, -1, kCfgNephelometerChelsea, -1},
    {K::Zaps, -1, kCfgZaps, -1},
    {K::UserPolynomial, 0, kCfgUserPolynomial, 0},
    {K::UserPolynomial, 1, kCfgUserPolynomial + 1, 0},
    {K::UserPolynomial, 2, kCfgUserPolynomial + 2, 0},
    {K::Haardt, -1, kCfgHaardt, -1},
    {K::HbBottleCounter, 0, kCfgIow, kHbBottleCounter},
    {K::IowOxygenTemperature, 0, kCfgIow, kIowOxygenTemperature},
    {K::IowOxygen, 0, kCfgIow, kIowOxygen},
    {K::IowSoundVelocity, 0, kCfgIow, kIowSoundVelocity},
    {K::NaturalFluorometer, -1, kCfgNaturalFluorometer, -1},
    {K::Ls6000, -1, kCfgLs6000, -1},
    {K::BottleClosure, -1, kCfgBottleClosure, -1},
    {K::WetlabsAc3, 0, kCfgWetLabs, kWetLabsAc3},
    {K::WetlabsCStar, 0, kCfgWetLabs, kWetLabsCStar},
    {K::WetStar, 0, kCfgWetLabs, kWetStar},
    {K::WetStar, 1, kCfgWetLabs, kSecondWetStar},
    {K::Fgp, -1, kCfgFgp, -1},
    {K::SeaTurbidityMeter, -1, kCfgSeaTurbidityMeter, -1},
    {K::ChelseaMinitracka, -1, kCfgChelseaMinitracka, -1},
    {K::FluorometerSeapoint, -1, kCfgFluorometerSeapoint, -1},
    {K::ReferenceThermometer, -1, kCfgReferenceThermometer, -1},
    {K::ScufaFluorometer, -1, kCfgScufaFluorometer, -1},
    {K::ScufaTurbidity, -1, kCfgScufaTurbidity, -1},
    {K::EcoAfl, -1, kCfgEcoAfl, -1},
    {K::MethaneConcentration, -1, kCfgMethaneConcentration, -1},
    {K::MethaneTemperature, -1, kCfgMethaneTemperature, -1},
    {K::WetlabsCdom, -1, kCfgWetLabsCdom, -1},
    {K::SeapointRhodamine, -1, kCfgSeapointRhodamine, -1},
    {K::GtdDissolvedOxygen, -1, kCfgGtdDissolvedOxygen, -1},
    {K::GtdNitrogen, -1, kCfgGtdNitrogen, -1},
    {K::LisstVolume, -1, kCfgLisstVolume, -1},
    {K::LisstTransmission, -1, kCfgLisstTransmission, -1},
    {K::FluorometerCuva, -1, kCfgFluorometerCuva, -1},
    {K::Obs3Plus, -1, kCfgObs3Plus, -1},
};

// Kept by hand, apart from kCfgRows: a new row whose k matters needs its type added here too, and
// in the list in the header's comment.
constexpr int kDistinguishing[] = {0, 1, 3, 5, 6, 7, 11, 38, 45, 56, 60, 61, 74, 77, 81, 82, 85, 93, 94, 118};

}  // namespace

// Constant time, unlike the searches below. It relies on row n of kKinds describing the enumerator
// with value n, so a kind inserted in the enumeration needs its row at the same place.
const SensorKindInfo& GetSensorKindInfo(SensorKind kind) {
  // There is no range check: kind must be one of the enumerators, not a number cast from input.
  return kKinds[static_cast<int>(kind)];
}

// The pointer is to the constant table itself, so it stays valid for the whole program and must
// not be freed. The configuration dialog uses the row index as its list position.
const SensorKindInfo* SensorKindTable(int* count) {
  *count = static_cast<int>(std::size(kKinds));
  return kKinds;
}

// The comparison is exact, including case and blanks, so a caller reading a file must trim the key
// first. On false, kind keeps its old value.
bool SensorKindFromKey(std::string_view key, SensorKind* kind) {
  for (const auto& row : kKinds) {
    // Compares the characters, not the pointers, because the left side is a string_view; the key
    // therefore needs no terminating zero.
    if (key == row.key) {
      *kind = row.kind;
      return true;
    }
  }
  return false;
}

// A search is needed because the type ids do not follow the row order: 39 gives OxygenTemperature,
// which is the sixth row. The ids are distinct, so the first match is the only one.
bool SensorKindFromCtdType(int ctdType, SensorKind* kind) {
  for (const auto& row : kKinds) {
    if (row.ctdType == ctdType) {
      *kind = row.kind;
      return true;
    }
  }
  return false;
}

// Example: WetStar with ordinal 1 passes over the row for ordinal 0 and gives kCfgWetLabs with
// kSecondWetStar. Haardt with ordinal 2 meets a general row and gives kCfgHaardt with k 2. On
// false, type and k are left as they were.
bool CfgTypeOf(SensorKind kind, int ordinal, int* type, int* k) {
  // Must come before the search, since a row with ordinal -1 would accept any number: Temperature
  // with ordinal 2 is turned away here, as its maxOrdinal is 1.
  if (ordinal < 0 || ordinal > GetSensorKindInfo(kind).maxOrdinal) return false;
  for (const auto& row : kCfgRows) {
    if (row.kind != kind) continue;
    if (row.ordinal != -1 && row.ordinal != ordinal) continue;
    *type = row.type;
    *k = row.k == -1 ? ordinal : row.k;
    return true;
  }
  // With the present tables each ordinal that passes the first check has a row; a kind given no
  // calculator row would end here.
  return false;
}

// The inverse of CfgTypeOf. k has to match even for types where CfgTypeDistinguishesK is false:
// kCfgPressure with k 1 finds nothing. On false, kind and ordinal are unchanged.
bool SensorKindFromCfgType(int type, int k, SensorKind* kind, int* ordinal) {
  for (const auto& row : kCfgRows) {
    if (row.type != type) continue;
    // In these rows k carries the ordinal, so it is checked against the kind's range rather than
    // compared with a fixed value.
    if (row.k == -1) {
      // An ordinal out of range skips only this row; the search goes on, in case a later row has
      // the same type.
      if (k < 0 || k > GetSensorKindInfo(row.kind).maxOrdinal) continue;
      *kind = row.kind;
      *ordinal = k;
      return true;
    }
    // Here k is a fixed channel number. Spare and Pressure have such a k with a general ordinal,
    // and for them the ordinal reported is 0.
    if (row.k != k) continue;
    *kind = row.kind;
    *ordinal = row.ordinal == -1 ? 0 : row.ordinal;
    return true;
  }
  return false;
}

// A caller should ask this before comparing k values, because for a type not listed a differing k
// does not mean a different sensor.
bool CfgTypeDistinguishesK(int type) {
  for (int t : kDistinguishing) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace castflow
