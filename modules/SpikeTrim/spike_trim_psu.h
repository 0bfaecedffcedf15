// The program setup record of the wild-point edit module: the base record, the settings
// (SSpikeTrimSettings), the input's variables and a select flag each (1 = edited). Stored
// as "SpikeTrim.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/SpikeTrimCore/spike_trim_data.h"
#include "framework/core/settings_psu.h"

class CSpikeTrimPsu : public CSettingsCalcsPsu<SSpikeTrimSettings> {
 public:
  CSpikeTrimPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 18; }
  std::string GetDefaultFileName() const override { return "SpikeTrim.psa"; }

  bool HasSelection() const;
};
