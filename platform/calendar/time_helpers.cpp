// UTC calendar arithmetic on day numbers (Howard Hinnant's civil-from-days algorithms),
// independent of the C library's time zone handling and of the width of time_t.
#include "platform/calendar/time_helpers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace castflow {
namespace {

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Division rounded down, where the built-in one rounds towards zero: -1 / 86400 is 0, but a second
// before 1970 belongs to day -1. The correction applies when there is a remainder and the signs
// differ; b must not be 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Inverse of DaysFromCivil. Years are taken to begin on 1 March, so a leap day is the last day of
// its year and shifts no later month. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306,
// mp 10, which gives 1 January 1970.
void CivilFromDays(long long days, long long* year, int* month, int* day) {
  days += 719468;
  const long long era = FloorDiv(days, 146097);
  const long long doe = days - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

// Skips blanks, then reads an unsigned number; false when there is none.
bool ReadNumber(const char*& p, const char* end, int* value) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // from_chars reports overflow as an error but accepts a minus sign, hence the separate test for
  // negative values.
  const auto result = std::from_chars(p, end, *value);
  if (result.ec != std::errc() || *value < 0) return false;
  p = result.ptr;
  return true;
}

// Skips no blanks, so "12 :30" is rejected while "12: 30" passes through ReadNumber.
bool Expect(const char*& p, const char* end, char c) {
  if (p < end && *p == c) {
    ++p;
    return true;
  }
  return false;
}

}  // namespace

const char* MonthAbbreviation(int month) { return month >= 0 && month < 12 ? kMonths[month] : ""; }

int MonthFromAbbreviation(const char* text) {
  if (text == nullptr) return -1;
  for (int m = 0; m < 12; ++m) {
    bool same = true;
    for (int k = 0; k < 3 && same; ++k) {
      // The test for the terminator ends the comparison early, so text shorter than three letters
      // is not read past its end.
      same = text[k] != '\0' && std::tolower(static_cast<unsigned char>(text[k])) ==
                                    std::tolower(static_cast<unsigned char>(kMonths[m][k]));
    }
    if (same) return m;
  }
  return -1;
}

// January and February count as months 10 and 11 of the year before. The day is simply added, so
// one outside the month carries over.
long long DaysFromCivil(long long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = FloorDiv(year, 400);
  const long long yoe = year - era * 400;
  const long long mp = month > 2 ? month - 3 : month + 9;
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

double JulianDay(const struct tm& time) {
  // Going through seconds normalises the fields first, so 32 December counts as day 1 of the
  // following year.
  const long long seconds = TmToSecondsPlus(&time);
  struct tm first = {};
  SecondsToTmPlus(seconds, &first);
  const long long yearStart = DaysFromCivil(first.tm_year + 1900LL, 1, 1) * 86400LL;
  return static_cast<double>(seconds - yearStart) / 86400.0 + 1.0;
}

}  // namespace castflow

long long TmToSecondsPlus(const struct tm* time) {
  // Months beyond 0..11 carry into the year; days, hours, minutes and seconds carry
  // through the plain sum.
  long long year = time->tm_year + 1900LL;
  long long month = time->tm_mon;
  // Month -1 gives a quotient of -1 and becomes month 11 of the year before.
  year += castflow::FloorDiv(month, 12);
  month -= castflow::FloorDiv(month, 12) * 12;
  const long long days = castflow::DaysFromCivil(year, static_cast<int>(month) + 1, 1) + time->tm_mday - 1;
  return ((days * 24 + time->tm_hour) * 60 + time->tm_min) * 60 + time->tm_sec;
}

void SecondsToTmPlus(long long seconds, struct tm* time) {
  const long long days = castflow::FloorDiv(seconds, 86400);
  // Lies in 0 to 86399 even before 1970: second -1 is day -1 with rest 86399, that is 23:59:59 on
  // 31 December 1969.
  long long rest = seconds - days * 86400;
  long long year = 0;
  int month = 0, day = 0;
  castflow::CivilFromDays(days, &year, &month, &day);
  *time = {};
  time->tm_year = static_cast<int>(year - 1900);
  time->tm_mon = month - 1;
  time->tm_mday = day;
  time->tm_hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  time->tm_min = static_cast<int>(rest / 60);
  time->tm_sec = static_cast<int>(rest % 60);
  // The second modulo keeps the result in 0 to 6 for early dates: day -5 gives -1, then 6, a
  // Saturday.
  time->tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
  time->tm_yday = static_cast<int>(days - castflow::DaysFromCivil(year, 1, 1));
  time->tm_isdst = 0;
}

long long MakeTime(struct tm* time) {
  const long long seconds = TmToSecondsPlus(time);
  SecondsToTmPlus(seconds, time);
  return seconds;
}

int GetSTime(const char* text, struct tm* time) {
  if (text == nullptr || time == nullptr) return 0;
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  const int month = castflow::MonthFromAbbreviation(p);
  if (month < 0) return 0;
  while (p < end && std::isalpha(static_cast<unsigned char>(*p))) ++p;
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!castflow::ReadNumber(p, end, &day) || !castflow::ReadNumber(p, end, &year) ||
      !castflow::ReadNumber(p, end, &hour) || !castflow::Expect(p, end, ':') ||
      !castflow::ReadNumber(p, end, &minute) || !castflow::Expect(p, end, ':') ||
      !castflow::ReadNumber(p, end, &second)) {
    return 0;
  }
  // A second of 60 passes and is carried into the next minute by MakeTime. Parsing fills a local
  // structure, so the caller's stays untouched on each failing return.
  if (day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return 0;
  struct tm parsed = {};
  parsed.tm_year = year - 1900;
  parsed.tm_mon = month;
  parsed.tm_mday = day;
  parsed.tm_hour = hour;
  parsed.tm_min = minute;
  parsed.tm_sec = second;
  MakeTime(&parsed);
  *time = parsed;
  return 1;
}

// A negative duration counts as 0. For example, 90061 seconds give tm_yday 1 and 01:01:01.
void SecToTm(double seconds, struct tm* time) {
  long long whole = static_cast<long long>(seconds);
  if (whole < 0) whole = 0;
  *time = {};
  time->tm_yday = static_cast<int>(whole / 86400);
  whole %= 86400;
  time->tm_hour = static_cast<int>(whole / 3600);
  whole %= 3600;
  time->tm_min = static_cast<int>(whole / 60);
  time->tm_sec = static_cast<int>(whole % 60);
}

void AddTime(struct tm* out, const struct tm* in, double seconds) {
  // Halves round upwards, so 2.5 adds 3 and -1.5 adds -1. The total is complete before out is
  // written, so out and in may be the same structure.
  const long long total = TmToSecondsPlus(in) + static_cast<long long>(std::floor(seconds + 0.5));
  SecondsToTmPlus(total, out);
}
