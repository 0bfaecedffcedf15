// Raw data files for tests and samples: a header of '*' lines in the form the
// acquisition programs write, data lines or records, and the matching .con file.
#pragma once

#include <string>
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

// Writes a configuration through the instrument configuration's writer.
bool WriteCon(const std::string& path, const CCTD& ctd, std::string* error);

// A plausible deck-unit cast (type 8, 24 scans per second, hexadecimal): pressure from
// the surface to 500 dbar and back, temperature falling from about 20 to 4 deg C and
// salinity rising from 34.6 to 35.0 with depth, oxygen, light and optical voltages that
// change with depth. Writes the raw file and its .con (sample calibrations). scans = 0
// gives the whole cast (24000 scans).
bool WriteSampleCast(const std::string& rawPath, const std::string& conPath, int scans, std::string* error);

}  // namespace castflow::rawgen
