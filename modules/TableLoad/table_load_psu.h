// The program setup record of the text import module: the base record, then the unit
// and size of the step between scans and the name (a variable) of each text column.
// Stored as "TableLoad.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "framework/core/module_psu.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

// ScanIntervalVariable values.
constexpr int INTERVAL_TIME = 0;      // seconds
constexpr int INTERVAL_PRESSURE = 1;  // decibars
constexpr int INTERVAL_DEPTH = 2;     // meters

class CTableLoadPsu : public CModulePsu {
 public:
  CTableLoadPsu();
  CTableLoadPsu(const CTableLoadPsu& other) = default;
  CTableLoadPsu& operator=(const CTableLoadPsu& other);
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

  CRangedInt ScanIntervalVariable{INTERVAL_TIME, 0, 2, INTERVAL_TIME};
  double ScanIntervalValue = 0.5;
  CCalcArray CalcArray;  // one variable per input column, in column order
};

namespace castflow::tableload_module {
constexpr double kDefaultInterval = 0.5;
// An interval the engine can use: a number greater than 0.
bool IsUsableInterval(double value);
}  // namespace castflow::tableload_module
