// The program setup record of the bottle summary module: the base record (with the
// instrument configuration), then the minimum/maximum option (SBottleTallySettings), the averaged variables
// with their select flags and the derived variables. Stored as "BottleTally.psa"; old
// .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "engines/BottleTallyCore/bottle_tally_settings.h"
#include "framework/core/settings_psu.h"
#include "platform/quantity/calc_array.h"

class CBottleTallyPsu : public CSettingsPsu<SBottleTallySettings> {
 public:
  CBottleTallyPsu() { SetModuleDefaults(); }
  CBottleTallyPsu(const CBottleTallyPsu& other) = default;
  CBottleTallyPsu& operator=(const CBottleTallyPsu& other) = default;
  ~CBottleTallyPsu() override;
  // Base fields (LastProcessed not compared), the option, both lists and the flags.
  bool operator==(const CBottleTallyPsu& other) const;
  bool operator!=(const CBottleTallyPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  // No minimums and maximums, no averaged or derived variables.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 12; }
  std::string GetDefaultFileName() const override { return "BottleTally.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // Whether the averaged variable of list element i is chosen.
  bool IsSelected(int i) const;

  // The input's variables that can be averaged, in header order.
  CCalcArray AverageCalcArray;
  // One flag per AverageCalcArray element (1: averaged); empty with an empty list.
  std::vector<int> SelectArray;
  // The derived variables, in output order.
  CCalcArray DeriveCalcArray;
};
