// Time columns: Julian days in each conversion format, elapsed and system times as dates,
// independent of the machine's time zone.
#include <cstdlib>
#include <ctime>

#include "tests/tabledump_core/engine_harness.h"

namespace castflow::test {
namespace {

// A file of one time column (short name `name`) and a flag, with the given value texts
// (blank-separated rows, so any number of digits) and optional start time line.
std::string TimeCast(const std::string& name, const std::vector<std::string>& values, const std::string& start) {
  std::vector<std::string> lines = {"* Tidewell Data File:", "# nquan = 2",
                                    "# nvalues = " + std::to_string(values.size()), "# units = specified",
                                    "# name 0 = " + name + ": time", "# name 1 = flag:  0.000e+00",
                                    "# interval = seconds: 1"};
  if (!start.empty()) lines.push_back("# start_time = " + start);
  lines.push_back("# file_type = ascii");
  lines.push_back("*END*");
  for (const std::string& v : values) lines.push_back(v + " 0.0");
  return CrLf(lines);
}

class TimeColumnTest : public TableDumpTest {
 protected:
  // The .asc text of the time column alone.
  std::string Dump(const std::string& name, const std::string& value, const std::string& start, int julian,
                   bool convert) {
    WriteInput(TimeCast(name, {value}, start), 2);
    data.SelectArray = {1, 0};
    data.JulianDaysConvFmt.value = julian;
    data.ConvertTime = convert ? 1 : 0;
    EXPECT_EQ(Run(), 1);
    std::string asc = Asc();
    return asc.substr(0, asc.find("\r\n"));
  }
};

TEST_F(TimeColumnTest, JulianDaysInEachFormatComeFromOneRoundedInstant) {
  struct Case {
    std::string value;
    int format;
    std::string start;
    const char* text;
  };
  const Case cases[] = {
      {"75.500000", JULIAN_HMS, "Mar 15 2004 12:00:00", "   12:00:00"},
      {"75.500000", JULIAN_HMS_HUNDREDTHS, "Mar 15 2004 12:00:00", " 12:00:00.00"},
      {"75.500000", JULIAN_DAY_MONTH_YEAR, "Mar 15 2004 12:00:00", " 15 Mar 2004 12:00:00"},
      // Just before midnight: the date and the time of the same rounded instant.
      {"75.999996", JULIAN_MONTH_DAY_YEAR, "Mar 15 2004 12:00:00", " Mar 16 2004 00:00:00"},
      {"75.999996", JULIAN_HMS, "Mar 15 2004 12:00:00", "   00:00:00"},
      // 59.996 seconds rounds to the next minute, never to "60.00".
      {"75.500694398", JULIAN_HMS_HUNDREDTHS, "Mar 15 2004 12:00:00", " 12:01:00.00"},
      {"75.5006943", JULIAN_HMS_HUNDREDTHS, "Mar 15 2004 12:00:00", " 12:00:59.99"},
      // Without a start time the days count in 1900 (not a leap year).
      {"60.25", JULIAN_MONTH_DAY_YEAR, "", " Mar 01 1900 06:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " format " + std::to_string(c.format));
    EXPECT_EQ(Dump("timeJ", c.value, c.start, c.format, false), c.text);
  }
  EXPECT_EQ(Dump("timeSCP", "75.25", "Mar 15 2004 12:00:00", JULIAN_DAY_MONTH_YEAR, false), " 15 Mar 2004 06:00:00");
  // Format 0 writes the value as the .cnv does.
  EXPECT_EQ(Dump("timeJ", "75.25", "Mar 15 2004 12:00:00", JULIAN_DAYS, false), "  75.250000");
}

TEST_F(TimeColumnTest, ElapsedAndSystemTimesAsDates) {
  struct Case {
    const char* name;
    std::string value;
    std::string start;
    const char* text;
  };
  const Case cases[] = {
      {"timeS", "90.9", "Mar 15 2004 12:00:00", " 03/15/2004   12:01:30"},
      {"timeM", "1.5", "Mar 15 2004 12:00:00", " 03/15/2004   12:01:30"},
      {"timeH", "12.5", "Mar 15 2004 12:00:00", " 03/16/2004   00:30:00"},
      // Without a start time elapsed times count from 1 January 1970.
      {"timeS", "86401", "", " 01/02/1970   00:00:01"},
      {"timeY", "1079352000", "", " 03/15/2004   12:00:00"},
      {"timeY", "-1", "", " 12/31/1969   23:59:59"},
      // A time too large for a date is written as a number, in the column's width.
      {"timeS", "1e30", "", "            1.0000e+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    EXPECT_EQ(Dump(c.name, c.value, c.start, JULIAN_DAYS, true), c.text);
  }
}

TEST_F(TimeColumnTest, ScansOfOneSecondShareItsDateAndEveryNewSecondGetsItsOwn) {
  // Several scans a second, back to an earlier second, across zero, a bad value and an
  // outsized time in between: each line shows its own second, whatever the line before.
  WriteInput(TimeCast("timeS", {"0.2", "0.9", "1.0", "0.5", "-0.5", "-9.990e-29", "1e30", "-0.2", "1.7", "1.0"},
                      "Mar 15 2004 12:00:00"),
             2);
  data.SelectArray = {1, 0};
  data.ConvertTime = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), CrLf({" 03/15/2004   12:00:00", " 03/15/2004   12:00:00", " 03/15/2004   12:00:01",
                         " 03/15/2004   12:00:00", " 03/15/2004   11:59:59", "            -9.990e-29",
                         "            1.0000e+30", " 03/15/2004   11:59:59", " 03/15/2004   12:00:01",
                         " 03/15/2004   12:00:01"}));
}

TEST_F(TimeColumnTest, DatesDoNotDependOnTheTimeZone) {
  // A cast across the start of daylight-saving time in New York (4 April 2004, 2:00).
  const char* old = std::getenv("TZ");
  std::string saved = old != nullptr ? old : "";
  auto dump = [&]() {
    WriteInput(TimeCast("timeS", {"0", "3600", "7200"}, "Apr 04 2004 01:30:00"), 2);
    data.SelectArray = {1, 0};
    data.ConvertTime = 1;
    EXPECT_EQ(Run(), 1);
    return Asc();
  };
  setenv("TZ", "America/New_York", 1);
  tzset();
  std::string in_new_york = dump();
  setenv("TZ", "UTC", 1);
  tzset();
  std::string in_utc = dump();
  if (old != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(in_new_york, in_utc);
  EXPECT_EQ(in_utc, CrLf({" 04/04/2004   01:30:00", " 04/04/2004   02:30:00", " 04/04/2004   03:30:00"}));
}

}  // namespace
}  // namespace castflow::test
