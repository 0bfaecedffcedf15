/*
 * Flattens a loaded configuration into the CFG and COEFF records. RdCon reads the file and hands
 * the result to GetCalcData, which fills local records and moves them out at the end. Coefficients
 * are stored by slot, and those of the main sensors a second time by role. FindCfgSensor searches
 * a finished CFG.
 */
#include "platform/rigsetup/rdcon.h"

#include <algorithm>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/ctd.h"

namespace castflow {
namespace {
// One string per thread, so reads on different threads do not overwrite each other's reason.
thread_local std::string t_lastError;
}  // namespace

int FindCfgSensor(const CFG& cfg, int type, int k) {
  // Slots past the channel count are left out: with 6 channels and 8 sensors, only slots 0 to 5
  // are searched.
  const int limit = std::min(cfg.channelCount, cfg.sensorCount);
  const bool byK = CfgTypeDistinguishesK(type);
  for (int i = 0; i < limit; ++i) {
    if (cfg.sensor[i].type == type && (!byK || cfg.sensor[i].ordinal == k)) return i;
  }
  return -1;
}

const std::string& LastRdConError() { return t_lastError; }

}  // namespace castflow

void GetCalcData(const CCTD& ctd, COEFF* coeff, CFG* cfg) {
  using castflow::SensorKind;
  const SCTD_Data& d = ctd.Data();
  CFG c;
  // Carried over from the caller's record, which is replaced as a whole at the end; cfg must
  // therefore be an initialised record on entry.
  c.voltRange0to10 = cfg->voltRange0to10;
  c.instrumentType = ctd.GetInstrumentType();
  c.pressureSensorType = d.pressureSensorType;
  c.frequencyChannels = d.frequencyChannels;
  c.voltageChannels = d.voltageChannels;
  c.frequenciesSuppressed = d.frequenciesSuppressed;
  c.voltageWordsSuppressed = d.voltageWordsSuppressed;
  c.channelCount = ctd.GetChannelCount();
  c.bytesPerScan = d.bytesPerScan;
  c.scanRate = d.scanRate;
  c.electronicsCode = d.electronicsCode;
  c.voltageRangeCode = d.voltageRangeCode;
  c.interval = d.interval;
  c.averagedScans = d.averagedScans;
  c.moored = ctd.IsTarrowFamily() ? static_cast<const CTarrowFamilyCTD&>(ctd).GetMoored() : 0;
  c.fixedPressure = d.fixedPressure;
  c.nmeaPosition = d.nmeaPosition;
  c.nmeaDepth = d.nmeaDepth;
  c.scanTime = d.scanTime;
  c.surfacePar = d.surfacePar;
  c.extendedStatus = d.extendedStatus;
  c.recordTags = d.recordTags;
  c.recordConductivity = d.recordConductivity;
  c.recordSecondTemperature = d.recordSecondTemperature;
  c.latitude = d.latitude;
  c.longitude = d.longitude;
  c.depthUnit = d.depthInFeet ? 24 : 0;

  COEFF k;
  // The slot arrays in CFG and COEFF have 20 elements, while Sensors() lets a caller add more than
  // that.
  c.sensorCount = std::min(ctd.GetSensorCount(), CCTD::kMaxSensors);
  for (int i = 0; i < c.sensorCount; ++i) {
    const CSensor& s = ctd.GetSensor(i);
    castflow::CfgTypeOf(s.kind, s.ordinal, &c.sensor[i].type, &c.sensor[i].ordinal);
    c.sensor[i].serialNumber = s.serialNumber;
    c.sensor[i].calibrationDate = s.calibrationDate;
    k.sensor[i] = s.coefficients;
    const int o = s.ordinal;
    switch (s.kind) {
      case SensorKind::Temperature:
        // The role array holds two sets, for ordinals 0 and 1. The set of a higher ordinal is
        // found only in k.sensor, and a slot holding another form leaves the role at its defaults.
        if (const auto* t = s.GetCoefficients<TEMP_COEFF>(); t && o <= 1) k.temperature[o] = *t;
        if (o == 0) c.temperatureSerialNumber = s.serialNumber;
        break;
      case SensorKind::Conductivity:
        if (const auto* t = s.GetCoefficients<COND_COEFF>(); t && o <= 1) k.conductivity[o] = *t;
        if (o == 0) c.conductivitySerialNumber = s.serialNumber;
        break;
      case SensorKind::Pressure:
        // Either form also supplies pressureTemperature; the pressure set of the other form keeps
        // its defaults.
        if (const auto* q = s.GetCoefficients<QUARTZ_PRESSURE_SET>()) {
          k.quartzPressure = q->pressure;
          k.pressureTemperature = q->temperature;
        } else if (const auto* g = s.GetCoefficients<STRAIN_PRESSURE_SET>()) {
          k.strainPressure = g->pressure;
          k.pressureTemperature = g->temperature;
        }
        break;
      case SensorKind::OxygenCurrent:
        if (const auto* t = s.GetCoefficients<OXY_COEFF>(); t && o <= 1) k.oxygen[o] = *t;
        break;
      case SensorKind::OxygenVoltage:
        // Offset past the two current-sensor sets: ordinal 1 lands in oxygen[3].
        if (const auto* t = s.GetCoefficients<OXY_COEFF>(); t && o <= 1) k.oxygen[2 + o] = *t;
        break;
      default:
        break;
    }
  }
  *cfg = std::move(c);
  *coeff = std::move(k);
}

int RdCon(COEFF* coeff, CFG* cfg, const char* path) {
  std::string error;
  // A std::string must not be built from a null pointer, so null is passed on as an empty path.
  std::unique_ptr<CCTD> ctd = castflow::ReadConFile(path != nullptr ? path : "", &error);
  if (!ctd) {
    castflow::t_lastError = error;
    return 0;
  }
  castflow::t_lastError.clear();
  GetCalcData(*ctd, coeff, cfg);
  return 1;
}
