// The mapping of sensor kinds onto the calculator's numbering and the configuration's
// own sensor type ids.
#include <gtest/gtest.h>

#include <set>

#include "platform/rigsetup/rdcon.h"
#include "platform/rigsetup/sensor_kinds.h"

namespace castflow {
namespace {

// Walks every kind with each ordinal from 0 to its maximum, maps it to a CFG type and k, then maps
// it back. The set catches two sensors that land on the same pair.
TEST(SensorKinds, EveryKindAndOrdinalMapsToOneCfgTypeAndBack) {
  int count = 0;
  const SensorKindInfo* table = SensorKindTable(&count);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < count; ++i) {
    // Row i must describe the enumeration value i, so a new kind has to be inserted at the same
    // position in both.
    EXPECT_EQ(static_cast<int>(table[i].kind), i) << table[i].key << " is out of the enumeration's order";
    for (int ordinal = 0; ordinal <= table[i].maxOrdinal; ++ordinal) {
      int type = 0, k = 0;
      ASSERT_TRUE(CfgTypeOf(table[i].kind, ordinal, &type, &k)) << table[i].key << " " << ordinal;
      // A spare must still map to a CFG type, but it is left out of the uniqueness and return
      // checks.
      if (table[i].kind == SensorKind::Spare) continue;
      EXPECT_TRUE(seen.insert({type, k}).second) << table[i].key << " " << ordinal << " shares CFG " << type << "," << k;
      SensorKind back;
      int backOrdinal = -1;
      ASSERT_TRUE(SensorKindFromCfgType(type, k, &back, &backOrdinal)) << type << "," << k;
      EXPECT_EQ(back, table[i].kind);
      EXPECT_EQ(backOrdinal, ordinal);
    }
    int type, k;
    // One ordinal past the maximum must be refused, which pins maxOrdinal as an inclusive limit.
    EXPECT_FALSE(CfgTypeOf(table[i].kind, table[i].maxOrdinal + 1, &type, &k)) << table[i].key;
  }
}

// Kinds spend their ordinal in different ways. Haardt 3 becomes 60/3, with the ordinal in k, while
// user polynomial 2 becomes 59/0, with the ordinal in the type. The second Chelsea fluorometer
// stays at type 6 but moves from k 2 to k 6, so no single formula covers the table.
TEST(SensorKinds, CalculatorNumberingOfTheSensorsThatShareATypeNumber) {
  struct Row {
    SensorKind kind;
    int ordinal;
    int type;
    int k;
  };
  const Row rows[] = {
      {SensorKind::Temperature, 1, 0, 1},         {SensorKind::Conductivity, 0, 1, 0},
      {SensorKind::OxygenCurrent, 0, 3, 0},       {SensorKind::OxygenTemperature, 0, 3, 1},
      {SensorKind::OxygenCurrent, 1, 56, 0},      {SensorKind::OxygenTemperature, 1, 56, 1},
      {SensorKind::OxygenVoltage, 0, 86, 0},      {SensorKind::OxygenVoltage, 1, 87, 0},
      {SensorKind::FluorometerSeatech, 0, 6, 0},  {SensorKind::FluorometerChelsea, 0, 6, 2},
      {SensorKind::FluorometerChelsea, 1, 6, 6},  {SensorKind::FluorometerTurner, 0, 6, 4},
      {SensorKind::FluorometerTurnerRange, 0, 6, 3}, {SensorKind::FluorometerTurner10AU, 0, 6, 5},
      {SensorKind::UserPolynomial, 2, 59, 0},     {SensorKind::Haardt, 3, 60, 3},
      {SensorKind::HbBottleCounter, 0, 61, 0},    {SensorKind::IowSoundVelocity, 0, 61, 3},
      {SensorKind::WetlabsCStar, 0, 77, 1},       {SensorKind::WetStar, 1, 77, 5},
      {SensorKind::SurfacePar, 0, 8, 0},          {SensorKind::GtdNitrogen, 0, 102, 0},
  };
  for (const Row& row : rows) {
    // No expected value is -2, so an output that CfgTypeOf leaves unset fails the comparison.
    int type = -2, k = -2;
    ASSERT_TRUE(CfgTypeOf(row.kind, row.ordinal, &type, &k)) << GetSensorKindInfo(row.kind).key;
    EXPECT_EQ(type, row.type) << GetSensorKindInfo(row.kind).key << " " << row.ordinal;
    EXPECT_EQ(k, row.k) << GetSensorKindInfo(row.kind).key << " " << row.ordinal;
  }
}

// Ids and keys must be unique because the reverse lookups return a single kind for each of them.
TEST(SensorKinds, ConfigurationTypeIdsAndKeysAreUniqueAndTheOxygenIdsAreFixed) {
  int count = 0;
  const SensorKindInfo* table = SensorKindTable(&count);
  std::set<int> ids;
  std::set<std::string> keys;
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(ids.insert(table[i].ctdType).second) << table[i].key;
    EXPECT_TRUE(keys.insert(table[i].key).second) << table[i].key;
    SensorKind kind;
    ASSERT_TRUE(SensorKindFromKey(table[i].key, &kind));
    EXPECT_EQ(kind, table[i].kind);
  }
  // These three numbers are fixed because callers pass them as plain integers, as the FindSensor
  // test of the model does.
  EXPECT_EQ(GetSensorKindInfo(SensorKind::OxygenCurrent).ctdType, 36);
  EXPECT_EQ(GetSensorKindInfo(SensorKind::OxygenTemperature).ctdType, 39);
  EXPECT_EQ(GetSensorKindInfo(SensorKind::OxygenVoltage).ctdType, 38);
  SensorKind kind;
  // Unknown ids are refused by the return value, so the output kind must not be relied on
  // afterwards.
  EXPECT_FALSE(SensorKindFromCtdType(999, &kind));
  EXPECT_FALSE(SensorKindFromKey("Temperature", &kind));  // keys are exact
}

TEST(SensorKinds, CfgLookupUsesKOnlyForTheTypesThatDistinguishAndStopsAtTheChannels) {
  CFG cfg;
  // Four channels but five sensor records leave slot 4 filled in yet outside the search. That is
  // why type 12 is not found below.
  cfg.channelCount = 4;
  cfg.sensorCount = 5;
  cfg.sensor[0] = {0, 0, "", ""};   // temperature 0
  cfg.sensor[1] = {9, 0, "", ""};   // OBS
  cfg.sensor[2] = {0, 1, "", ""};   // temperature 1
  cfg.sensor[3] = {9, 1, "", ""};   // second OBS
  cfg.sensor[4] = {12, 0, "", ""};  // altimeter beyond the channels
  // Type 0 uses k, so k 1 skips slot 0 and finds slot 2.
  EXPECT_EQ(FindCfgSensor(cfg, 0, 1), 2);
  EXPECT_EQ(FindCfgSensor(cfg, 0, 0), 0);
  EXPECT_EQ(FindCfgSensor(cfg, 9, 1), 1);  // 9 does not tell sensors apart: the first one
  EXPECT_EQ(FindCfgSensor(cfg, 12, 0), -1);
  EXPECT_EQ(FindCfgSensor(cfg, 1, 0), -1);
  // For each of these types a lookup has to match k as well. A type missing from the set would
  // return its first sensor whatever k was asked for.
  for (int t : {0, 1, 3, 5, 6, 7, 11, 38, 45, 56, 60, 61, 74, 77, 81, 82, 85, 93, 94, 118}) {
    EXPECT_TRUE(CfgTypeDistinguishesK(t)) << t;
  }
  EXPECT_FALSE(CfgTypeDistinguishesK(9));
  EXPECT_FALSE(CfgTypeDistinguishesK(12));
}

}  // namespace
}  // namespace castflow
