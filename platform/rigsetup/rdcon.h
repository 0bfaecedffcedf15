// The configuration as the engines read it: the CFG record (instrument settings and the
// sensor slots in the calculator's numbering) and the COEFF record (the coefficients),
// filled from a .con file by RdCon or from a loaded configuration by GetCalcData.
#pragma once

#include <string>

#include "platform/rigsetup/coefficients.h"

class CCTD;

// One sensor slot in the calculator's numbering (sensor_kinds.h).
struct CFG_SENSOR {
  int type = -1;  // -1: spare
  int ordinal = 0;
  std::string serialNumber;
  std::string calibrationDate;
};

struct CFG {
  int instrumentType = 0;
  int pressureSensorType = 0;      // 141 strain gauge, 241/242 quartz, 267 none
  int frequencyChannels = 0;
  int voltageChannels = 0;
  int frequenciesSuppressed = 0;
  int voltageWordsSuppressed = 0;
  int channelCount = 0;            // frequency plus voltage channels
  int bytesPerScan = 0;
  double scanRate = 1.0;
  int electronicsCode = 0;
  int voltageRangeCode = 0;
  // The suite's "0-10V" option for the 6971plus voltages; set by the converter from its
  // settings file. RdCon leaves it as it is.
  int voltRange0to10 = 0;
  double interval = 0.0;
  int averagedScans = 1;
  int moored = 0;                  // the configuration's moored setting (Tarrow family)
  double fixedPressure = 0.0;      // decibars, pressure sensor 267
  int nmeaPosition = 0;
  int nmeaDepth = 0;
  int scanTime = 0;
  int surfacePar = 0;
  int extendedStatus = 0;
  int recordTags = 0;
  int recordConductivity = 0;
  int recordSecondTemperature = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  int depthUnit = 0;               // 24: feet; 0: metres
  int sensorCount = 0;
  CFG_SENSOR sensor[20];
  // Serial numbers of the primary temperature and conductivity sensors ("" when none),
  // for the raw file header checks.
  std::string temperatureSerialNumber;
  std::string conductivitySerialNumber;
};

struct COEFF {
  // The coefficients of each slot of CFG::sensor, in the same order.
  castflow::SensorCoefficients sensor[20];
  // The same sets by role, for the engines that do not walk the slots.
  TEMP_COEFF temperature[2];      // primary, secondary
  COND_COEFF conductivity[2];
  PRESS_QUARTZ_COEFF quartzPressure;
  PRESS_STRAIN_COEFF strainPressure;
  PRESS_TEMP_COEFF pressureTemperature;
  // Current-sensor oxygen of ordinal 0, of ordinal 1, TDW 143 oxygen of ordinal 0, of 1.
  OXY_COEFF oxygen[4];
};

// Both records of one configuration.
struct SCalcData {
  CFG cfg;
  COEFF coeff;
};

// Reads the .con file at path into both records; nonzero on success. On failure the
// records are left as they were. CFG::voltRange0to10 is never changed.
int RdCon(COEFF* coeff, CFG* cfg, const char* path);

// The records of a loaded configuration (CFG::voltRange0to10 left as it is).
void GetCalcData(const CCTD& ctd, COEFF* coeff, CFG* cfg);

namespace castflow {

// Slot of the first sensor of CFG type `type` among the slots below the channel count,
// where for the types that tell sensors apart (CfgTypeDistinguishesK) also k must
// match; -1 when there is none.
int FindCfgSensor(const CFG& cfg, int type, int k);

// The reason of the last RdCon failure on this thread ("" after a success).
const std::string& LastRdConError();

}  // namespace castflow
