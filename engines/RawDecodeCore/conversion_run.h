// The state of one conversion, shared by the parts of the converter: configuration,
// settings, the scan being converted, the driver's running values and the writer's
// state. DoRawDecode sets every field up again at the start of each call; the library
// converts one file at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/CnvFile/output_target.h"
#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/raw_decode_data.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "engines/RawDecodeCore/scan_buffer.h"
#include "framework/variables/column_format.h"
#include "framework/variables/variable_functions.h"
#include "platform/equation/running_slope.h"
#include "platform/rigsetup/rdcon.h"

namespace castflow::rawdecode {

// One output column: its variable and the calc object it came from (null for the flag).
struct Column {
  VARIABLE variable{};
  const CCalc* calc = nullptr;
  ColumnFormat format;
  int average = -1;             // calc id 2: its running average in Run::soundVelocities
};

// A bottle scan range, 1-based scan numbers of the raw data file.
struct ScanRange {
  long begin = 0;
  long end = 0;
};

// The running average sound velocity (calc id 2) of one column, in that column's unit
// and with its own parameters.
struct SoundVelocityAverage {
  double minPressure = 0.0, minSalinity = 0.0, timeWindow = 0.0, pressureWindow = 0.0;
  int unitId = 33;              // unit of the calc id 2 column: formula and m/s or ft/s
  bool started = false;
  long lastScan = 0;
  double lastDepth = 0.0, lastPressure = 0.0, lastSv = 0.0;
  double travelTime = 0.0, totalDepth = 0.0;
  double average = 0.0;
};

struct Run {
  SRawDecodeData* data = nullptr;

  // Configuration and settings.
  CFG cfg;
  COEFF coeff;
  DecodeSettings settings;
  bool hex = true;
  int scanLength = 0;
  int averagedScans = 1;
  double interval = 1.0;        // seconds per recorded scan
  double scanRate = 1.0;        // instrument scans per second
  StartTime start;
  int realTimeTransmittedAt = 0;

  // Paths.
  std::string rawPath, conPath, cnvPath, rosPath;
  std::string afmPath, blPath, bsrPath, hdrPath;
  bool mergeHeader = false;
  RawHeader rawHeader;          // the raw file's own header (data position)
  bool interleaved = false;     // type 137 profiling frames

  // Options.
  long scansToSkip = 0;
  long scansToProcess = 1;
  bool toEnd = true;
  bool binary = false;          // binary .cnv rows
  bool downcastOnly = false;
  bool pumpOnly = false;
  double t0pcor = 0.0, t1pcor = 0.0;
  int rangeSource = 3;          // 0 .BSR, 1 .AFM, 2 .BL, 3 confirm bit
  double rangeOffset = 0.0, rangeDuration = 2.0;

  // Outputs (either may be absent).
  bool wantCnv = false, wantRos = false;
  OutputTarget cnvTarget, rosTarget;
  CnvOutput* cnv = nullptr;
  CnvOutput* ros = nullptr;
  std::vector<Column> columns;  // flag column last
  bool rosScanColumn = true, rosNbfColumn = true;
  std::int64_t cnvNvalues = -1, rosNvalues = -1, cnvInterval = -1, rosInterval = -1;
  std::vector<std::int64_t> spanPositions;
  std::int64_t cnvPassedOver = -1, rosPassedOver = -1;  // "# rawdecode_passed_over" lines
  std::int64_t cnvBottleFile = -1;                       // "# rawdecode_bottle_file" line
  long passedOverLines = 0;     // data lines the reader could not take as scans
  long firstPassedOverLine = 0; // 1-based line number of the first of them

  // Writer state.
  std::vector<double> minimum, maximum;
  long cnvRows = 0, rosRows = 0;
  long scanNumber = 0;          // 0-based scan of the raw file, skipped scans included
  std::vector<ScanRange> ranges;
  std::size_t rangeIndex = 0;
  bool insideRange = false;
  long bottlesFired = 0;
  std::string row;              // the row being built
  std::vector<double> values;   // the scan's value of each column

  // The scan being converted and the driver's values for it.
  const ScanBuffer* scan = nullptr;
  double temperature = 0.0, salinity = 0.0, pressure = 0.0;
  double previousPressure = 0.0;
  double acceleration = 0.0, descentRate = 0.0;
  double oxygenSlope[4] = {};   // current-sensor oxygen 0, 1; membrane voltage oxygen 0, 1
  bool oxygenNeeded[4] = {};
  long modErrors = 0;
  int previousModulo = -1;
  int descentWindow = 2, oxygenWindow = 2;
  std::unique_ptr<RunningSlope> dzdt;
  std::unique_ptr<RunningSlope> oxygen[4];
  std::vector<SoundVelocityAverage> soundVelocities;  // one per average sound velocity column
  const SoundVelocityAverage* columnAverage = nullptr;  // that of the column being calculated
  bool geopotentialNeeded = false;
  double geopotential = 0.0, lastSva = 0.0, lastSvaPressure = 0.0;
  bool geopotentialStarted = false;
  bool calcError = false;
};

// The library's one conversion.
Run& ActiveRun();

// Scans in a derivative window of `seconds`: (int)(seconds / interval + 1), 2 to 350.
int DerivativeWindowScans(double seconds, double interval);

}  // namespace castflow::rawdecode
