// Scan mark files (.mrk): what the acquisition side writes when the operator marks a
// scan (a bottle closed, an event), one mark per line:
//
//   * comment lines begin with '*' or '#'; blank lines are passed over
//   1, 1200, 10:32:05, 151.2
//   2  2404
//
// Each mark line holds two whole numbers separated by commas, blanks or tabs, the mark
// number and the marked scan (1-based scan number of the raw data file, as in .bsr
// files); anything after them (time, pressure) is ignored. Lines end with LF or CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace castflow::flagpick {

struct ScanMark {
  long number = 0;
  long long scan = 0;
  long line = 0;  // line of the file, from 1
};

// Reads one line. Returns 1 for a mark, 0 for a line passed over, -1 for a line that is
// neither (or a scan below 1).
int ParseMarkLine(std::string_view line, ScanMark* mark);

// A bottle scan range: first and last scan, 1-based.
struct ScanRange {
  long long begin = 0;
  long long end = 0;
};

// The range of a mark: begin max(1, scan + offset), end scan + offset + duration.
ScanRange RangeOfMark(const ScanMark& mark, long long offset, long long duration);

// " %ld, %ld": a line of a .bsr file.
std::string RangeLineText(const ScanRange& range);

}  // namespace castflow::flagpick
