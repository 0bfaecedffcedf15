// The program setup record of the text import module: the base record, then the unit
// and size of the step between scans and the name (a variable) of each text column.
// Stored as "TableLoad.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/TableLoadCore/table_load_settings.h"
#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"

class CTableLoadPsu : public CModulePsu {
 public:
  CTableLoadPsu();
  CTableLoadPsu(const CTableLoadPsu& other) = default;
  CTableLoadPsu& operator=(const CTableLoadPsu& other) = default;
  // Base fields (LastProcessed not compared), the interval and the column names.
  bool operator==(const CTableLoadPsu& other) const;
  bool operator!=(const CTableLoadPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // Time, 0.5 s, no column names.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 1; }
  std::string GetDefaultFileName() const override { return "TableLoad.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CRangedInt ScanIntervalVariable = castflow::tableload_settings::kDefaultIntervalVariable;
  double ScanIntervalValue = castflow::tableload_settings::kDefaultInterval;
  CCalcArray CalcArray;  // one variable per input column, in column order
};
