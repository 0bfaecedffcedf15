// Calendar records, seconds since 1980 and serial dates of the time axes. A serial date is
// the number of days since 30 December 1899 00:00 UTC as a double (the fraction is the
// time of day); the chart engine draws date/time axes from it. Every conversion is in UTC
// with 64-bit seconds, so no time zone or clock change moves a date and no year overflows.
#pragma once

namespace castflow {

// Month 1-12, day of month, year, hour, minute, second. The year counts from 1900 where it
// comes from a broken-down time and goes to a serial date; SecondsSince1980 also takes a
// two-digit year below 80 as 20xx, and BreakDownSeconds1980 gives the full year.
struct SCalendarRecord {
  int month = 1;
  int day = 1;
  int year = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Serial date of 1 January 1970 00:00.
constexpr double kSerialDate1970 = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

// Seconds since 1 January 1980 00:00:00 of the record (0 at that instant).
long long SecondsSince1980(const SCalendarRecord& record);
// The record of seconds since 1980, with the full year.
void BreakDownSeconds1980(long long seconds, SCalendarRecord* record);

// Serial date of a record whose year counts from 1900, and back (to the nearest second).
double CalendarToSerialDate(const SCalendarRecord& record);
void SerialDateToCalendar(double serial, SCalendarRecord* record);

// Seconds since 1970 (fraction kept) to a serial date and back.
double TimeToSerialDate(double secondsSince1970);
double SerialDateToTime(double serial);

}  // namespace castflow
