// The program setup record of the sensor alignment module: the base record, then the
// variables to advance (in the input header's order) and the advance of each, in
// seconds. Stored as "LagShift.psa"; old .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"

class CLagShift_Psu : public CModulePsu {
 public:
  CLagShift_Psu();
  CLagShift_Psu(const CLagShift_Psu& other) = default;
  CLagShift_Psu& operator=(const CLagShift_Psu& other) = default;
  ~CLagShift_Psu() override;
  // Base fields (LastProcessed not compared), the variables and the advances bit for bit.
  bool operator==(const CLagShift_Psu& other) const;
  bool operator!=(const CLagShift_Psu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // No variables and no advances.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 0; }
  std::string GetDefaultFileName() const override { return "LagShift.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // Without the variables advanced by 0.
  std::string WriteProcessingSettings(const std::function<std::string()>& write) override;

  // True when at least one advance is not 0.
  bool HasAdvance() const;

  CCalcArray CalcArray;
  std::vector<double> AdvanceValues;  // seconds; always CalcArray's length
};
