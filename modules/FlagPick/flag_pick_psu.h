// The program setup record of the scan marking module: the base record and the settings
// (SFlagPickSettings): where each bottle range begins relative to its marked scan and how
// many scans it spans. Stored as "FlagPick.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/FlagPickCore/flag_pick_settings.h"
#include "framework/core/settings_psu.h"

class CFlagPickPsu : public CSettingsPsu<SFlagPickSettings> {
 public:
  CFlagPickPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 11; }
  std::string GetDefaultFileName() const override { return "FlagPick.psa"; }
  std::string GetBsrPath(int i) const { return GetOutputFilePath(i, "bsr"); }
};
