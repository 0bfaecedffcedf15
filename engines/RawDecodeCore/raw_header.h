// The header of a raw data file: the '*' and '#' lines before "*END*", read from the
// raw file itself or from its separate .HDR file, and what the converter takes from
// them: navigation mode and position, recorder and deployment flags, averaging and
// sample interval, start time, and the checks against the instrument configuration.
//
// Every message goes to the run's page through DisplayErrorText.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/cnv_input/header_line_limit.h"
#include "engines/RawDecodeCore/decode_settings.h"

namespace castflow {

// Header lines are read whole; a longer line keeps its first kMaxHeaderLine characters,
// so that copied into a converted file's header it stays readable there.

struct RawHeader {
  std::string path;
  std::vector<std::string> lines;  // from the first line up to, not including, "*END*"
  bool hasEnd = false;             // "*END*" was found
  std::int64_t dataOffset = 0;     // file position after the "*END*" line
  int linesBeforeStart = 0;        // lines before the instrument's first header line, not read
};

// Reads the header lines of a file: from its start up to "*END*", stopping early at a
// line that begins with neither '*' nor '#' (the data has begun). Trailing characters
// of code 32 or below are removed. When the instrument's first header line ("*
// Tidewell") comes only after other lines near the start (and before any "*END*"), the
// header is read from that line and linesBeforeStart counts the lines before it. False
// when the file cannot be opened.
bool ReadRawHeader(const std::string& path, RawHeader* header);

// Navigation mode codes.
constexpr int kNavAppendScanAndNav = 1267;
constexpr int kNavHeaderAndNav = 1268;
constexpr int kNavAppendScan = 1269;
constexpr int kNavHeaderOnly = 1139;

// Navigation mode, latitude and longitude ("* Store Lat/Lon Data =", "* NMEA Latitude =",
// "* NMEA Longitude ="); the position starts at the configuration's.
void ParseNavigationLines(const RawHeader& header, DecodeSettings& settings);

// Moored, narrow-range, high-resolution and system-time flags, and for hexadecimal input
// the recorder header ("* TDW77Plus", " Memvault V<version>" with its electronics code).
void ParseHeaderFlags(const RawHeader& header, bool hexInput, DecodeSettings& settings);

// More scans than any instrument averages into one: a header or configuration stating
// more is damaged (the scan counter steps by this count).
constexpr int kMaxAveragedScans = 1000000;

struct ScanTiming {
  int averagedScans = 1;
  double interval = 1.0;           // seconds per recorded scan
  double scanRate = 1.0;           // scans per second, as the instrument samples
  int realTimeTransmittedAt = 0;   // type 139: "* real time data transmitted at"
  bool measureAveraging = false;   // nothing known here: the driver measures it
};

// Averaging and interval by instrument type, from the header and the settings. Reports
// "Error, sample interval is 0" and "Error, number of scans to average is 0" and goes on
// with 10 s and 1 scan.
ScanTiming SetAveragingAndInterval(const RawHeader& header, const DecodeSettings& settings);

// The header checked against the instrument configuration (serial numbers, bytes per
// scan, voltage words). False, after its message, when they do not match.
bool CheckHeaderAgainstConfig(const RawHeader& header, const DecodeSettings& settings, bool hexInput);

// Start time of the data. year is as found (two or four digits; see FullYear), month 0..11.
struct StartTime {
  int year = 1980, month = 0, day = 1, hour = 0, minute = 0, second = 0;
  bool found = false;  // false: the default, 1 January 1980 00:00:00
  bool timeLineMissing = false;  // the header should hold a time line and has none
};

enum class StartTimeStatus { kOk, kNoEnd };

// The start time from the header (or the first line of hdrPath for recorders whose
// header is not their own). kNoEnd, after "Error, cound not find *END* in the header
// file", when the header has no "*END*": the header cannot be used.
StartTimeStatus ReadStartTime(const RawHeader& header, const DecodeSettings& settings, bool hexInput,
                              const std::string& hdrPath, StartTime* time);

// A two-digit year below 89 is 20yy, below 100 19yy; longer years stay.
int FullYear(int year);

}  // namespace castflow
