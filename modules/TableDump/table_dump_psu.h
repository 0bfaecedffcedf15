// The program setup record of the text output module: the base record, then which files
// are written, how the table looks and which columns it holds. Stored as "TableDump.psa";
// old .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "engines/TableDumpCore/table_dump_data.h"
#include "framework/core/module_psu.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

class CTableDumpPsu : public CModulePsu {
 public:
  CTableDumpPsu();
  CTableDumpPsu(const CTableDumpPsu& other) = default;
  CTableDumpPsu& operator=(const CTableDumpPsu& other) = default;
  // Base fields (LastProcessed not compared) and every data setting, exactly: a change of
  // letter case in a name is a change.
  bool operator==(const CTableDumpPsu& other) const;
  bool operator!=(const CTableDumpPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // The data settings back to their defaults; no variables.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 2; }
  std::string GetDefaultFileName() const override { return "TableDump.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // The engine's settings, in the order of the engine record (STableDumpData).
  int HeaderFile = 1;
  int DataFile = 1;
  int ExcludedMarkedBad = 0;
  int LinesPerPage = 60;
  CRangedInt LabelColumns{LABELS_NONE, 0, 2, 2};
  CRangedInt ColumnSeparator{SEPARATOR_SPACE, 0, 3, 0};
  CRangedInt JulianDaysConvFmt{JULIAN_DAYS, 0, 4, 0};
  int AddFirstColumn = 0;
  int ConvertTime = 0;
  std::string FirstColumnName;
  std::string FirstColumnValue;
  int ReplaceBadFlag = 0;
  double BadFlagValue = 9.99e+29;
  CCalcArray CalcArray;          // the input file's variables, in column order
  std::vector<int> SelectArray;  // one flag per CalcArray element: 1 the column is written
};
