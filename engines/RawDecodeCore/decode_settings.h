// The values of one conversion that scan decoding and the header checks read: the
// instrument configuration's settings, the suite's hidden conversion options and what
// the raw header says. The driver fills it once per file; the readers only read it.
#pragma once

#include <string>

struct CFG;

namespace castflow {

struct DecodeSettings {
  // From the instrument configuration.
  int instrumentType = 0;
  int pressureSensorType = 141;  // 141 strain gauge, 241/242 quartz, 267 none
  int frequencyChannels = 2;
  int voltageChannels = 0;       // 12-bit (16-bit for 2500, 2501) voltage words
  int bytesPerScan = 0;
  double scanRate = 1.0;
  int electronicsCode = 0;       // 279/280 recorder firmware, 755 16-bit converter, 810 signed counts
  int voltageRangeCode = 0;
  double interval = 0.0;         // seconds, self-powered instruments
  int averagedScans = 1;         // the configuration's value (2500, 2501, 2503)
  double fixedPressure = 0.0;    // decibars, pressure sensor 267
  int nmeaAttached = 0;          // NMEA position data may be added to the scans
  int surfacePar = 0;            // type 140: 3 surface PAR bytes follow each scan
  int extendedStatus = 0;        // type 137: status bytes before the last 3 voltage bytes
  int recordTags = 0;            // type 2502: values carry tags ("t1=")
  int recordConductivity = 0;    // type 2502: conductivity is the second value
  int configMoored = 0;          // the configuration deploys the recorder moored
  double latitude = 0.0, longitude = 0.0;
  std::string temperatureSerial;   // primary temperature sensor
  std::string conductivitySerial;  // primary conductivity sensor

  // Hidden conversion option: the moored instrument's quartz frequency takes 4 bytes.
  int quartzFourBytes = 0;

  // From the raw header (raw_header.h).
  int moored = 0;
  int narrowRange = 0;
  int standardResolution = 1;    // cleared by a "* high resolution" line
  int memoryModule = 0;          // "* TDW77Plus": the 77plus memory module
  int memvault = 0;              // " Memvault V..": uploaded from the recorder memory
  int systemTimeAppended = 0;    // 4 bytes of system time follow every scan
  int navigationMode = 0;        // 1267, 1268, 1269, 1139 or 0
};

// True when latitude and longitude (7 bytes) are appended to every scan.
inline bool NavigationInScans(int navigationMode) {
  return navigationMode == 1267 || navigationMode == 1269;
}

// Scan length L: the configuration's bytes per scan, plus 7 when position is appended to
// every scan, plus 2 for type 136, plus 2 for moored 2500 and 2501, plus 3 for 2500,
// 2501 and 2503 (whose readers add temperature, status and modulo bytes).
int ScanLength(const DecodeSettings& s);

// The configuration's part of the settings (from the record RdCon fills): settings,
// serial numbers of the primary temperature and conductivity sensors, the moored
// setting of a recorder. The header's part starts cleared.
DecodeSettings MakeDecodeSettings(const CFG& cfg);

}  // namespace castflow
