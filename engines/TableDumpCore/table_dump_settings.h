// The text output settings' defaults, shared by the engine record, the engine's own
// settings and the program setup record.
#pragma once

#include "framework/setup_values/ranged_int.h"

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

namespace castflow::tabledump_settings {

constexpr int kDefaultHeaderFile = 1;
constexpr int kDefaultDataFile = 1;
constexpr int kDefaultExcludedMarkedBad = 0;
constexpr int kDefaultLinesPerPage = 60;
constexpr CRangedInt kDefaultLabelColumns{LABELS_NONE, LABELS_TOP_OF_FILE, LABELS_NONE, LABELS_NONE};
constexpr CRangedInt kDefaultColumnSeparator{SEPARATOR_SPACE, SEPARATOR_SPACE, SEPARATOR_COLON, SEPARATOR_SPACE};
constexpr CRangedInt kDefaultJulianDaysConvFmt{JULIAN_DAYS, JULIAN_DAYS, JULIAN_DAY_MONTH_YEAR, JULIAN_DAYS};
constexpr int kDefaultAddFirstColumn = 0;
constexpr int kDefaultConvertTime = 0;
constexpr int kDefaultReplaceBadFlag = 0;
constexpr double kDefaultBadFlagValue = 9.99e+29;

}  // namespace castflow::tabledump_settings
