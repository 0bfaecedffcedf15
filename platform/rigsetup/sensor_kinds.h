// The kinds of sensor an instrument configuration can hold, and the two numberings the
// suite uses for them.
//
// Inside the configuration every sensor slot holds a SensorKind and an ordinal. The
// engines see the slots through the CFG record (rdcon.h), which numbers sensors as the
// calculator does: a type and a value k that, for some types, tells apart several
// sensors or channels of one kind. The module front ends ask CCTD::FindSensor with the
// configuration's own sensor type ids. The table in sensor_kinds.cpp is the one place
// where the three meet; con_format.md lists it for people.
#pragma once

#include <string_view>

namespace castflow {

enum class SensorKind {
  Spare,                   // an unused channel
  Temperature,             // frequency temperature sensor; ordinal 0 primary, 1 secondary
  Conductivity,            // frequency conductivity sensor; ordinal 0 primary, 1 secondary
  Pressure,                // the instrument's pressure sensor (its form: SCTD_Data::pressureSensorType)
  OxygenCurrent,           // current oxygen sensor, current channel; ordinal = which sensor
  OxygenTemperature,       // current oxygen sensor, membrane temperature channel
  OxygenVoltage,           // membrane voltage oxygen sensor (TDW 143)
  PH,
  Transmissometer,
  FluorometerSeatech,
  FluorometerChelsea,      // ordinal 0 and 1
  FluorometerTurner,       // signal channel
  FluorometerTurnerRange,  // range channel of the same fluorometer
  FluorometerTurner10AU,
  Par,                     // underwater PAR/irradiance
  SurfacePar,
  Obs,                     // optical backscatter
  Orp,                     // redox potential
  Altimeter,
  Diffusion,               // ordinal 0 and 1: the sensor's two channels
  NephelometerChelsea,
  Zaps,
  UserPolynomial,          // ordinal 0, 1, 2
  Haardt,                  // ordinal = channel: 0 chlorophyll, 1 phycoerythrin, 2 turbidity, 3 yellow substance
  HbBottleCounter,
  IowOxygenTemperature,
  IowOxygen,
  IowSoundVelocity,
  NaturalFluorometer,
  Ls6000,                  // light scattering sensor
  BottleClosure,           // bottle confirm voltage
  WetlabsAc3,
  WetlabsCStar,
  WetStar,                 // ordinal 0 and 1
  Fgp,
  SeaTurbidityMeter,
  ChelseaMinitracka,
  FluorometerSeapoint,
  ReferenceThermometer,
  ScufaFluorometer,
  ScufaTurbidity,
  EcoAfl,
  MethaneConcentration,
  MethaneTemperature,
  WetlabsCdom,
  SeapointRhodamine,
  GtdDissolvedOxygen,
  GtdNitrogen,
  LisstVolume,
  LisstTransmission,
  FluorometerCuva,
  Obs3Plus,
};

// How a sensor's calibration coefficients are kept (coefficients.h).
enum class CoefficientForm {
  None,             // no coefficients (spare, channels read through another sensor's set)
  Temperature,      // TEMP_COEFF
  Conductivity,     // COND_COEFF
  Pressure,         // QUARTZ_PRESSURE_SET, STRAIN_PRESSURE_SET or none, by the pressure sensor type
  Oxygen,           // OXY_COEFF
  Linear,           // LINEAR_COEFF
  Polynomial,       // POLY_COEFF
  Altimeter,        // ALTIMETER_COEFF
  Transmissometer,  // TRANSMISSOMETER_COEFF
  Beam,             // BEAM_COEFF
  Par,              // PAR_COEFF
  PH,               // PH_COEFF
  DarkScale,        // DARK_SCALE_COEFF
  GainRange,        // GAIN_RANGE_COEFF
};

// One row of the sensor table.
struct SensorKindInfo {
  SensorKind kind;
  const char* key;   // name in the .con file ("oxygen_current")
  const char* name;  // text shown to people ("Oxygen, current sensor")
  int ctdType;       // CCTD::FindSensor type id
  int maxOrdinal;    // ordinals 0..maxOrdinal are possible
  CoefficientForm form;
};

// The row of a kind; every kind has one.
const SensorKindInfo& GetSensorKindInfo(SensorKind kind);
// All rows, in the enumeration's order.
const SensorKindInfo* SensorKindTable(int* count);

// The kind of a .con key, or false.
bool SensorKindFromKey(std::string_view key, SensorKind* kind);
// The kind of a CCTD sensor type id, or false for an id no kind has.
bool SensorKindFromCtdType(int ctdType, SensorKind* kind);

// The calculator's (CFG) type and k of a kind and ordinal; false when the ordinal is not
// possible for the kind. Spare slots give type -1, which no lookup asks for.
bool CfgTypeOf(SensorKind kind, int ordinal, int* type, int* k);
// The kind and ordinal of a CFG type and k; false when no kind has them.
bool SensorKindFromCfgType(int type, int k, SensorKind* kind, int* ordinal);

// True for the CFG types whose k tells sensors apart (0, 1, 3, 5, 6, 7, 11, 38, 45, 56,
// 60, 61, 74, 77, 81, 82, 85, 93, 94, 118); for the others a lookup matches any k.
bool CfgTypeDistinguishesK(int type);

}  // namespace castflow
