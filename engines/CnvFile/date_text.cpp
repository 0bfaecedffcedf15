/*
 * Formats calendar fields as the fixed-width header date text; the std::tm form and the
 * current-time form both end in the form taking six numbers, so every date here shares one layout.
 */
#include "engines/CnvFile/date_text.h"

#include "framework/cnv/header_numbers.h"
#include "framework/core/suite_version.h"
#include "platform/calendar/time_helpers.h"

namespace castflow {

std::string HeaderDateText(int month0, int day, int year, int hour, int minute, int second) {
  return std::string(MonthAbbreviation(month0)) + " " + TwoDigits(day) + " " + std::to_string(year) + " " +
         TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

std::string HeaderDateText(const std::tm& time) {
  // std::tm counts years from 1900, so tm_year 126 gives 2026, while tm_mon is already zero-based.
  return HeaderDateText(time.tm_mon, time.tm_mday, time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
}

std::string LocalNowDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return HeaderDateText(local);
}

}  // namespace castflow

namespace castflow {

std::string EngineDateLine(const std::string& word) {
  return "# " + word + "_date = " + LocalNowDateText() + ", " + kSuiteVersion;
}

}  // namespace castflow
