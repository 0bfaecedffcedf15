// Calendar seconds since 1980 and serial dates of the time axes.
#include <gtest/gtest.h>

#include "plot/ranges/serial_date.h"

namespace castflow {
namespace {

// Stores the fields unchecked and unconverted. The year is counted from 1900, so 106 means 2006,
// and the month starts at 1.
SCalendarRecord Record(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SCalendarRecord r;
  r.year = year;
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.second = second;
  return r;
}

// Expected values are whole days times 86400. For 1 March 1984 that is 1461 days for 1980 to 1983
// plus 31 and 29, giving 1521. The LL suffix matters for 2048, whose product does not fit in 32
// bits.
TEST(SerialDateTest, SecondsSince1980CountLeapDaysAndOutlast2038) {
  struct Case {
    SCalendarRecord record;  // year since 1900 (two digits below 80 are 20xx)
    long long seconds;
  };
  const Case cases[] = {
      {Record(80, 1, 1), 0},
      {Record(84, 3, 1), 1521LL * 86400},                // the leap day of 1984 counted
      {Record(84, 2, 29, 23, 59, 59), 1521LL * 86400 - 1},
      {Record(5, 6, 1, 12), (9132LL + 151) * 86400 + 12 * 3600},  // 2005 written as 05
      {Record(148, 2, 1), 24868LL * 86400},              // past 2^31 seconds
      {Record(200, 3, 1), 43889LL * 86400},              // 2100 has no 29 February
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsSince1980(c.record), c.seconds) << c.record.year << "-" << c.record.month;
    SCalendarRecord back;
    BreakDownSeconds1980(c.seconds, &back);
    // BreakDownSeconds1980 returns the full year, unlike its input: 5 comes back as 2005 and 148
    // as 2048.
    const int fullYear = c.record.year < 80 ? c.record.year + 2000 : c.record.year + 1900;
    EXPECT_EQ(back.year, fullYear);
    EXPECT_EQ(back.month, c.record.month);
    EXPECT_EQ(back.day, c.record.day);
    EXPECT_EQ(back.hour, c.record.hour);
  }
  SCalendarRecord day;
  BreakDownSeconds1980(SecondsSince1980(Record(200, 2, 28)) + 86400, &day);
  EXPECT_EQ(day.month, 3);
  EXPECT_EQ(day.day, 1);
}

// Day 25569 is 1 January 1970. The 13149 days from there to 1 January 2006 give 38718, and 13:30
// adds 13.5 / 24 = 0.5625.
TEST(SerialDateTest, SerialDatesAreDaysSince1899InUtc) {
  EXPECT_EQ(TimeToSerialDate(0.0), 25569.0);
  EXPECT_EQ(CalendarToSerialDate(Record(106, 1, 1)), 38718.0);
  EXPECT_DOUBLE_EQ(CalendarToSerialDate(Record(106, 1, 5, 13, 30)), 38722.5625);
  // A quarter second of a 2023 time survives the trip.
  EXPECT_NEAR(SerialDateToTime(TimeToSerialDate(1700000000.25)), 1700000000.25, 1e-4);
  EXPECT_GT(TimeToSerialDate(1700000000.25), TimeToSerialDate(1700000000.0));
  SCalendarRecord r;
  SerialDateToCalendar(38722.5625, &r);
  // SerialDateToCalendar counts the year from 1900, so its record can go straight back into
  // CalendarToSerialDate.
  EXPECT_EQ(r.year, 106);
  EXPECT_EQ(r.month, 1);
  EXPECT_EQ(r.day, 5);
  EXPECT_EQ(r.hour, 13);
  EXPECT_EQ(r.minute, 30);
}

}  // namespace
}  // namespace castflow
