// The configuration model: sensor lookup, copy and comparison.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_ctd.h"

namespace castflow {
namespace {

// The sample for type 8 has thirteen slots, and its last one, slot 12, is the spare. Replacing
// that spare gives the lookup a second sensor of a kind already present without moving any other
// slot.
std::unique_ptr<CCTD> TwoOxygenSensors() {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  // Voltage slots of the sample: current 0, temperature 0, ..., voltage sensor 0, spare.
  ctd->Sensors().back() = CSensor(SensorKind::OxygenCurrent, 1);
  return ctd;
}

// The first argument is the configuration's own type id: 36 is oxygen current, 39 oxygen
// temperature and 38 oxygen voltage. The result is a slot index, so (36, 1) gives 12, the replaced
// spare.
TEST(CtdModel, FindSensorByConfigurationTypeIdAndOrdinal) {
  std::unique_ptr<CCTD> ctd = TwoOxygenSensors();
  EXPECT_EQ(ctd->FindSensor(36, 0), 5);
  EXPECT_EQ(ctd->FindSensor(39, 0), 6);
  EXPECT_EQ(ctd->FindSensor(38, 0), 11);
  EXPECT_EQ(ctd->FindSensor(36, 1), 12);
  EXPECT_EQ(ctd->FindSensor(39, 1), -1);  // the second current sensor has no temperature channel
  EXPECT_EQ(ctd->FindSensor(38, 1), -1);
  // Lookup by kind follows the same ordinal rule. The slots begin T, C, P, T2, C2, so the
  // temperature with ordinal 1 sits in slot 3.
  EXPECT_EQ(ctd->FindSensor(SensorKind::Temperature, 1), 3);
  // An unknown type id and a negative ordinal both give -1, the same answer as a sensor that is
  // not fitted.
  EXPECT_EQ(ctd->FindSensor(12345, 0), -1);
  EXPECT_EQ(ctd->FindSensor(36, -1), -1);
}

TEST(CtdModel, CreateGivesTheTarrowClassForTheTarrowFamilyOnly) {
  for (int type : {136, 137, 2500, 2501}) {
    EXPECT_TRUE(CConfigCTD::CreateCTDObject(type)->IsTarrowFamily()) << type;
  }
  // 135 and 2502 lie directly beside family members, so a range taken one too wide would fail
  // here.
  for (int type : {8, 135, 254, 780, 139, 140, 2502, 2503}) {
    std::unique_ptr<CCTD> ctd = CConfigCTD::CreateCTDObject(type);
    ASSERT_NE(ctd, nullptr) << type;
    EXPECT_FALSE(ctd->IsTarrowFamily()) << type;
    EXPECT_EQ(ctd->GetInstrumentType(), type);
  }
  // An unknown instrument type gives a null pointer, which a caller has to check before using the
  // object.
  EXPECT_EQ(CConfigCTD::CreateCTDObject(7), nullptr);
}

// Each change is made to a fresh clone that is first shown to be equal, so the inequality
// afterwards can only come from that one change.
TEST(CtdModel, EveryDifferenceMakesTheConfigurationsUnequal) {
  const std::unique_ptr<CCTD> original = MakeSampleCTD(2500);
  // Adding 1e-12 to a coefficient must already count, so the comparison allows no tolerance. The
  // cast in the moored entry holds because the original is type 2500, which is created as the
  // Tarrow class.
  const std::vector<std::pair<const char*, std::function<void(CCTD&)>>> changes = {
      {"a setting", [](CCTD& c) { c.Data().scanRate = 8.0; }},
      {"an option", [](CCTD& c) { c.Data().nmeaPosition = 1; }},
      {"a coefficient", [](CCTD& c) { c.GetSensor(0).GetCoefficients<TEMP_COEFF>()->j += 1e-12; }},
      {"a serial number", [](CCTD& c) { c.GetSensor(1).serialNumber += "w"; }},
      {"a calibration date", [](CCTD& c) { c.GetSensor(1).calibrationDate = "2025-01-01"; }},
      {"a sensor's ordinal", [](CCTD& c) { c.GetSensor(6).ordinal = 1; }},
      {"the sensor order", [](CCTD& c) { std::swap(c.Sensors()[3], c.Sensors()[4]); }},
      {"a sensor less", [](CCTD& c) { c.Sensors().pop_back(); }},
      {"the moored setting", [](CCTD& c) { static_cast<CTarrowFamilyCTD&>(c).SetMoored(1); }},
  };
  for (const auto& [what, change] : changes) {
    std::unique_ptr<CCTD> copy = original->Clone();
    ASSERT_TRUE(CConfigCTD::CTD_ObjectsEqual(copy.get(), original.get()));
    change(*copy);
    EXPECT_FALSE(CConfigCTD::CTD_ObjectsEqual(copy.get(), original.get())) << what;
    EXPECT_TRUE(*copy != *original) << what;
  }
}

TEST(CtdModel, CopyTakesEverythingAndRefusesAnotherInstrumentType) {
  const std::unique_ptr<CCTD> source = MakeSampleCTD(2501);
  // The moored setting is reached through the derived class, so a copy of the base part alone
  // would fail the comparison below.
  static_cast<CTarrowFamilyCTD&>(*source).SetMoored(1);
  std::unique_ptr<CCTD> backup = CConfigCTD::CreateCTDObject(2501);
  ASSERT_TRUE(CConfigCTD::CopyCTDObject(backup.get(), source.get()));
  EXPECT_TRUE(*backup == *source);
  source->GetSensor(0).serialNumber = "changed later";
  EXPECT_NE(backup->GetSensor(0).serialNumber, "changed later");  // a deep copy

  std::unique_ptr<CCTD> other = CConfigCTD::CreateCTDObject(2500);
  // This snapshot shows that a refused copy leaves its target untouched, beyond merely returning
  // false.
  const std::unique_ptr<CCTD> before = other->Clone();
  EXPECT_FALSE(CConfigCTD::CopyCTDObject(other.get(), source.get()));
  EXPECT_TRUE(*other == *before);
  EXPECT_FALSE(CConfigCTD::CopyCTDObject(nullptr, source.get()));
  EXPECT_FALSE(CConfigCTD::CopyCTDObject(other.get(), nullptr));

  // Same settings on another instrument type are another configuration.
  EXPECT_FALSE(*MakeDefaultCTD(2500) == *MakeDefaultCTD(2501));
  // Two null pointers count as equal, while a null and an object do not.
  EXPECT_TRUE(CConfigCTD::CTD_ObjectsEqual(nullptr, nullptr));
  EXPECT_FALSE(CConfigCTD::CTD_ObjectsEqual(source.get(), nullptr));
}

TEST(CtdModel, ValidateNamesTheSensorAtFault) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(136);
  // Starting at 99 shows that Validate writes the slot even on success, where it sets -1 and
  // returns an empty string.
  int slot = 99;
  EXPECT_EQ(ctd->Validate(&slot), "");
  EXPECT_EQ(slot, -1);
  ctd->GetSensor(4).GetCoefficients<TRANSMISSOMETER_COEFF>()->m = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ctd->Validate(&slot), "sensor 4 (transmissometer): coefficient m is not a finite number");
  EXPECT_EQ(slot, 4);

  // A new sample is built for each fault, because the earlier one would otherwise remain and could
  // be reported first.
  ctd = MakeSampleCTD(136);
  ctd->GetSensor(5).serialNumber = "12\n34";
  EXPECT_EQ(ctd->Validate(&slot), "sensor 5 (wetstar): serial number and calibration date must be one line of text");

  ctd = MakeSampleCTD(136);
  // The coefficients can be assigned independently of the sensor's kind, so a slot can hold a form
  // that does not fit it. Validate has to catch that mismatch.
  ctd->GetSensor(2).coefficients = TEMP_COEFF{};  // pressure slot with temperature coefficients
  EXPECT_EQ(ctd->Validate(&slot), "sensor 2 (pressure): its coefficients are not of the form the sensor needs");
}

}  // namespace
}  // namespace castflow
