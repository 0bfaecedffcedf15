// Calendar arithmetic of the engines. Every computation is in UTC on the proleptic
// Gregorian calendar: a broken-down time is taken as written, never as local time, so
// no time zone or daylight-saving change can move a date or an elapsed time.
//
// struct tm fields are used as the C library defines them (tm_year counted from 1900,
// tm_mon 0 to 11); tm_isdst is always set to 0.
#pragma once

#include <ctime>

// Seconds since 1 January 1970 00:00:00 of the broken-down time. Fields out of range
// are carried over as mktime does (31 January + 1 day is 1 February) and the structure
// is normalised, tm_wday and tm_yday included.
long long MakeTime(struct tm* time);

// Seconds since 1970 of the broken-down time, without changing it; 64-bit, so dates
// before 1970 and after 2038 work.
long long TmToSecondsPlus(const struct tm* time);
// Breaks seconds since 1970 down into a UTC calendar time.
void SecondsToTmPlus(long long seconds, struct tm* time);

// Reads a start time "Mmm dd yyyy hh:mm:ss" (month abbreviation in any letter case);
// text after the seconds is ignored. 1 on success; 0, the structure unchanged, when the
// text is not such a time or a field is out of range.
int GetSTime(const char* text, struct tm* time);

// Breaks a duration in seconds down into whole days (tm_yday), hours of the day,
// minutes and seconds; the seconds are truncated to whole seconds.
void SecToTm(double seconds, struct tm* time);

// out = in plus seconds (rounded to the nearest whole second), normalised.
void AddTime(struct tm* out, const struct tm* in, double seconds);

namespace castflow {

// "Jan" to "Dec" for months 0 to 11; "" for any other number.
const char* MonthAbbreviation(int month);
// Month 0 to 11 of an abbreviation (first three letters, any case); -1 when unknown.
int MonthFromAbbreviation(const char* text);

// Days from 1 January 1970 to the given date (month 1 to 12), negative before it.
long long DaysFromCivil(long long year, int month, int day);

// Day of the year with the time as fraction: 1.0 at 1 January 00:00:00, 32.5 at noon on
// 1 February.
double JulianDay(const struct tm& time);

}  // namespace castflow
