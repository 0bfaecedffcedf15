#include "engines/RawDecodeCore/variable_calculator.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <variant>

#include "engines/RawDecodeCore/conversion_run.h"
#include "engines/RawDecodeCore/gas_tension.h"
#include "engines/RawDecodeCore/scan_decoders.h"
#include "engines/RawDecodeCore/text_record.h"
#include "framework/variables/column_format.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"
#include "platform/equation/sensors.h"
#include "platform/calendar/time_helpers.h"

namespace castflow::rawdecode {

namespace {

constexpr double kFeet = 3.28084;
constexpr double kUnknownValue = -9.99e-29;

// Set by the raw-input helpers when a variable's sensor or bytes are missing; the value
// of the column is then the bad value.
thread_local bool t_missing = false;

bool Is2500Family(int type) { return type == 2500 || type == 2501 || type == 2503; }

// The columns a damaged scan still has: its place in the file (scan number, time, byte
// count) and the counts the converter keeps (bottles fired, modulo errors, averaging).
// Every other column is measured, and bad for it.
bool KeptOnDamagedScan(int calcId) {
  switch (calcId) {
    case 8: case 11: case 41: case 44: case 72: case 84: return true;
    default: return false;
  }
}

const ScanBuffer& Scan() {
  static const ScanBuffer empty;
  const ScanBuffer* s = ActiveRun().scan;
  return s != nullptr ? *s : empty;
}

// count bytes most significant first at position; missing when outside the scan.
double BytesAt(int position, int count) {
  const ScanBuffer& s = Scan();
  if (position < 0 || position + count > s.length) {
    t_missing = true;
    return 0.0;
  }
  double value = 0.0;
  for (int i = 0; i < count; ++i) value = value * 256.0 + s.bytes[position + i];
  return value;
}

int ChannelOf(int type, int k) {
  const int slot = FindCfgSensor(ActiveRun().cfg, type, k);
  if (slot < 0) t_missing = true;
  return slot;
}

template <class T>
const T& Coefficients(int type, int k) {
  static const T defaults{};
  const int slot = FindCfgSensor(ActiveRun().cfg, type, k);
  if (slot < 0) {
    t_missing = true;
    return defaults;
  }
  const T* set = std::get_if<T>(&ActiveRun().coeff.sensor[slot]);
  if (set == nullptr) {
    t_missing = true;
    return defaults;
  }
  return *set;
}

double FrequencyOfChannel(int channel) {
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const int type = cfg.instrumentType;
  if (type == 2502 || channel < 0) return 0.0;
  if (channel >= cfg.frequencyChannels && (type == 8 || type == 780 || type == 2500 || type == 2501)) return 0.0;
  if (Scan().countsMissing && (channel == 0 || channel == 1)) {
    t_missing = true;
    return 0.0;
  }
  if (type == 136 && run.settings.quartzFourBytes && channel == 2 && Scan().quartzFrequency > 0.0)
    return Scan().quartzFrequency;
  const bool count = Is2500Family(type) && (channel == 0 || (channel == 2 && cfg.pressureSensorType == 141));
  const double value = BytesAt(3 * channel, 3);
  return count ? value : value / 256.0;
}

// Byte where the voltage words start, and the index of the first word there.
void VoltageLayout(int* start, int* firstWord) {
  const CFG& cfg = ActiveRun().cfg;
  const int type = cfg.instrumentType;
  const int sensor = cfg.pressureSensorType;
  *firstWord = 0;
  if (type == 139) {
    *start = 6;
    *firstWord = 1;  // the pressure word comes first
  } else if (type == 137) {
    *start = sensor == 141 ? 9 : 6;
  } else if (type == 2500 || type == 2501) {
    *start = 3 * cfg.frequencyChannels + (sensor == 141 || sensor == 242 ? 2 : 0);
  } else {
    *start = 3 * cfg.frequencyChannels;
  }
}

double VoltageOfWord(int index) {
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const int type = cfg.instrumentType;
  if (index < 0 || index >= cfg.voltageChannels) {
    t_missing = true;
    return 0.0;
  }
  if (type == 2503) return 0.0;
  int start = 0, first = 0;
  VoltageLayout(&start, &first);
  if (type == 2500 || type == 2501) return BytesAt(start + 2 * index, 2) * 0.00007629510948348211;
  const int word_index = index + first;
  const int at = start + (word_index / 2) * 3;
  if (at + 3 > Scan().length) {
    t_missing = true;
    return 0.0;
  }
  const double w = Get12BitWord(Scan().bytes + start, word_index);
  switch (type) {
    case 8: return (cfg.voltRange0to10 ? 10.0 : 5.0) * (1.0 - w / 4095.0);
    case 135: return cfg.voltageRangeCode == 1099 ? 10.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
    case 254: return 10.0 * (1.0 - 2.0 * w / 4095.0);
    case 780: return cfg.voltageRangeCode == 670 ? 5.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
    default: return w * 0.001221001221001221;
  }
}

double Freq(int type, int k) {
  const int slot = ChannelOf(type, k);
  return slot < 0 ? 0.0 : FrequencyOfChannel(slot);
}

double Volt(int type, int k) {
  const int slot = ChannelOf(type, k);
  return slot < 0 ? 0.0 : VoltageOfWord(slot - ActiveRun().cfg.frequencyChannels);
}

int PressureChannel() {
  const int slot = FindCfgSensor(ActiveRun().cfg, 116, 0);
  return slot >= 0 ? slot : 2;
}

// Pressure sensor temperature, deg C.
double PressureTemperature() {
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const PRESS_TEMP_COEFF& c = run.coeff.pressureTemperature;
  auto quadratic = [&](double x) { return (c.a2 * x + c.a1) * x + c.a0; };
  if (Is2500Family(cfg.instrumentType)) {
    const double count = BytesAt(3 * cfg.frequencyChannels, 2);
    if (cfg.pressureSensorType == 141) return quadratic(count * 5.0 / 65535.0);
    return (static_cast<int>(count) >> 4) * 0.028927 - 41.1733;
  }
  return quadratic(ScanPressureTemperatureWord(Scan()));
}

// Signed strain-gauge counts of the scan.
double StrainCounts() {
  const CFG& cfg = ActiveRun().cfg;
  const ScanBuffer& s = Scan();
  if (Is2500Family(cfg.instrumentType)) return BytesAt(3 * PressureChannel(), 3);
  if (s.length < 9) {
    t_missing = true;
    return 0.0;
  }
  if (cfg.instrumentType == 139) return Get12BitWord(s.bytes + 6, 0);
  const double word = Get12BitWord(s.bytes + 6, 0);
  return (cfg.instrumentType == 136 || cfg.instrumentType == 137) && s.bytes[8] == 1 ? -word : word;
}

double Latitude() {
  const Run& run = ActiveRun();
  const ScanBuffer& s = Scan();
  if (!NavigationInScans(run.settings.navigationMode)) return run.settings.latitude;
  if (s.length < 10) return kBadValue;
  const unsigned char* n = s.bytes + ScanNavigationOffset(s);
  const double degrees = (n[0] * 65536.0 + n[1] * 256.0 + n[2]) * 0.00001 * 2.0;
  return (n[6] & 0x80) ? -degrees : degrees;
}

double Longitude() {
  const Run& run = ActiveRun();
  const ScanBuffer& s = Scan();
  if (!NavigationInScans(run.settings.navigationMode)) return run.settings.longitude;
  if (s.length < 10) return kBadValue;
  const unsigned char* n = s.bytes + ScanNavigationOffset(s);
  const double degrees = (n[3] * 65536.0 + n[4] * 256.0 + n[5]) * 0.00001 * 2.0;
  return (n[6] & 0x40) ? -degrees : degrees;
}

// Temperature in the column's units from IPTS-68 deg C.
double TemperatureUnits(double t68, int unitId) {
  if (IsBadValue(t68)) return t68;
  double t = t68;
  if (unitId == 6 || unitId == 9) t *= kIts90PerIpts68;
  if (unitId == 8 || unitId == 9) t = 1.8 * t + 32.0;
  return t;
}

double ConductivityUnits(double c, int unitId) {
  if (IsBadValue(c)) return c;
  if (unitId == 41) return c * 10.0;
  if (unitId == 62) return c * 10000.0;
  return c;
}

double FeetWhen(bool feet, double metres) { return feet && !IsBadValue(metres) ? metres * kFeet : metres; }

double OxygenUnits(double ml, int unitId, double T, double S, double P, double slope, bool nitrogen) {
  if (IsBadValue(ml)) return ml;
  switch (unitId) {
    case 12: return slope;
    case 37: return ml * (nitrogen ? 1.25043 : 1.4291);
    case 47: {
      const double saturation = OxS(T, S);
      return saturation != 0.0 ? ml * 100.0 / saturation : kBadValue;
    }
    case 61: return ml * 44660.0 / (Density(S, PoTemp(S, T, P, 0.0), 0.0) + 1000.0);
    default: return ml;
  }
}

// Surface PAR word carried after the scan (type 140) or in the scan's last voltage word.
int SurfaceParWord() {
  const ScanBuffer& s = Scan();
  if (s.trailingBytes >= 3) return s.bytes[s.length] * 16 + (s.bytes[s.length + 1] >> 4);
  const int slot = FindCfgSensor(ActiveRun().cfg, 8, 0);
  if (slot < 0) {
    t_missing = true;
    return 0;
  }
  const double volts = VoltageOfWord(slot - ActiveRun().cfg.frequencyChannels);
  return static_cast<int>(std::lround(volts / 5.0 * 4095.0));
}

// Parameter `index` of the first column of that calc id and ordinal (any ordinal when
// ordinal < 0); 0 when there is none.
double ColumnParameter(int calcId, int ordinal, int index) {
  for (const Column& c : ActiveRun().columns)
    if (c.calc != nullptr && c.calc->GetCalcID() == calcId && (ordinal < 0 || c.variable.ordinal == ordinal))
      return c.calc->GetParameter(index);
  return 0.0;
}

double CparParameter() { return ColumnParameter(14, -1, 0); }

double SurfacePar() {
  return SLightPar(Coefficients<PAR_COEFF>(8, 0), SurfaceParWord(), CparParameter());
}

// Offset of the bytes after the voltage words (time stamps, 24-bit counts).
int AfterVoltages() {
  const CFG& cfg = ActiveRun().cfg;
  const int sensor = cfg.pressureSensorType;
  int offset = sensor == 241 ? 9 : (sensor == 141 || sensor == 242 ? 11 : 6);
  const int extra = cfg.frequencyChannels - 3;
  if (extra == 1) offset += 3;
  else if (extra == 2) offset += 7;
  else if (extra >= 3) offset += 14;
  return offset + PackedWordBytes(cfg.voltageChannels);
}

double TimeSeconds() {
  const Run& run = ActiveRun();
  return run.scanNumber * run.interval;
}

double JulianDaysOfStart(double seconds) {
  const Run& run = ActiveRun();
  struct tm start {};
  start.tm_year = FullYear(run.start.year) - 1900;
  start.tm_mon = run.start.month;
  start.tm_mday = run.start.day;
  start.tm_hour = run.start.hour;
  start.tm_min = run.start.minute;
  start.tm_sec = run.start.second;
  struct tm january = start;
  january.tm_mon = 0;
  january.tm_mday = 1;
  january.tm_hour = january.tm_min = january.tm_sec = 0;
  return (static_cast<double>(MakeTime(&start) - MakeTime(&january)) + seconds) * 0.000011574074074074073 + 1.0;
}

double GtdOrdinal(int calcId, int ordinal) {
  const bool second = calcId == 102 || calcId == 103 ? SecondGTD(102, 101) : SecondGTD(101, 102);
  return second ? 1 : ordinal;
}

}  // namespace

double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                 const ColumnFormat* format);

double ChannelFrequency(int channel) { return FrequencyOfChannel(channel); }

double SensorFrequency(int type, int k) {
  t_missing = false;
  const double f = Freq(type, k);
  return t_missing ? kBadValue : f;
}

double SensorVoltage(int type, int k) {
  t_missing = false;
  const double v = Volt(type, k);
  return t_missing ? kBadValue : v;
}

double ScanPressure() {
  if (Scan().damaged) return kBadValue;
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  switch (cfg.pressureSensorType) {
    case 241:
    case 242: {
      const double f = FrequencyOfChannel(PressureChannel());
      return QuartzPressure(run.coeff.quartzPressure, f, PressureTemperature());
    }
    case 141:
      return StrainGaugePressure(run.coeff.strainPressure, StrainCounts(), PressureTemperature());
    default:
      return cfg.fixedPressure;
  }
}

double SecondaryTemperature(double P) {
  const Run& run = ActiveRun();
  if (run.cfg.instrumentType == 2502) {
    const double t2 = Get185Variable(5);
    return t2 == -99.0 ? kBadValue : t2 * 1.00024;
  }
  // Only the first channel of the counting types is a count: the secondary sensor's
  // channel holds a frequency.
  const int type = run.cfg.instrumentType;
  const double t = Temp68(run.coeff.temperature[1], Freq(0, 1), Is2500Family(type) ? 0 : type);
  return IsBadValue(t) ? t : t + run.t1pcor * P;
}

double SecondaryConductivity(double T, double P) {
  const Run& run = ActiveRun();
  return Conductivity(run.coeff.conductivity[1], Freq(1, 1), T, P, run.cfg.instrumentType);
}

double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text) {
  return Calculate(T, S, P, calcId, ordinal, unitId, text, nullptr);
}

double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                 const ColumnFormat& format) {
  return Calculate(T, S, P, calcId, ordinal, unitId, text, &format);
}

double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                 const ColumnFormat* format) {
  Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const int type = cfg.instrumentType;
  const int k = ordinal;
  t_missing = false;
  double v = 0.0;
  // Secondary sensor values, when a column needs them.
  auto t1 = [&] { return SecondaryTemperature(P); };
  auto s1 = [&] {
    const double c = SecondaryConductivity(T, P);
    return IsBadValue(c) ? c : Salinity(c, t1(), P);
  };

  if (Scan().damaged && !KeptOnDamagedScan(calcId)) {
    v = kBadValue;
    if (!(format != nullptr ? format->Format(v, text) : GetFormatStr(calcId, unitId, v, text))) run.calcError = true;
    return v;
  }
  switch (calcId) {
    case 0: v = FeetWhen(unitId == 20, run.acceleration); break;
    case 1: v = FeetWhen(unitId == 13, Altimeter(Coefficients<ALTIMETER_COEFF>(12, k), Volt(12, k))); break;
    case 2: v = run.columnAverage != nullptr ? run.columnAverage->average : 0.0; break;
    case 3: v = BeamAttenuation(Coefficients<TRANSMISSOMETER_COEFF>(5, k), Volt(5, k)); break;
    case 4: v = WETBeamAttn(Coefficients<BEAM_COEFF>(77, 1), Volt(77, 1)); break;
    case 5: v = Transmission(Coefficients<TRANSMISSOMETER_COEFF>(5, k), Volt(5, k)); break;
    case 6: {
      const BEAM_COEFF& c = Coefficients<BEAM_COEFF>(77, 1);
      const double attenuation = WETBeamAttn(c, Volt(77, 1));
      v = IsBadValue(attenuation) ? attenuation : std::exp(-attenuation * c.pathLength) * 100.0;
      break;
    }
    case 7: v = HBBottlesClosed(Freq(61, 0)); break;
    case 8: v = run.bottlesFired; break;
    case 9:
      if (type == 137 || type == 139 || type == 2501) v = Volt(76, 0) < 2.5 ? 1.0 : 0.0;
      else v = ScanStatusBits(Scan()) & 2;
      break;
    case 11: v = static_cast<double>(run.scanNumber + 1) * run.scanLength; break;
    case 12:
      if (type == 2502) v = Get185Variable(1);
      else v = Conductivity(k == 1 ? run.coeff.conductivity[1] : Coefficients<COND_COEFF>(1, k), Freq(1, k), T, P, type);
      v = ConductivityUnits(v, unitId);
      break;
    case 13: {
      const double c0 = Conductivity(run.coeff.conductivity[0], Freq(1, 0), T, P, type);
      const double c1 = SecondaryConductivity(T, P);
      v = ConductivityUnits(c1 - c0, unitId);
      break;
    }
    case 14: {
      const PAR_COEFF& c = Coefficients<PAR_COEFF>(7, k);
      const double surface = SurfacePar();
      const double par = LightPar(c, Volt(7, k));
      if (IsBadValue(surface) || IsBadValue(par)) v = kBadValue;
      else v = surface == 0.0 ? 99999.0 : par * c.multiplier * 100.0 / surface;
      break;
    }
    case 15: {
      double t = T, s = S;
      if (k == 1) {
        t = t1();
        s = s1();
      } else if (type == 140 && FindCfgSensor(cfg, 0, 1) >= 0) {
        t = t1();
      } else if (type == 2502 && cfg.recordSecondTemperature) {
        t = Get185Variable(5) * 1.00024;
      }
      v = CalcDensity(s, t, P, unitId);
      break;
    }
    case 16: {
      const double tt1 = t1();
      const double cc1 = SecondaryConductivity(T, P);
      const double ss1 = Salinity(cc1, tt1, P);
      v = Density(ss1, PoTemp(ss1, tt1, P, 0.0), 0.0) - Density(S, PoTemp(S, T, P, 0.0), 0.0);
      break;
    }
    case 17: {
      const double latitude =
          NavigationInScans(run.settings.navigationMode) ? Latitude() : ColumnParameter(17, k, 0);
      const bool salt = unitId == 31 || unitId == 15;
      v = FeetWhen(unitId == 14 || unitId == 15, Depth(salt ? 1 : 0, P, latitude));
      break;
    }
    case 18: v = FeetWhen(unitId == 16, run.descentRate); break;
    case 19: v = run.geopotential * 0.1; break;
    case 21: {
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(69, 0);
      v = std::pow(10.0, Volt(69, 0)) * c.scale;
      break;
    }
    case 22:
    case 23: {
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(69, 0);
      const double fluorescence = std::pow(10.0, Volt(69, 0)) * c.scale;
      const double par = LightPar(Coefficients<PAR_COEFF>(7, 0), Volt(7, 0));
      if (IsBadValue(par)) v = par;
      else if (calcId == 23) v = fluorescence * par;
      else v = par != 0.0 ? fluorescence / par : 0.0;
      break;
    }
    case 24:
      v = k == 1 ? FluorescC(Coefficients<LINEAR_COEFF>(6, 6), Volt(6, 6))
                 : FluorescC(Coefficients<LINEAR_COEFF>(6, 2), Volt(6, 2));
      break;
    case 25: v = FluorescChMini(Coefficients<LINEAR_COEFF>(84, 0), Volt(84, 0)); break;
    case 26: v = Haardt(Coefficients<LINEAR_COEFF>(60, 0), Volt(60, 0)); break;
    case 27: v = Haardt(Coefficients<LINEAR_COEFF>(60, 1), Volt(60, 1)); break;
    case 28: v = Haardt(Coefficients<LINEAR_COEFF>(60, 3), Volt(60, 3)); break;
    case 47: v = Haardt(Coefficients<LINEAR_COEFF>(60, 2), Volt(60, 2)); break;
    case 29: v = FluorescSP(Coefficients<LINEAR_COEFF>(85, k), Volt(85, k)); break;
    case 30: v = FluorescS(Coefficients<LINEAR_COEFF>(6, 0), Volt(6, 0)); break;
    case 31: v = FluorescT(Coefficients<LINEAR_COEFF>(6, 4), Volt(6, 4), Volt(6, 3)); break;
    case 32: v = FluorescTAu(Coefficients<LINEAR_COEFF>(6, 5), Volt(6, 5)); break;
    case 33: {
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(77, 0);
      v = (Volt(77, 0) - c.dark) * c.scale;
      break;
    }
    case 34: {
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(77, 0);
      v = c.pathLength != 0.0 ? (Volt(77, 0) - c.dark) * c.scale / c.pathLength : 0.0;
      break;
    }
    case 35: {
      const int channel = k == 1 ? 5 : 2;
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(77, channel);
      v = (Volt(77, channel) - c.dark) * c.scale;
      break;
    }
    case 36:
      v = FrequencyOfChannel(k);
      // The counting types keep the temperature channel as frequency * 256 (the 24-bit
      // count the temperature equation divides too); the column shows Hz. A strain-gauge
      // pressure count on channel 2 is no frequency and is shown as counted.
      if (Is2500Family(type) && k == 0) v /= 256.0;
      break;
    case 37: v = run.geopotential; break;
    case 39:
      v = type == 2502 ? Get185Variable(3) : Latitude();
      break;
    case 40:
      v = type == 2502 ? Get185Variable(4) : Longitude();
      break;
    case 41: v = run.modErrors; break;
    case 42:
      // The modulo byte, as a number: a text of the last three bytes would make the row
      // unreadable for every reader of the file.
      v = ScanModulo(Scan());
      break;
    case 43: {
      const ScanBuffer& s = Scan();
      v = NavigationInScans(run.settings.navigationMode) && s.length >= 10 &&
                  (s.bytes[ScanNavigationOffset(s) + 6] & 1)
              ? 1.0
              : 0.0;
      break;
    }
    case 44: v = run.averagedScans; break;
    case 45: v = OpBs(Coefficients<LINEAR_COEFF>(9, k), Volt(9, k)); break;
    case 46: v = NephChelsea(Coefficients<LINEAR_COEFF>(43, k), Volt(43, k)); break;
    case 48: v = Diffusion(Coefficients<LINEAR_COEFF>(38, 0), Volt(38, 1), Volt(38, 0)); break;
    case 49: {
      const GAIN_RANGE_COEFF& c = Coefficients<GAIN_RANGE_COEFF>(82, k);
      v = c.range != 0.0 ? Volt(82, k) * c.gain * 500.0 / c.range : kBadValue;
      break;
    }
    case 50: {
      const GAIN_RANGE_COEFF& c = Coefficients<GAIN_RANGE_COEFF>(74, k);
      double factor = 1.0;
      switch (static_cast<int>(c.range)) {
        case 1129: case 1323: factor = 6.6; break;
        case 1130: case 1324: factor = 20.0; break;
        case 1316: factor = 0.45; break;
        case 1317: factor = 1.5; break;
        case 1318: factor = 5.0; break;
        case 1319: factor = 15.0; break;
        case 1320: factor = 45.0; break;
        case 1321: factor = 50.0; break;
        case 1322: factor = 150.0; break;
        default: factor = c.range; break;
      }
      v = Volt(74, k) * c.gain * factor + c.offset;
      break;
    }
    case 51: {
      const int sensor = k == 1 ? 56 : 3;
      const OXY_COEFF& c = Coefficients<OXY_COEFF>(sensor, 0);
      const double slope = run.oxygenSlope[k == 1 ? 1 : 0];
      const double saturation = OxS(T, S);
      const double ml = Oxygen(c, P, T, OxCur(c, Volt(sensor, 0)), OxTemp(c, Volt(sensor, 1)), saturation, slope);
      v = OxygenUnits(ml, unitId, T, S, P, slope, false);
      break;
    }
    case 52: {
      const int sensor = k == 1 ? 56 : 3;
      v = OxCur(Coefficients<OXY_COEFF>(sensor, 0), Volt(sensor, 0));
      break;
    }
    case 53:
      v = IowOxygen(Coefficients<POLY_COEFF>(61, 2), Coefficients<LINEAR_COEFF>(61, 1), Volt(61, 2), Volt(61, 1));
      break;
    case 54: {
      const double ml = OxS(T, S);
      v = unitId == 37 ? ml * 1.4291 : ml;
      break;
    }
    case 55: {
      const int sensor = k == 1 ? 87 : 86;
      const OXY_COEFF& c = Coefficients<OXY_COEFF>(sensor, 0);
      const double slope = run.oxygenSlope[k == 1 ? 3 : 2];
      const double ml = OxygenTDW(c, P, T, Volt(sensor, 0), OxS(T, S), slope);
      v = OxygenUnits(ml, unitId, T, S, P, slope, false);
      break;
    }
    case 56: {
      const int sensor = k == 1 ? 56 : 3;
      v = OxTemp(Coefficients<OXY_COEFF>(sensor, 0), Volt(sensor, 1));
      break;
    }
    case 57: v = Volt(k == 1 ? 87 : 86, 0); break;
    case 58: v = OxRP(Coefficients<LINEAR_COEFF>(10, k), Volt(10, k)); break;
    case 59: v = LightPar(Coefficients<PAR_COEFF>(7, k), Volt(7, k)); break;
    case 60: v = pH(Coefficients<PH_COEFF>(4, k), Volt(4, k), T); break;
    case 61: {
      double d[4];
      for (int i = 0; i < 4; ++i) d[i] = ColumnParameter(61, k, i);
      v = PoTemp(S, T, P, d[0]) - d[2] - (S - d[1]) * d[3];
      break;
    }
    case 62: {
      double t = T, s = S;
      if (k == 1) {
        t = t1();
        if (FindCfgSensor(cfg, 1, 1) >= 0) s = s1();
      }
      v = IsBadValue(t) ? t : TemperatureUnits(PoTemp(s, t, P, 0.0), unitId);
      break;
    }
    case 63: {
      const double a0 = ColumnParameter(63, k, 0), a1 = ColumnParameter(63, k, 1);
      const bool density = ColumnParameter(63, k, 2) != 0.0;
      const double t = k == 1 ? t1() : T;
      if (IsBadValue(t)) {
        v = t;
        break;
      }
      const double theta = TemperatureUnits(PoTemp(S, t, P, 0.0), unitId);
      const double x = density ? Density(S, PoTemp(S, T, P, 0.0), 0.0) : S;
      v = theta - a0 - a1 * x;
      break;
    }
    case 64: case 65: case 67: case 95:
      v = unitId == 48 ? P * kPsiPerDecibar : P;
      break;
    case 66: v = LinearSensor(Coefficients<LINEAR_COEFF>(81, k), Volt(81, k)); break;
    case 68: v = PressureTemperature(); break;
    case 69: v = ScanStatusBits(Scan()) & 1; break;
    case 70: {
      if (k == 1) v = s1();
      else if (k == 2) v = Salinity(SecondaryConductivity(T, P), T, P);
      else if (k == 3) {
        const double tt1 = t1();
        v = Salinity(Conductivity(run.coeff.conductivity[0], Freq(1, 0), tt1, P, type), tt1, P);
      } else v = S;
      break;
    }
    case 71: v = s1() - S; break;
    case 72: v = run.scanNumber + 1; break;
    case 74: {
      double t = T, s = S;
      if (k == 1) {
        t = t1();
        s = s1();
      }
      double sv = 0.0;
      if (unitId == 34 || unitId == 18) sv = SndVelD(s, t, P);
      else if (unitId == 35 || unitId == 19) sv = SndVelW(s, t, P);
      else sv = SndVelC(s, t, P);
      v = (unitId == 17 || unitId == 18 || unitId == 19) ? sv * kFeet : sv;
      break;
    }
    case 75: v = SndVelC(S, T, P) - IowSndVel(Coefficients<POLY_COEFF>(61, 3), Freq(61, 3)); break;
    case 76: v = IowSndVel(Coefficients<POLY_COEFF>(61, 3), Freq(61, 3)); break;
    case 77:
      if (type == 140) v = Volt(8, 0) * Coefficients<PAR_COEFF>(8, 0).multiplier;
      else v = SurfacePar();
      break;
    case 78: v = SpecificCond(Conductivity(run.coeff.conductivity[0], Freq(1, 0), T, P, type), T); break;
    case 79: v = VolAn(Density(S, T, P), P); break;
    case 81: case 97: case 116:
      v = TemperatureUnits(k == 1 ? t1() : T, unitId);
      break;
    case 82: {
      const double tt1 = t1();
      v = IsBadValue(tt1) || IsBadValue(T) ? kBadValue : TemperatureUnits(tt1, unitId) - TemperatureUnits(T, unitId);
      if (!IsBadValue(v) && (unitId == 8 || unitId == 9)) v = (tt1 - T) * 1.8 * (unitId == 9 ? kIts90PerIpts68 : 1.0);
      break;
    }
    case 83: v = (1000.0 / (Density(S, T, 0.0) + 1000.0) - 0.97266) * 100000.0; break;
    case 84: {
      const double t = TimeSeconds();
      if (unitId == 39) v = t * 0.016666666666666666;
      else if (unitId == 22) v = t * 0.0002777777777777778;
      else if (unitId == 27) v = JulianDaysOfStart(t);
      else v = t;
      break;
    }
    case 85:
      v = Scan().hasSystemTime ? static_cast<double>(Scan().systemTime) : 0.0;
      if (!Scan().hasSystemTime) t_missing = true;
      break;
    case 87: v = UserPoly(Coefficients<POLY_COEFF>(57 + k, 0), Volt(57 + k, 0)); break;
    case 89: v = VoltageOfWord(k); break;
    case 90: v = Zaps(Coefficients<LINEAR_COEFF>(44, k), Volt(44, k)); break;
    case 91: v = ScufaFL(Coefficients<LINEAR_COEFF>(93, k), Volt(93, k)); break;
    case 92:
      v = ScufaCC(Coefficients<LINEAR_COEFF>(93, k), Coefficients<LINEAR_COEFF>(94, k), Volt(94, k), Volt(93, k));
      break;
    case 93: {
      const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(96, 0);
      v = (Volt(96, 0) - c.dark) * c.scale;
      break;
    }
    case 94: v = ScufaOBS(Coefficients<LINEAR_COEFF>(94, k), Volt(94, k)); break;
    case 96:
      if (type == 140) {
        v = TemperatureUnits(t1(), unitId);
      } else if (type == 2502) {
        const double t5 = Get185Variable(5);
        v = t5 == -99.0 ? kBadValue : TemperatureUnits(t5 * 1.00024, unitId);
      } else {
        const double t90 = BytesAt(GtdOffset(0), 3) * 0.00001 - 10.0;
        v = TemperatureUnits(t90 * kIpts68PerIts90, unitId);
      }
      break;
    case 98: {
      const double seconds = BytesAt(AfterVoltages(), 4);
      struct tm when {};
      SecondsToTmPlus(static_cast<long long>(seconds), &when);
      struct tm january = when;
      january.tm_mon = 0;
      january.tm_mday = 1;
      january.tm_hour = january.tm_min = january.tm_sec = 0;
      v = static_cast<double>(TmToSecondsPlus(&when) - TmToSecondsPlus(&january)) / 86400.0 + 1.0;
      break;
    }
    case 100: v = SeapointRhoda(Coefficients<LINEAR_COEFF>(100, 0), Volt(100, 0)); break;
    case 101: v = WetlabCDOM(Coefficients<LINEAR_COEFF>(99, 0), Volt(99, 0)); break;
    case 102: case 104: v = CalcGTDPressure(static_cast<int>(GtdOrdinal(calcId, k))); break;
    case 103: case 105: v = CalcGTDTemperature(static_cast<int>(GtdOrdinal(calcId, k))); break;
    case 106:
      v = MethaneConc(Coefficients<POLY_COEFF>(97, 0), Coefficients<LINEAR_COEFF>(98, 0), Volt(97, 0), Volt(98, 0));
      break;
    case 107: v = MethaneTemp(Coefficients<LINEAR_COEFF>(98, 0), Volt(98, 0)); break;
    case 108: {
      const double ml = N2_SaturationCalc(T, S);
      v = unitId == 37 ? ml * 1.25043 : ml;
      break;
    }
    case 109: v = SuspSedBeamC(Coefficients<LINEAR_COEFF>(104, 0), Volt(104, 0)); break;
    case 110: v = SuspSedOpticalTrans(Coefficients<LINEAR_COEFF>(104, 0), Volt(104, 0)); break;
    case 111:
      v = SuspSedSauterMeanDiameter(Coefficients<LINEAR_COEFF>(103, 0), Coefficients<LINEAR_COEFF>(104, 0),
                                    Volt(103, 0), Volt(104, 0));
      break;
    case 112:
      v = SuspSedTotalVolConc(Coefficients<LINEAR_COEFF>(103, 0), Coefficients<LINEAR_COEFF>(104, 0), Volt(103, 0),
                              Volt(104, 0));
      break;
    case 113: v = FluorescCUVA(Coefficients<LINEAR_COEFF>(115, 0), Volt(115, 0)); break;
    case 114: {
      const int sensor = cfg.pressureSensorType;
      const int at = sensor == 241 ? 9 : (sensor == 141 || sensor == 242 ? 11 : 6);
      v = BytesAt(at + PackedWordBytes(cfg.voltageChannels), 3) * 0.0001 - 100.0;
      break;
    }
    case 115:
      if (type == 2502) {
        const double t0 = Get185Variable(0);
        v = t0 == -99.0 ? kBadValue : TemperatureUnits(t0 * 1.00024, unitId);
      } else {
        v = -99.0;
      }
      break;
    case 117: v = static_cast<double>(Get185DateTime()); break;
    case 118: v = OpBs3plus(Coefficients<LINEAR_COEFF>(118, k), Volt(118, k)); break;
    case 119: v = BytesAt(AfterVoltages(), 3) * 0.1; break;
    default: {
      const std::string what = "id = " + std::to_string(calcId) + ", ordinal = " + std::to_string(ordinal) +
                               ", units = " + std::to_string(unitId);
      DisplayErrorText("Error --> did not know how to convert ", what.c_str());
      run.calcError = true;
      v = kUnknownValue;
      GetFormatStr(calcId, unitId, v, text);
      return v;
    }
  }
  if (t_missing || !std::isfinite(v)) v = kBadValue;
  if (!(format != nullptr ? format->Format(v, text) : GetFormatStr(calcId, unitId, v, text)))
    run.calcError = true;
  return v;
}

}  // namespace castflow::rawdecode
