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
  CBuoyancyPsu& operator=(const CBuoyancyPsu& other) = default;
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

  CRangedInt BuoyancyVariable = castflow::buoyancy_settings::kDefaultBuoyancyVariable;
  double Latitude = castflow::buoyancy_settings::kDefaultLatitude;
  double Gravity = castflow::buoyancy_settings::kDefaultGravity;
  double WindowSize = castflow::buoyancy_settings::kDefaultWindowSize;
  int StabilityE_1 = castflow::buoyancy_settings::kDefaultStabilityE_1;
  int StabilityE_2 = castflow::buoyancy_settings::kDefaultStabilityE_2;
  int BuoyancyFreq1 = castflow::buoyancy_settings::kDefaultBuoyancyFreq1;
  int BuoyancyFreq2 = castflow::buoyancy_settings::kDefaultBuoyancyFreq2;
};
