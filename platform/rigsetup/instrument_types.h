// The instrument types a configuration can describe, and the pressure sensor codes.
#pragma once

namespace castflow {

// Pressure sensor types of SCTD_Data::pressureSensorType.
constexpr int kPressureStrainGauge = 141;
constexpr int kPressureQuartz = 241;                // without temperature compensation channel
constexpr int kPressureQuartzCompensated = 242;     // with it
constexpr int kPressureNone = 267;                  // no sensor: the configuration's fixed pressure

struct InstrumentTypeInfo {
  int type;
  const char* name;   // model name shown to people
  bool tarrowFamily;  // self-powered Tarrow recorders: configured by CTarrowFamilyCTD
};

// The row of an instrument type, or null for a type the suite does not know.
const InstrumentTypeInfo* FindInstrumentType(int type);
// All rows: 8, 135, 254, 780, 136, 137, 139, 140, 2500, 2501, 2502, 2503.
const InstrumentTypeInfo* InstrumentTypeTable(int* count);

}  // namespace castflow
