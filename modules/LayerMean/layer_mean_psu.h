// The program setup record of the bin averaging module: the base record and how scans
// are averaged into bins (SLayerMeanSettings). Stored as "LayerMean.psa"; old .psu files
// are still read.
#pragma once

#include <string>

#include "engines/LayerMeanCore/layer_mean_data.h"
#include "framework/core/settings_psu.h"

class CLayerMeanPsu : public CSettingsPsu<SLayerMeanSettings> {
 public:
  CLayerMeanPsu() { SetModuleDefaults(); }
  int GetModuleID() const override { return 3; }
  std::string GetDefaultFileName() const override { return "LayerMean.psa"; }
};
