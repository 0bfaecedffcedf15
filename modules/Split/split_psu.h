// The program setup record of the cast split module: the base record, then which halves
// are written and whether scans marked bad are left out. Stored as "Split.psa"; old .psu
// files are still read.
#pragma once

#include <string>

#include "engines/CastHalvesCore/split_settings.h"
#include "framework/core/module_psu.h"

class CSplitPsu : public CModulePsu {
 public:
  CSplitPsu();
  CSplitPsu(const CSplitPsu& other) = default;
  CSplitPsu& operator=(const CSplitPsu& other) = default;
  // Base fields (LastProcessed not compared), the halves and the exclusion.
  bool operator==(const CSplitPsu& other) const;
  bool operator!=(const CSplitPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // Both halves, scans marked bad left out.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 15; }
  std::string GetDefaultFileName() const override { return "Split.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CRangedInt OutputFiles = castflow::split_settings::kDefaultOutputFiles;
  int ExcludeMarkedBad = castflow::split_settings::kDefaultExcludeMarkedBad;
};
