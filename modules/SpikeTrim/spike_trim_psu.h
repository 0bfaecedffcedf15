// The program setup record of the wild-point edit module: the base record, the two pass
// limits, the block length, the distance from the mean within which data are kept,
// whether scans marked bad are left out, the input's variables and a select flag each.
// Stored as "SpikeTrim.psa"; old .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "engines/SpikeTrimCore/spike_trim_settings.h"
#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"

class CSpikeTrimPsu : public CModulePsu {
 public:
  CSpikeTrimPsu();
  CSpikeTrimPsu(const CSpikeTrimPsu& other) = default;
  CSpikeTrimPsu& operator=(const CSpikeTrimPsu& other) = default;
  // Base fields (LastProcessed not compared), the settings by value, variables and flags.
  bool operator==(const CSpikeTrimPsu& other) const;
  bool operator!=(const CSpikeTrimPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // The settings' defaults, no variables and no flags.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 18; }
  std::string GetDefaultFileName() const override { return "SpikeTrim.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // True when at least one variable is selected.
  bool HasSelection() const;

  double StdDevPassOne = castflow::spiketrim_settings::kDefaultPassOne;
  double StdDevPassTwo = castflow::spiketrim_settings::kDefaultPassTwo;
  int ScansPerBlock = castflow::spiketrim_settings::kDefaultScansPerBlock;
  double MinDelta = castflow::spiketrim_settings::kDefaultMinDelta;
  int ExcludeMarkedBad = castflow::spiketrim_settings::kDefaultExcludeMarkedBad;
  CCalcArray CalcArray;
  std::vector<int> SelectArray;  // always CalcArray's length; 1 = edited
};
