// The program setup record of the scan marking module: the base record, then where each
// bottle range begins relative to its marked scan and how many scans it spans. Stored as
// "FlagPick.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/FlagPickCore/flag_pick_settings.h"
#include "framework/core/module_psu.h"

class CFlagPickPsu : public CModulePsu {
 public:
  CFlagPickPsu();
  CFlagPickPsu(const CFlagPickPsu& other) = default;
  CFlagPickPsu& operator=(const CFlagPickPsu& other) = default;
  // Base fields (LastProcessed not compared), Offset and Duration.
  bool operator==(const CFlagPickPsu& other) const;
  bool operator!=(const CFlagPickPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // Offset -5 scans, Duration 10 scans.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 11; }
  std::string GetDefaultFileName() const override { return "FlagPick.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // The .bsr file of input file i: the output file with an extension other than "bsr"
  // kept as part of its name, or the input's name without its extension; then the name
  // append and ".bsr".
  std::string GetBsrPath(int i) const { return GetOutputFilePath(i, "bsr"); }

  int Offset = castflow::flagpick_settings::kDefaultOffset;
  int Duration = castflow::flagpick_settings::kDefaultDuration;
};
