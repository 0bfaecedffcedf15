// The program setup record of the buoyancy module: the base record and the settings
// (SBuoyancySettings): whether gravity comes from the latitude or is given, the pressure
// window and the four output columns. Stored as "Buoyancy.psa"; old .psu files are still
// read.
#pragma once

#include <string>

#include "engines/StabilityCore/buoyancy_data.h"
#include "framework/core/settings_psu.h"

class CBuoyancyPsu : public CSettingsPsu<SBuoyancySettings> {
 public:
  CBuoyancyPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 4; }
  std::string GetDefaultFileName() const override { return "Buoyancy.psa"; }
};
