// The program setup record of the text output module: the base record, then which files
// are written, how the table looks and which columns it holds. Stored as "TableDump.psa";
// old .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "engines/TableDumpCore/table_dump_data.h"
#include "framework/core/module_psu.h"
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
  int HeaderFile = castflow::tabledump_settings::kDefaultHeaderFile;
  int DataFile = castflow::tabledump_settings::kDefaultDataFile;
  int ExcludedMarkedBad = castflow::tabledump_settings::kDefaultExcludedMarkedBad;
  int LinesPerPage = castflow::tabledump_settings::kDefaultLinesPerPage;
  CRangedInt LabelColumns = castflow::tabledump_settings::kDefaultLabelColumns;
  CRangedInt ColumnSeparator = castflow::tabledump_settings::kDefaultColumnSeparator;
  CRangedInt JulianDaysConvFmt = castflow::tabledump_settings::kDefaultJulianDaysConvFmt;
  int AddFirstColumn = castflow::tabledump_settings::kDefaultAddFirstColumn;
  int ConvertTime = castflow::tabledump_settings::kDefaultConvertTime;
  std::string FirstColumnName;
  std::string FirstColumnValue;
  int ReplaceBadFlag = castflow::tabledump_settings::kDefaultReplaceBadFlag;
  double BadFlagValue = castflow::tabledump_settings::kDefaultBadFlagValue;
  CCalcArray CalcArray;          // the input file's variables, in column order
  std::vector<int> SelectArray;  // one flag per CalcArray element: 1 the column is written
};
