// The header of a .cnv file as the plot reader needs it. The keys are demanded in a fixed
// order (nvalues, units, name, span, interval, start_time, bad_flag, file_type, *END*);
// each one fails with the "not found" message of the key before it when that is missing.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "framework/cnv_input/cnv_input.h"
#include "platform/quantity/calc_array.h"

namespace castflow {

enum PlotFileType { kPlotFileUnknown = -99, kPlotFileAscii = 0, kPlotFileBinary = 1 };

struct PlotHeader {
  int nvalues = 0;
  bool english = false;          // unit system of the name look-ups
  CCalcArray columns;            // the header's named columns, in file order
  std::vector<double> spanMin;   // one per named column
  std::vector<double> spanMax;
  int spanLines = 0;             // span lines seen (more than columns only counted)
  double interval = 0.0;         // seconds per scan; 0 when not given in seconds
  struct tm startTime = {};
  float badFlag = 0.0f;
  PlotFileType fileType = kPlotFileUnknown;
  std::int64_t dataOffset = 0;   // file position just after the "*END*" line
};

// Reads the header from the start of `in` up to and including "*END*", through the suite's
// one reader of header lines. On failure returns false with the reason (without the file
// name) in `error`.
bool ReadPlotHeader(CnvInput& in, PlotHeader* header, std::string* error);

// The start time of a "start_time" value "Mmm dd yyyy hh:mm:ss ...", normalised in UTC:
// an unknown month counts as the 13th (January of the next year), a year above 1900 is a
// full year, any other a count of years since 1900. The reason of a failure in `error`.
bool ParsePlotStartTime(const std::string& value, struct tm* time, std::string* error);

}  // namespace castflow
