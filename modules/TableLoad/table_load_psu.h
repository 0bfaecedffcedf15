// The program setup record of the text import module: the base record, the settings (the
// unit and size of the step between scans) and the name (a variable) of each text column.
// Stored as "TableLoad.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/TableLoadCore/table_load_data.h"
#include "framework/core/settings_psu.h"
#include "platform/quantity/calc_array.h"

class CTableLoadPsu : public CSettingsPsu<STableLoadSettings> {
 public:
  CTableLoadPsu() { SetModuleDefaults(); }
  // Base fields (LastProcessed not compared), the settings and the column names.
  bool operator==(const CTableLoadPsu& other) const;
  bool operator!=(const CTableLoadPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  // The settings back to their defaults; no column names.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 1; }
  std::string GetDefaultFileName() const override { return "TableLoad.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CCalcArray CalcArray;  // one variable per input column, in column order
};
