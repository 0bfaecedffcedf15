// Calendar and clock texts of the table's time columns. Every date is worked out in UTC
// from the value and the start time as written, so a time zone or a daylight-saving
// change on the machine never changes a text.
#pragma once

namespace castflow::tabledump {

// Longest text of these functions, terminator included.
constexpr int kTimeTextCapacity = 32;

// Width in space mode of a date and time column (" mm/dd/yyyy   hh:mm:ss").
constexpr int kDateTimeWidth = 22;

// A moment in seconds since 1 January 1970 00:00:00: " mm/dd/yyyy   hh:mm:ss" in space
// mode (separator 0), else "mm/dd/yyyy<separator>hh:mm:ss". Returns the length.
int WriteDateTimeText(long long seconds, char separator, char* out);

// A Julian-day value (1.0 at 1 January 00:00:00 of baseYear, counted from 1900 as tm_year
// is) in conversion format 1 to 4. Date and time come from one instant rounded to whole
// seconds (to hundredths in format 2). Returns the length.
int WriteJulianText(double value, int format, int baseYear, char* out);

// Width in space mode of a Julian-day column in format 1 to 4.
int JulianTextWidth(int format);

}  // namespace castflow::tabledump
