// Dates as .cnv headers write them: "Mmm dd yyyy hh:mm:ss" (start times, the "<word>_date"
// lines of every engine, bottle times).
#pragma once

#include <ctime>
#include <string>

namespace castflow {

// month0 is 0 for January.
std::string HeaderDateText(int month0, int day, int year, int hour, int minute, int second);
std::string HeaderDateText(const std::tm& time);

// The local time now: the moment a file was processed, as its "<word>_date" line says.
std::string LocalNowDateText();

// The line an engine writes into the header of its output: "# <word>_date = <local time
// now>, <suite version>", e.g. "# layermean_date = Dec 16 2026 10:30:00, 1.0".
std::string EngineDateLine(const std::string& word);

}  // namespace castflow
