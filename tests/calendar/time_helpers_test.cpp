// Calendar arithmetic: UTC throughout, whatever the process's time zone says.
#include "platform/calendar/time_helpers.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

// struct tm counts years from 1900 and months from 0, so Date(2006, 1, 31) stores 106 and 0. The
// day of the week and the day of the year stay 0 and are not worked out.
struct tm Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// A zone with daylight saving, so that any hidden use of local time would shift results.
class TimeHelpers : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // Whether TZ was set is kept apart from its text, so that TearDown can tell an unset variable
    // from an empty one. The text is copied because setenv may invalidate the pointer from getenv.
    hadZone_ = old != nullptr;
    if (hadZone_) oldZone_ = old;
    setenv("TZ", "America/New_York", 1);
    // Makes the C library take up the changed TZ; TearDown does the same after restoring it.
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", oldZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadZone_ = false;
  std::string oldZone_;
};

TEST_F(TimeHelpers, SecondsSince1970AndBack) {
  const struct {
    struct tm date;
    long long seconds;
  } cases[] = {
      {Date(1970, 1, 1), 0},
      {Date(2000, 3, 1, 12, 30, 15), 951913815},
      {Date(2038, 1, 19, 3, 14, 8), 2147483648LL},  // one second past 32-bit time_t
      {Date(1969, 12, 31, 23, 59, 59), -1},
      {Date(2024, 2, 29), 1709164800},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TmToSecondsPlus(&c.date), c.seconds);
    struct tm back;
    SecondsToTmPlus(c.seconds, &back);
    EXPECT_EQ(TmToSecondsPlus(&back), c.seconds);
    EXPECT_EQ(back.tm_mday, c.date.tm_mday);
    EXPECT_EQ(back.tm_hour, c.date.tm_hour);
  }
  struct tm thursday;
  SecondsToTmPlus(0, &thursday);
  // 1 January 1970 was a Thursday, and tm_wday counts from Sunday as 0.
  EXPECT_EQ(thursday.tm_wday, 4);
}

TEST_F(TimeHelpers, MakeTimeNormalisesLikeMktimeButInUtc) {
  struct tm t = Date(2006, 1, 31);
  // Day 32 of January is 1 February, and hour 25 carries one more day, which gives 2 February
  // 01:00. Its tm_yday is 32, because 1 January counts as 0.
  t.tm_mday += 1;
  t.tm_hour = 25;
  const long long seconds = MakeTime(&t);
  EXPECT_EQ(t.tm_mon, 1);  // February
  EXPECT_EQ(t.tm_mday, 2);
  EXPECT_EQ(t.tm_hour, 1);
  EXPECT_EQ(t.tm_yday, 32);
  EXPECT_EQ(t.tm_isdst, 0);
  struct tm expected = Date(2006, 2, 2, 1);
  EXPECT_EQ(seconds, TmToSecondsPlus(&expected));
}

TEST_F(TimeHelpers, AddTimeCrossesDaylightSavingAndLeapDaysUnmoved) {
  // 2006-04-02 02:00 did not exist in New York; in UTC a day is always 86400 seconds.
  const struct tm start = Date(2006, 4, 1, 12, 0, 0);
  struct tm later;
  AddTime(&later, &start, 86400.0);
  EXPECT_EQ(later.tm_mday, 2);
  EXPECT_EQ(later.tm_hour, 12);

  const struct tm leap = Date(2004, 2, 28, 23, 59, 59);
  AddTime(&later, &leap, 1.0);
  EXPECT_EQ(later.tm_mon, 1);
  EXPECT_EQ(later.tm_mday, 29);
  // The 1.4 seconds over a day round to 1: a day later is 29 February 23:59:59, and one second
  // more is 1 March 00:00:00.
  AddTime(&later, &leap, 86401.4);  // rounded to the nearest second
  EXPECT_EQ(later.tm_mon, 2);
  EXPECT_EQ(later.tm_mday, 1);
  EXPECT_EQ(later.tm_sec, 0);

  // Adding to itself is allowed.
  struct tm same = Date(2010, 12, 31, 23, 0, 0);
  // The result overwrites the start time, so AddTime has to be done with its input before it
  // writes the output.
  AddTime(&same, &same, 3600.0);
  EXPECT_EQ(same.tm_year, 111);
  EXPECT_EQ(same.tm_mon, 0);
  EXPECT_EQ(same.tm_mday, 1);
}

TEST_F(TimeHelpers, ReadsStartTimes) {
  struct tm t = {};
  ASSERT_EQ(GetSTime("Mar 02 2006 10:15:30", &t), 1);
  EXPECT_EQ(t.tm_year, 106);
  EXPECT_EQ(t.tm_mon, 2);
  EXPECT_EQ(t.tm_mday, 2);
  EXPECT_EQ(t.tm_hour, 10);
  EXPECT_EQ(t.tm_min, 15);
  EXPECT_EQ(t.tm_sec, 30);
  // A leading blank, a month in small letters and text after the time are all accepted.
  ASSERT_EQ(GetSTime(" dec 31 1999 23:59:59 [Instrument's time stamp, header]", &t), 1);
  EXPECT_EQ(t.tm_mon, 11);
  EXPECT_EQ(t.tm_year, 99);

  const struct tm before = Date(2001, 1, 1);
  for (const char* bad : {"", "Xyz 02 2006 10:15:30", "Mar 02 2006", "Mar 32 2006 10:15:30",
                          "Mar 02 2006 24:00:00", "Mar 02 2006 10-15-30"}) {
    // Starts each bad text from a known date, so the check below shows that a refused text leaves
    // the caller's time unchanged.
    t = before;
    EXPECT_EQ(GetSTime(bad, &t), 0) << bad;
    EXPECT_EQ(TmToSecondsPlus(&t), TmToSecondsPlus(&before)) << bad;
  }
}

TEST_F(TimeHelpers, DurationsAndJulianDays) {
  struct tm t;
  // The 44 whole days go to tm_yday and the half day gives 12 hours. The 0.9 seconds are dropped,
  // not rounded as in AddTime.
  SecToTm(44.5 * 86400.0 + 0.9, &t);
  EXPECT_EQ(t.tm_yday, 44);
  EXPECT_EQ(t.tm_hour, 12);
  EXPECT_EQ(t.tm_min, 0);
  EXPECT_EQ(t.tm_sec, 0);
  SecToTm(3725.0, &t);
  EXPECT_EQ(t.tm_hour, 1);
  EXPECT_EQ(t.tm_min, 2);
  EXPECT_EQ(t.tm_sec, 5);

  EXPECT_DOUBLE_EQ(castflow::JulianDay(Date(2006, 1, 1)), 1.0);
  // Days count from 1 at midnight on 1 January, so noon on 1 February is 31 + 1 + 0.5. Date leaves
  // tm_yday at 0, so the result must come from the month and day.
  EXPECT_DOUBLE_EQ(castflow::JulianDay(Date(2006, 2, 1, 12)), 32.5);
  EXPECT_DOUBLE_EQ(castflow::JulianDay(Date(2004, 12, 31)), 366.0);  // leap year

  EXPECT_STREQ(castflow::MonthAbbreviation(0), "Jan");
  EXPECT_STREQ(castflow::MonthAbbreviation(11), "Dec");
  // A month out of range gives an empty text, not a null pointer.
  EXPECT_STREQ(castflow::MonthAbbreviation(12), "");
  EXPECT_EQ(castflow::MonthFromAbbreviation("SEPTEMBER"), 8);
  // Two letters are too few to name a month, whereas a full name in capitals is accepted above.
  EXPECT_EQ(castflow::MonthFromAbbreviation("Ma"), -1);
}

}  // namespace
