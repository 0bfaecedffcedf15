// Raw data files for tests and samples: a header of '*' lines in the form the
// acquisition programs write, data lines or records, and the matching .con file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/rawgen/raw_encoding.h"

class CCTD;

namespace castflow::rawgen {

struct HeaderFields {
  std::string temperatureSerial = "4711";
  std::string conductivitySerial = "2302";
  int bytesPerScan = 0;        // deck unit headers: "* Number of Bytes Per Scan"
  int voltageWords = 0;        // deck unit headers: "* Number of Voltage Words"
  int model = 69;              // deck unit headers: "* Tidewell TDW <model>"
  int samples = 0;             // recorder "* cast" line
  int averaged = 1;
  std::vector<std::string> extraLines;  // added before "*END*"
  bool end = true;             // write the "*END*" line
};

// Header lines of the instrument type, "*END*" included when fields.end is set. Deck
// units (8, 135, 254, 780) start "* Tidewell TDW <model> Data File:" with the serial
// numbers on the third and fourth lines and an upload time; recorders carry a "* cast"
// line with the start of the cast (16 Dec 2026 23:51:17).
std::vector<std::string> HeaderLines(int instrumentType, const HeaderFields& fields);

// Writes header lines and data lines, each ended by CR LF. False with *error on failure.
bool WriteTextFile(const std::string& path, const std::vector<std::string>& header, const std::vector<std::string>& lines,
                   std::string* error);
// Writes header lines (CR LF) and then the binary records.
bool WriteBinaryFile(const std::string& path, const std::vector<std::string>& header, const std::vector<Bytes>& records,
                     std::string* error);

// Bottle files beside a raw file. A bottle firing as the bottle log and the auto-fire
// module record it.
struct BottleFiring {
  int bottle = 1, position = 1;
  int month = 12, day = 16, year = 2026;  // month 1 to 12
  int hour = 23, minute = 51;
  double second = 17.0;
  long scan = 0;     // .bl: the begin scan; .afm: the record's scan field
  long endScan = 0;  // .bl: the end scan
};

// Bottle scan range file (.bsr): one " begin, end" line per range, CR LF.
bool WriteBottleScanRanges(const std::string& path, const std::vector<std::pair<long, long>>& ranges,
                           std::string* error);

// Bottle log (.bl): the file's own path, then per firing "bottle, position, Mon dd yyyy
// hh:mm:ss, begin, end" (seconds rounded), or "RESET Mon dd yyyy" for the firings whose
// bottle number is 0; lines ended by LF.
bool WriteBottleLog(const std::string& path, const std::vector<BottleFiring>& firings, std::string* error);

// The bottle log of a generated cast of `scans` scans at `rate` scans a second, beside its
// raw file (<raw>.bl): `firings` firings spread evenly over the cast, bottle k closing in
// position k, each logged at the time of its scan (the cast starts at the generated
// header's upload time).
bool WriteCastBottleLog(const std::string& rawPath, int scans, double rate, int firings, std::string* error);

// One bottle of an auto-fire module file: the record line " bottle position mm/dd/yy
// hh:mm:ss.s scan", for types 2500, 2501 and 2503 a line with the instrument's scan
// number as three hexadecimal bytes ("00 01 00"; none when instrumentScan < 0), then the
// copies of the scans around the firing.
struct AutoFireRecord {
  BottleFiring firing;
  long instrumentScan = -1;
  std::vector<std::string> copies;
};

// Auto-fire module file (.afm): a header up to "*END*", then the records; lines ended by
// LF.
bool WriteAutoFireFile(const std::string& path, const std::vector<AutoFireRecord>& records, std::string* error);

// Writes a configuration through the instrument configuration's writer.
bool WriteCon(const std::string& path, const CCTD& ctd, std::string* error);

// The water a sample cast went through: casts of different names differ a little (as
// stations of one cruise do), and the same name always gives the same cast. ITS-90
// temperature = 4 + surfaceWarmth exp(-p / thermoclineDepth) + 0.05 sin(p / 7); salinity =
// 34.6 + salinityShift + 0.4 (1 - exp(-p / 150)); fluorescence peaks at fluorescenceDepth.
struct CastWater {
  double surfaceWarmth = 16.0;      // deg C above the deep water at the surface
  double thermoclineDepth = 120.0;  // dbar over which the warmth fades
  double salinityShift = 0.0;
  double fluorescenceDepth = 60.0;  // dbar of the fluorescence maximum
};
// The water of the cast written to `rawPath`, from its file name without folder and
// extension.
CastWater WaterOfCast(const std::string& rawPath);

// A plausible deck-unit cast (type 8, 24 scans per second, hexadecimal): pressure from
// the surface to 500 dbar and back, temperature falling from about 20 to 4 deg C and
// salinity rising from 34.6 to 35.0 with depth, oxygen, light and optical voltages that
// change with depth. Casts of different file names differ a little (surface warmth,
// thermocline, salinity, fluorescence depth: a seed taken from the name without folder
// and extension); the same name always gives the same bytes. Writes the raw file and its
// .con (sample calibrations). scans = 0 gives the whole cast (24000 scans).
bool WriteSampleCast(const std::string& rawPath, const std::string& conPath, int scans, std::string* error);

}  // namespace castflow::rawgen
