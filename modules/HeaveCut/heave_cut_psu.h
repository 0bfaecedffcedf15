// The program setup record of the loop editing module: the base record and the settings
// (SHeaveCutSettings): how the minimum velocity is set, whether scans already marked bad
// are left out, and the surface soak settings (which old setup files lack). Stored as
// "HeaveCut.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/HeaveCutCore/heave_cut_data.h"
#include "framework/core/settings_psu.h"

class CHeaveCutPsu : public CSettingsPsu<SHeaveCutSettings> {
 public:
  CHeaveCutPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 10; }
  std::string GetDefaultFileName() const override { return "HeaveCut.psa"; }
  // The settings of the table, then the soak limits, each on its side of the soak depth.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
};
