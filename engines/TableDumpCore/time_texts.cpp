/*
 * Builds the date and clock texts of time columns straight into a buffer the caller owns, without
 * allocating. The small helpers append at the pointer they get and return the position after their
 * last character, so a text grows by handing that pointer on. They add no terminator; the two
 * Write functions do that at the end and take the length from the pointer difference. The buffer
 * needs kTimeTextCapacity characters.
 */
#include "engines/TableDumpCore/time_texts.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "engines/TableDumpCore/table_dump_data.h"
#include "platform/calendar/time_helpers.h"

namespace castflow::tabledump {

namespace {

// Keeps the last two digits, so 123 gives "23"; value must not be negative.
char* TwoDigits(int value, char* p) {
  *p++ = static_cast<char>('0' + value / 10 % 10);
  *p++ = static_cast<char>('0' + value % 10);
  return p;
}

char* Clock(int hour, int minute, int second, char* p) {
  p = TwoDigits(hour, p);
  *p++ = ':';
  p = TwoDigits(minute, p);
  *p++ = ':';
  return TwoDigits(second, p);
}

// The year as "%d".
char* Year(int year, char* p) {
  char digits[16];
  int n = 0;
  unsigned u = static_cast<unsigned>(year < 0 ? -year : year);
  // Digits come out lowest first and are copied back in reverse; do-while lets year 0 still give
  // "0".
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u > 0);
  if (year < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

char* Text(const char* text, char* p) {
  std::size_t n = std::strlen(text);
  std::memcpy(p, text, n);
  return p + n;
}

// Plain % keeps the sign of a; this result stays in 0 to b - 1 for positive b. Value 0.75 is
// -21600 seconds, which becomes 64800, or 18:00:00.
long long FloorMod(long long a, long long b) { return ((a % b) + b) % b; }

}  // namespace

int WriteDateTimeText(long long seconds, char separator, char* out) {
  struct tm t = {};
  SecondsToTmPlus(seconds, &t);
  char* p = out;
  if (separator == 0) *p++ = ' ';
  p = TwoDigits(t.tm_mon + 1, p);
  *p++ = '/';
  p = TwoDigits(t.tm_mday, p);
  *p++ = '/';
  const int year = t.tm_year + 1900;
  // "%04d"
  if (year >= 0 && year < 1000) {
    // Year 42 gets two zeros here and reads "0042"; stopping at d = 1 leaves year 0 its own digit.
    for (int d = 1000; d > 1 && year < d; d /= 10) *p++ = '0';
  }
  p = Year(year, p);
  if (separator == 0) {
    p = Text("   ", p);
  } else {
    *p++ = separator;
  }
  p = Clock(t.tm_hour, t.tm_min, t.tm_sec, p);
  *p = '\0';
  return static_cast<int>(p - out);
}

int WriteJulianText(double value, int format, int baseYear, char* out) {
  char* p = out;
  if (format == JULIAN_HMS_HUNDREDTHS) {
    // Rounded to hundredths once, then split, so that no text reads "60.00" seconds.
    const long long hundredths = static_cast<long long>(std::floor((value - 1.0) * 8640000.0 + 0.5));
    const long long of_day = FloorMod(hundredths, 8640000);
    const long long seconds = of_day / 100;
    *p++ = ' ';
    p = TwoDigits(static_cast<int>(seconds / 3600), p);
    *p++ = ':';
    p = TwoDigits(static_cast<int>(seconds / 60 % 60), p);
    *p++ = ':';
    p = TwoDigits(static_cast<int>(seconds % 60), p);
    *p++ = '.';
    p = TwoDigits(static_cast<int>(of_day % 100), p);
    *p = '\0';
    return static_cast<int>(p - out);
  }
  // One instant, rounded to whole seconds, gives both the date and the time of day.
  const double seconds = std::floor((value - 1.0) * 86400.0 + 0.5);
  if (format == JULIAN_HMS) {
    const long long of_day = FloorMod(static_cast<long long>(seconds), 86400);
    p = Text("   ", p);
    p = Clock(static_cast<int>(of_day / 3600), static_cast<int>(of_day / 60 % 60), static_cast<int>(of_day % 60), p);
    *p = '\0';
    return static_cast<int>(p - out);
  }
  struct tm base = {};
  base.tm_year = baseYear;
  // A zeroed tm has day 0, which is not 1 January.
  base.tm_mday = 1;
  struct tm t = {};
  AddTime(&t, &base, seconds);
  *p++ = ' ';
  if (format == JULIAN_MONTH_DAY_YEAR) {
    p = Text(MonthAbbreviation(t.tm_mon), p);
    *p++ = ' ';
    p = TwoDigits(t.tm_mday, p);
  } else {
    p = TwoDigits(t.tm_mday, p);
    *p++ = ' ';
    p = Text(MonthAbbreviation(t.tm_mon), p);
  }
  *p++ = ' ';
  p = Year(t.tm_year + 1900, p);
  *p++ = ' ';
  p = Clock(t.tm_hour, t.tm_min, t.tm_sec, p);
  *p = '\0';
  return static_cast<int>(p - out);
}

// Must match the lengths WriteJulianText produces: three blanks plus eight clock characters make
// 11.
int JulianTextWidth(int format) {
  switch (format) {
    case JULIAN_HMS:
      return 11;
    case JULIAN_HMS_HUNDREDTHS:
      return 12;
    default:
      return 21;
  }
}

}  // namespace castflow::tabledump
