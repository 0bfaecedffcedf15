// The engine record of the text output module: the record head, then what to write. The
// module front end fills it; DoTableDump reads it.
#pragma once

#include <string>
#include <vector>

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

// LabelColumns values.
constexpr int LABELS_TOP_OF_FILE = 0;
constexpr int LABELS_TOP_OF_PAGE = 1;
constexpr int LABELS_NONE = 2;

// ColumnSeparator values.
constexpr int SEPARATOR_SPACE = 0;  // fixed-width columns
constexpr int SEPARATOR_TAB = 1;
constexpr int SEPARATOR_SEMICOLON = 2;
constexpr int SEPARATOR_COLON = 3;

// JulianDaysConvFmt values: how the time column (Julian days) is written.
constexpr int JULIAN_DAYS = 0;            // as the .cnv writes it
constexpr int JULIAN_HMS = 1;             // hh:mm:ss
constexpr int JULIAN_HMS_HUNDREDTHS = 2;  // hh:mm:ss.ss
constexpr int JULIAN_MONTH_DAY_YEAR = 3;  // mmm dd yyyy hh:mm:ss
constexpr int JULIAN_DAY_MONTH_YEAR = 4;  // dd mmm yyyy hh:mm:ss

struct STableDumpData : SModuleData {
  int HeaderFile = 1;         // write the .hdr file
  int DataFile = 1;           // write the .asc file
  int ExcludedMarkedBad = 0;  // leave out scans whose flag column holds the bad flag
  int LinesPerPage = 60;      // data lines per page (labels at the top of each page)
  CRangedInt LabelColumns{LABELS_NONE, 0, 2, 2};  // value, low, high, initial
  CRangedInt ColumnSeparator{SEPARATOR_SPACE, 0, 3, 0};
  CRangedInt JulianDaysConvFmt{JULIAN_DAYS, 0, 4, 0};
  int AddFirstColumn = 0;     // a constant first column in every line
  int ConvertTime = 0;        // elapsed and system time columns as dates
  std::string FirstColumnName;
  std::string FirstColumnValue;
  int ReplaceBadFlag = 0;     // write BadFlagValue in place of bad values
  double BadFlagValue = 9.99e+29;
  CCalcArray CalcArray;       // the input file's variables, in column order
  std::vector<int> SelectArray;  // one per CalcArray element; nonzero: the column is written
  std::string HdrPath;        // empty: output path + ".HDR"
  std::string AscPath;        // empty: output path + ".ASC"
};
