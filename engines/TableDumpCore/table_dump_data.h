// The engine record of the text output module: the record head, then what to write. The
// module front end fills it; DoTableDump reads it.
#pragma once

#include <string>
#include <vector>

#include "engines/TableDumpCore/table_dump_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct STableDumpData : SModuleData {
  int HeaderFile = castflow::tabledump_settings::kDefaultHeaderFile;  // write the .hdr file
  int DataFile = castflow::tabledump_settings::kDefaultDataFile;      // write the .asc file
  // Leave out scans whose flag column holds the bad flag.
  int ExcludedMarkedBad = castflow::tabledump_settings::kDefaultExcludedMarkedBad;
  // Data lines per page (labels at the top of each page).
  int LinesPerPage = castflow::tabledump_settings::kDefaultLinesPerPage;
  CRangedInt LabelColumns = castflow::tabledump_settings::kDefaultLabelColumns;
  CRangedInt ColumnSeparator = castflow::tabledump_settings::kDefaultColumnSeparator;
  CRangedInt JulianDaysConvFmt = castflow::tabledump_settings::kDefaultJulianDaysConvFmt;
  // A constant first column in every line.
  int AddFirstColumn = castflow::tabledump_settings::kDefaultAddFirstColumn;
  // Elapsed and system time columns as dates.
  int ConvertTime = castflow::tabledump_settings::kDefaultConvertTime;
  std::string FirstColumnName;
  std::string FirstColumnValue;
  // Write BadFlagValue in place of bad values.
  int ReplaceBadFlag = castflow::tabledump_settings::kDefaultReplaceBadFlag;
  double BadFlagValue = castflow::tabledump_settings::kDefaultBadFlagValue;
  CCalcArray CalcArray;       // the input file's variables, in column order
  std::vector<int> SelectArray;  // one per CalcArray element; nonzero: the column is written
  std::string HdrPath;        // empty: output path + ".HDR"
  std::string AscPath;        // empty: output path + ".ASC"
};
