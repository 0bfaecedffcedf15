// The engine record of the text output module: the record head, the settings, the columns
// to write and the two output paths. The module front end fills it; DoTableDump reads it.
#pragma once

#include <string>
#include <vector>

#include "engines/TableDumpCore/table_dump_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct STableDumpData : SModuleData, STableDumpSettings {
  CCalcArray CalcArray;          // the input file's variables, in column order
  std::vector<int> SelectArray;  // one per CalcArray element; nonzero: the column is written
  std::string HdrPath;           // empty: output path + ".HDR"
  std::string AscPath;           // empty: output path + ".ASC"
};
