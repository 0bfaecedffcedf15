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

#include "engines/CnvFile/bottle_scan_limit.h"

namespace castflow::flagpick {

// The last scan a mark or a range may reach is the largest the raw data converter takes
// from a .bsr line (it passes over a line beyond it, which would give that bottle's scans
// to no bottle). Marks are checked against it before any sum.
constexpr long long kMaxMarkedScan = kMaxBottleScan;

struct ScanMark {
  long number = 0;
  long long scan = 0;
  long line = 0;  // line of the file, from 1
};

enum class MarkLine {
  kMark,          // a mark, its scan from 1 to kMaxMarkedScan
  kPassedOver,    // blank or comment
  kNotAMark,      // anything else, or a scan below 1
  kScanTooLarge,  // a mark whose scan lies beyond kMaxMarkedScan
};

// Reads one line into `mark`.
MarkLine ParseMarkLine(std::string_view line, ScanMark* mark);

// A bottle scan range: first and last scan, 1-based.
struct ScanRange {
  long long begin = 0;
  long long end = 0;
};

// The range of a mark read by ParseMarkLine: begin max(1, scan + offset), end scan +
// offset + duration. With the scan bounded and int settings the sums stay far inside 64
// bits; the caller refuses an end below 1 or beyond kMaxMarkedScan.
ScanRange RangeOfMark(const ScanMark& mark, int offset, int duration);

// " %ld, %ld": a line of a .bsr file.
std::string RangeLineText(const ScanRange& range);

}  // namespace castflow::flagpick
