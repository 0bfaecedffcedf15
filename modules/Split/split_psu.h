// The program setup record of the cast split module: the base record and the settings
// (SSplitSettings): which halves are written and whether scans marked bad are left out.
// Stored as "Split.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/CastHalvesCore/split_settings.h"
#include "framework/core/settings_psu.h"

class CSplitPsu : public CSettingsPsu<SSplitSettings> {
 public:
  CSplitPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 15; }
  std::string GetDefaultFileName() const override { return "Split.psa"; }
};
