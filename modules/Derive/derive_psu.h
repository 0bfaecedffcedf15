// The program setup record of the derived-variables module: the base record (with the
// instrument configuration), then the derived variables in output column order with
// their parameters. Stored as "Derive.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"

class CDerivePsu : public CModulePsu {
 public:
  CDerivePsu();
  CDerivePsu(const CDerivePsu& other) = default;
  CDerivePsu& operator=(const CDerivePsu& other) = default;
  bool operator==(const CDerivePsu& other) const;
  bool operator!=(const CDerivePsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  void ClearDataSetup() override;
  int GetModuleID() const override { return 7; }
  std::string GetDefaultFileName() const override { return "Derive.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CCalcArray CalcArray;  // the derived variables, in output column order
};
