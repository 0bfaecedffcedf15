#include "plot/ranges/serial_date.h"

#include <cmath>

#include "platform/calendar/time_helpers.h"

namespace castflow {

namespace {

constexpr long long kDays1970To1980 = 3652;

// Seconds since 1970 of a record whose year is already a full year.
long long SecondsOfFullYear(const SCalendarRecord& r) {
  // Months beyond 1..12 and days beyond the month carry over, as a broken-down time does.
  struct tm time = {};
  time.tm_year = r.year - 1900;
  time.tm_mon = r.month - 1;
  time.tm_mday = r.day;
  time.tm_hour = r.hour;
  time.tm_min = r.minute;
  time.tm_sec = r.second;
  return TmToSecondsPlus(&time);
}

void FromSeconds1970(long long seconds, SCalendarRecord* record, int yearBase) {
  struct tm time = {};
  SecondsToTmPlus(seconds, &time);
  record->month = time.tm_mon + 1;
  record->day = time.tm_mday;
  record->year = time.tm_year + 1900 - yearBase;
  record->hour = time.tm_hour;
  record->minute = time.tm_min;
  record->second = time.tm_sec;
}

}  // namespace

long long SecondsSince1980(const SCalendarRecord& record) {
  SCalendarRecord full = record;
  full.year = record.year < 80 ? record.year + 2000 : record.year + 1900;
  return SecondsOfFullYear(full) - kDays1970To1980 * 86400LL;
}

void BreakDownSeconds1980(long long seconds, SCalendarRecord* record) {
  FromSeconds1970(seconds + kDays1970To1980 * 86400LL, record, 0);
}

double CalendarToSerialDate(const SCalendarRecord& record) {
  SCalendarRecord full = record;
  full.year = record.year + 1900;
  return TimeToSerialDate(static_cast<double>(SecondsOfFullYear(full)));
}

void SerialDateToCalendar(double serial, SCalendarRecord* record) {
  const long long seconds = static_cast<long long>(std::llround(SerialDateToTime(serial)));
  FromSeconds1970(seconds, record, 1900);
}

double TimeToSerialDate(double secondsSince1970) {
  // Whole days and the rest apart, so a large time keeps its fraction of a second.
  const double days = std::floor(secondsSince1970 / kSecondsPerDay);
  return kSerialDate1970 + days + (secondsSince1970 - days * kSecondsPerDay) / kSecondsPerDay;
}

double SerialDateToTime(double serial) { return (serial - kSerialDate1970) * kSecondsPerDay; }

}  // namespace castflow
