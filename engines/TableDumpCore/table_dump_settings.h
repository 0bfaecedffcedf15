// The text output settings: the program setup record and the engine record both hold
// them.
#pragma once

#include <string>

#include "framework/setup_values/setting_fields.h"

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

// The module's settings, each with its default; Fields() names them as the .psa does.
struct STableDumpSettings {
  int HeaderFile = 1;  // write the .hdr file
  int DataFile = 1;    // write the .asc file
  // Leave out scans whose flag column holds the bad flag.
  int ExcludedMarkedBad = 0;
  // Data lines per page (labels at the top of each page).
  int LinesPerPage = 60;
  CRangedInt LabelColumns{LABELS_NONE, LABELS_TOP_OF_FILE, LABELS_NONE, LABELS_NONE};
  CRangedInt ColumnSeparator{SEPARATOR_SPACE, SEPARATOR_SPACE, SEPARATOR_COLON, SEPARATOR_SPACE};
  CRangedInt JulianDaysConvFmt{JULIAN_DAYS, JULIAN_DAYS, JULIAN_DAY_MONTH_YEAR, JULIAN_DAYS};
  // A constant first column in every line.
  int AddFirstColumn = 0;
  // Elapsed and system time columns as dates.
  int ConvertTime = 0;
  std::string FirstColumnName;
  std::string FirstColumnValue;
  // Write BadFlagValue in place of bad values.
  int ReplaceBadFlag = 0;
  double BadFlagValue = 9.99e+29;

  static constexpr SettingRange kLinesPerPageRange = Above(0);

  bool operator==(const STableDumpSettings& other) const = default;

  static constexpr auto Fields() {
    using S = STableDumpSettings;
    return std::tuple{Field("HeaderFile", &S::HeaderFile),
                      Field("DataFile", &S::DataFile),
                      Field("ExcludedMarkedBad", &S::ExcludedMarkedBad),
                      Field("LinesPerPage", &S::LinesPerPage, kLinesPerPageRange),
                      Field("LabelColumns", &S::LabelColumns),
                      Field("ColumnSeparator", &S::ColumnSeparator),
                      Field("JulianDaysConvFmt", &S::JulianDaysConvFmt),
                      Field("AddFirstColumn", &S::AddFirstColumn),
                      Field("ConvertTime", &S::ConvertTime, {}, SetupForms::kPsaOnly),
                      Field("FirstColumnName", &S::FirstColumnName),
                      Field("FirstColumnValue", &S::FirstColumnValue),
                      Field("ReplaceBadFlag", &S::ReplaceBadFlag),
                      Field("BadFlagValue", &S::BadFlagValue)};
  }
};
