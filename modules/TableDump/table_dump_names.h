// The names the text output module shows for its choices, indexed by the stored value.
#pragma once

inline constexpr int kLabelColumnsCount = 3;
inline constexpr const char* kLabelColumnsNames[kLabelColumnsCount] = {"Top of the file", "Top of each page",
                                                                       "No column labels"};

inline constexpr int kColumnSeparatorCount = 4;
inline constexpr const char* kColumnSeparatorNames[kColumnSeparatorCount] = {"Space", "Tab", "Semicolon", "Colon"};

inline constexpr int kJulianDaysConvFmtCount = 5;
inline constexpr const char* kJulianDaysConvFmtNames[kJulianDaysConvFmtCount] = {
    "Julian days", "hh:mm:ss", "hh:mm:ss.ss", "mmm dd yyyy hh:mm:ss", "dd mmm yyyy hh:mm:ss"};
