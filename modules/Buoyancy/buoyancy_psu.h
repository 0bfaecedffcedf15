// The program setup record of the buoyancy module: the base record, then whether gravity
// comes from the latitude or is given, the pressure window and the four output columns.
// Stored as "Buoyancy.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/StabilityCore/buoyancy_data.h"
#include "framework/core/module_psu.h"

class CBuoyancyPsu : public CModulePsu {
 public:
  CBuoyancyPsu();
  CBuoyancyPsu(const CBuoyancyPsu& other) = default;
  CBuoyancyPsu& operator=(const CBuoyancyPsu& other);
  // Base fields (LastProcessed not compared), BuoyancyVariable's value, the doubles by
  // value and the four outputs.
  bool operator==(const CBuoyancyPsu& other) const;
  bool operator!=(const CBuoyancyPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  void ClearDataSetup() override;
  int GetModuleID() const override { return 4; }
  std::string GetDefaultFileName() const override { return "Buoyancy.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CRangedInt BuoyancyVariable{BUOYANCY_USE_LATITUDE, 0, 1, 0};
  double Latitude = 30.0;
  double Gravity = 9.79324;
  double WindowSize = 10.0;
  int StabilityE_1 = 0;
  int StabilityE_2 = 0;
  int BuoyancyFreq1 = 0;
  int BuoyancyFreq2 = 1;
};

namespace castflow::buoyancy_module {

constexpr double kDefaultLatitude = 30.0;
constexpr double kDefaultGravity = 9.79324;
constexpr double kDefaultWindowSize = 10.0;
// The values the Data Setup page accepts.
bool IsUsableLatitude(double value);
bool IsUsableGravity(double value);
bool IsUsableWindowSize(double value);

}  // namespace castflow::buoyancy_module
