/*
 * Computes the value and the text of one output column from the current scan. Calculate looks the
 * calc id up in a table of formulas built at compile time, and the formula takes temperature,
 * salinity and pressure from its arguments and the rest from the active run: configuration,
 * coefficients and scan bytes. Low-level helpers find a sensor's slot, cut its word out of the
 * scan and turn it into a frequency or voltage. They report a missing sensor or missing bytes
 * through one thread-local flag, which CalculateColumn clears before the formula and tests after
 * it. The run must therefore hold its scan and configuration before a column is asked for.
 */
#include "engines/RawDecodeCore/variable_calculator.h"

#include <array>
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
#include "platform/quantity/calc_ids.h"
#include "platform/quantity/unit_table.h"
#include "platform/rigsetup/cfg_sensor_types.h"
#include "platform/rigsetup/instrument_types.h"

namespace castflow::rawdecode {

namespace {

constexpr double kFeet = 3.28084;
constexpr double kUnknownValue = -9.99e-29;

// Set by the raw-input helpers when a variable's sensor or bytes are missing; the value
// of the column is then the bad value.
thread_local bool t_missing = false;

// Type 2502 is left out on purpose: its values come from text records through Get185Variable, not
// from scan bytes.
bool Is2500Family(int type) { return type == 2500 || type == 2501 || type == 2503; }

// Bytes of the pressure sensor's own words before the voltage words: 9 for a quartz
// sensor without its compensation channel, 11 for the others that have words, else 6.
int PressureWordsEnd(int pressureSensor) {
  if (pressureSensor == kPressureQuartz) return 9;
  return pressureSensor == kPressureStrainGauge || pressureSensor == kPressureQuartzCompensated ? 11 : 6;
}

// The columns a damaged scan still has: its place in the file (scan number, time, byte
// count) and the counts the converter keeps (bottles fired, modulo errors, averaging).
// Every other column is measured, and bad for it.
bool KeptOnDamagedScan(int calcId) {
  switch (calcId) {
    case kBottlesFiredCalcId:
    case kByteCountCalcId:
    case kModuloErrorCountCalcId:
    case kScansAveragedCalcId:
    case kScanCountCalcId:
    case kElapsedTimeCalcId:
      return true;
    default:
      return false;
  }
}

// A run without a scan yields a default-constructed buffer, so the helpers can look at the scan's
// fields without testing for null first.
const ScanBuffer& Scan() {
  static const ScanBuffer empty;
  const ScanBuffer* s = ActiveRun().scan;
  return s != nullptr ? *s : empty;
}

// count bytes most significant first at position; missing when outside the scan.
double BytesAt(int position, int count) {
  const ScanBuffer& s = Scan();
  // The limit is the scan's own length, so trailing bytes carried behind the scan cannot be
  // reached from here; SurfaceParWord reads those itself.
  if (position < 0 || position + count > s.length) {
    t_missing = true;
    return 0.0;
  }
  double value = 0.0;
  // Bytes 1, 2, 3 give (1 * 256 + 2) * 256 + 3 = 66051. A double holds a four-byte count exactly,
  // so no integer overflow can arise.
  for (int i = 0; i < count; ++i) value = value * 256.0 + s.bytes[position + i];
  return value;
}

// The slot found also serves as the channel number: frequency channels take the first slots and
// voltage channels follow from cfg.frequencyChannels on. The result is negative when the sensor is
// not configured, and callers must test it before using it as an index.
int ChannelOf(int type, int k) {
  const int slot = FindCfgSensor(ActiveRun().cfg, type, k);
  if (slot < 0) t_missing = true;
  return slot;
}

// Looks up the coefficient set of the k-th sensor of a type. It counts as missing when the sensor
// is not configured and also when its slot holds a set of another type than T. The caller still
// gets a usable reference, to a static default set, so a formula can run to its end;
// CalculateColumn then discards the result because of the flag.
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

// Reads a channel's three bytes and scales them. A negative channel or a text-record instrument
// gives 0.0 without raising the flag, while bytes outside the scan do raise it through BytesAt.
double FrequencyOfChannel(int channel) {
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const int type = cfg.instrumentType;
  if (type == 2502 || channel < 0) return 0.0;
  // For these types a channel beyond the configured ones reads as zero. Without this test the
  // offset 3 * channel would land in the words that follow the frequencies and return them as a
  // frequency.
  if (channel >= cfg.frequencyChannels && (type == 8 || type == 780 || type == 2500 || type == 2501)) return 0.0;
  if (Scan().countsMissing && (channel == 0 || channel == 1)) {
    t_missing = true;
    return 0.0;
  }
  // In this mode the scan already carries a finished quartz frequency, which replaces the one from
  // the three bytes. When it is not above zero, the ordinary three-byte reading below is used.
  if (type == 136 && run.settings.quartzFourBytes && channel == 2 && Scan().quartzFrequency > 0.0)
    return Scan().quartzFrequency;
  // Two channels of the counting types hold plain counts and must not be divided: temperature on
  // channel 0 and a strain-gauge pressure on channel 2. Elsewhere the low byte is the fraction of
  // a hertz, so the 24-bit value 1048576 means 4096 Hz.
  const bool count =
      Is2500Family(type) && (channel == 0 || (channel == 2 && cfg.pressureSensorType == kPressureStrainGauge));
  const double value = BytesAt(3 * channel, 3);
  return count ? value : value / 256.0;
}

// Byte where the voltage words start, and the index of the first word there.
void VoltageLayout(int* start, int* firstWord) {
  // The layout depends on the instrument and on its pressure sensor. With three frequency
  // channels, a type 2500 scan has its voltages at byte 9, or at byte 11 when the strain gauge or
  // compensated quartz sensor puts its two-byte temperature word first.
  const CFG& cfg = ActiveRun().cfg;
  const int type = cfg.instrumentType;
  const int sensor = cfg.pressureSensorType;
  *firstWord = 0;
  if (type == 139) {
    *start = 6;
    *firstWord = 1;  // the pressure word comes first
  } else if (type == 137) {
    *start = sensor == kPressureStrainGauge ? 9 : 6;
  } else if (type == 2500 || type == 2501) {
    *start = 3 * cfg.frequencyChannels +
             (sensor == kPressureStrainGauge || sensor == kPressureQuartzCompensated ? 2 : 0);
  } else {
    *start = 3 * cfg.frequencyChannels;
  }
}

// Turns a voltage word into volts. The index counts voltage words from 0, not slots, so callers
// holding a slot subtract the number of frequency channels first.
double VoltageOfWord(int index) {
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const int type = cfg.instrumentType;
  // This also catches a sensor configured on a frequency slot, since its index comes out negative.
  if (index < 0 || index >= cfg.voltageChannels) {
    t_missing = true;
    return 0.0;
  }
  if (type == 2503) return 0.0;
  int start = 0, first = 0;
  VoltageLayout(&start, &first);
  // These types send whole 16-bit words, two bytes each, with 0 to 65535 standing for 0 to 5 V.
  // The formats below pack two 12-bit words into three bytes instead.
  if (type == 2500 || type == 2501) return BytesAt(start + 2 * index, 2) * 0.00007629510948348211;
  const int word_index = index + first;
  // Words are fetched by the three-byte group that holds them: word 3 is in group 1, so it needs
  // bytes start + 3 to start + 5. The whole group has to lie inside the scan, even when the first
  // word of the pair is wanted.
  const int at = start + (word_index / 2) * 3;
  if (at + 3 > Scan().length) {
    t_missing = true;
    return 0.0;
  }
  const double w = Get12BitWord(Scan().bytes + start, word_index);
  switch (type) {
    // The converter of this type counts downwards: word 0 is full scale and word 4095 is 0 V.
    case 8: return (cfg.voltRange0to10 ? 10.0 : 5.0) * (1.0 - w / 4095.0);
    // The bipolar form also runs downwards, from +10 V at word 0 through about 0 V in the middle
    // to -10 V at word 4095. The range code chooses between it and a 0 to 10 V scale.
    case 135: return cfg.voltageRangeCode == 1099 ? 10.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
    case 254: return 10.0 * (1.0 - 2.0 * w / 4095.0);
    case 780: return cfg.voltageRangeCode == 670 ? 5.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
    // The remaining types count upwards over 5 V: 4095 * 0.001221001221 = 5.0.
    default: return w * 0.001221001221001221;
  }
}

double Freq(int type, int k) {
  const int slot = ChannelOf(type, k);
  return slot < 0 ? 0.0 : FrequencyOfChannel(slot);
}

double Volt(int type, int k) {
  const int slot = ChannelOf(type, k);
  // With five frequency channels, a sensor in slot 6 is voltage word 1.
  return slot < 0 ? 0.0 : VoltageOfWord(slot - ActiveRun().cfg.frequencyChannels);
}

// When no pressure sensor is configured the third channel is taken, so the result is a usable
// channel number in either case.
int PressureChannel() {
  const int slot = FindCfgSensor(ActiveRun().cfg, kCfgPressure, 0);
  return slot >= 0 ? slot : 2;
}

// Pressure sensor temperature, deg C.
double PressureTemperature() {
  // The counting types carry the sensor's temperature as two bytes right after the frequency
  // channels. The others have a word that ScanPressureTemperatureWord extracts, and it goes
  // through the quadratic of the configured coefficients.
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  const PRESS_TEMP_COEFF& c = run.coeff.pressureTemperature;
  auto quadratic = [&](double x) { return (c.a2 * x + c.a1) * x + c.a0; };
  if (Is2500Family(cfg.instrumentType)) {
    const double count = BytesAt(3 * cfg.frequencyChannels, 2);
    // The 16-bit count becomes 0 to 5 V before the quadratic, so the coefficients for this sensor
    // must be in terms of volts rather than counts.
    if (cfg.pressureSensorType == kPressureStrainGauge) return quadratic(count * 5.0 / 65535.0);
    // The reading is in the upper 12 bits of the word, and the shift drops the lower four. A count
    // of 32768 becomes 2048, and 2048 * 0.028927 - 41.1733 is about 18.07 deg C.
    return (static_cast<int>(count) >> 4) * 0.028927 - 41.1733;
  }
  return quadratic(ScanPressureTemperatureWord(Scan()));
}

// Signed strain-gauge counts of the scan.
double StrainCounts() {
  const CFG& cfg = ActiveRun().cfg;
  const ScanBuffer& s = Scan();
  if (Is2500Family(cfg.instrumentType)) return BytesAt(3 * PressureChannel(), 3);
  // The word and its sign lie in bytes 6 to 8, so nine bytes are needed before they can be read
  // directly.
  if (s.length < 9) {
    t_missing = true;
    return 0.0;
  }
  if (cfg.instrumentType == 139) return Get12BitWord(s.bytes + 6, 0);
  const double word = Get12BitWord(s.bytes + 6, 0);
  // Types 136 and 137 send magnitude and sign apart: byte 8 equal to 1 makes the counts negative.
  // Type 139 has returned above, because its byte 8 belongs to the packed voltage words.
  return (cfg.instrumentType == 136 || cfg.instrumentType == 137) && s.bytes[8] == 1 ? -word : word;
}

// Uses the configured latitude unless positions travel in the scans. A scan shorter than ten bytes
// gives the bad value directly, not through the flag.
double Latitude() {
  const Run& run = ActiveRun();
  const ScanBuffer& s = Scan();
  if (!NavigationInScans(run.settings.navigationMode)) return run.settings.latitude;
  if (s.length < 10) return kBadValue;
  const unsigned char* n = s.bytes + ScanNavigationOffset(s);
  // A count is worth 0.00002 degrees: bytes 34, 85, 16 form 2250000, which is 45 degrees.
  const double degrees = (n[0] * 65536.0 + n[1] * 256.0 + n[2]) * 0.00001 * 2.0;
  // The position carries no sign of its own. Byte 6 of the block holds one flag for both
  // coordinates' hemispheres: 0x80 makes the latitude negative and 0x40 the longitude, while its
  // lowest bit marks a new position.
  return (n[6] & 0x80) ? -degrees : degrees;
}

double Longitude() {
  const Run& run = ActiveRun();
  const ScanBuffer& s = Scan();
  if (!NavigationInScans(run.settings.navigationMode)) return run.settings.longitude;
  if (s.length < 10) return kBadValue;
  const unsigned char* n = s.bytes + ScanNavigationOffset(s);
  // Longitude follows latitude in bytes 3 to 5 with the same step. Three bytes reach about 335
  // degrees, so 180 fits.
  const double degrees = (n[3] * 65536.0 + n[4] * 256.0 + n[5]) * 0.00001 * 2.0;
  return (n[6] & 0x40) ? -degrees : degrees;
}

bool IsFahrenheit(int unitId) { return unitId == kUnitIpts68Fahrenheit || unitId == kUnitIts90Fahrenheit; }

// Temperature in the column's units from IPTS-68 deg C.
double TemperatureUnits(double t68, int unitId) {
  // The bad value is handed on before any scaling, since a converted bad value would no longer be
  // recognised by IsBadValue. The other unit helpers do the same.
  if (IsBadValue(t68)) return t68;
  double t = t68;
  // The scale change comes first because its factor applies to Celsius degrees; after the
  // Fahrenheit step it would also stretch the offset of 32.
  if (unitId == kUnitIts90Celsius || unitId == kUnitIts90Fahrenheit) t *= kIts90PerIpts68;
  if (IsFahrenheit(unitId)) t = 1.8 * t + 32.0;
  return t;
}

// The input is in S/m: 4.2 S/m becomes 42 mS/cm or 42000 uS/cm.
double ConductivityUnits(double c, int unitId) {
  if (IsBadValue(c)) return c;
  if (unitId == kUnitMilliSiemensPerCentimetre) return c * 10.0;
  if (unitId == kUnitMicroSiemensPerCentimetre) return c * 10000.0;
  return c;
}

double FeetWhen(bool feet, double metres) { return feet && !IsBadValue(metres) ? metres * kFeet : metres; }

// Converts a dissolved gas from ml/l to the column's unit. Temperature, salinity and pressure
// matter only to the units that need saturation or density. One unit id asks for the slope itself,
// and the concentration is then ignored unless it is bad.
double OxygenUnits(double ml, int unitId, double T, double S, double P, double slope, bool nitrogen) {
  if (IsBadValue(ml)) return ml;
  switch (unitId) {
    case kUnitOxygenSlope: return slope;
    case kUnitMilligramsPerLitre: return ml * (nitrogen ? 1.25043 : 1.4291);
    case kUnitPercentSaturation: {
      const double saturation = OxS(T, S);
      // A saturation of zero would divide by zero, so the result is bad instead. At a saturation
      // of 6 ml/l, 3 ml/l gives 50 percent.
      return saturation != 0.0 ? ml * 100.0 / saturation : kBadValue;
    }
    // Density returns the excess over 1000 kg/m3, hence the added 1000. It is taken at the
    // potential temperature and zero pressure, so it does not vary with compression. For 5 ml/l at
    // an excess of 25 the result is 5 * 44660 / 1025, about 217.9.
    case kUnitMicromolesPerKilogram: return ml * 44660.0 / (Density(S, PoTemp(S, T, P, 0.0), 0.0) + 1000.0);
    default: return ml;
  }
}

// Surface PAR word carried after the scan (type 140) or in the scan's last voltage word.
int SurfaceParWord() {
  const ScanBuffer& s = Scan();
  // The 12-bit word is the first trailing byte and the upper half of the second: 0xAB, 0xCD gives
  // 0xABC, or 2748. These bytes begin at s.length, beyond the scan proper.
  if (s.trailingBytes >= 3) return s.bytes[s.length] * 16 + (s.bytes[s.length + 1] >> 4);
  const int slot = FindCfgSensor(ActiveRun().cfg, kCfgSurfacePar, 0);
  if (slot < 0) {
    t_missing = true;
    return 0;
  }
  const double volts = VoltageOfWord(slot - ActiveRun().cfg.frequencyChannels);
  // The voltage is turned back into a 12-bit count so that both sources give the same kind of
  // number: 2.5 V becomes 2047.5 and rounds to 2048.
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

// Surface PAR depends on this parameter of the corrected PAR column even when another column is
// being computed. Without such a column it is 0.
double CparParameter() { return ColumnParameter(kCorrectedParCalcId, -1, 0); }

double SurfacePar() {
  return SLightPar(Coefficients<PAR_COEFF>(kCfgSurfacePar, 0), SurfaceParWord(), CparParameter());
}

// Offset of the bytes after the voltage words (time stamps, 24-bit counts).
int AfterVoltages() {
  const CFG& cfg = ActiveRun().cfg;
  // The offset is built from the pressure words, the extra frequency channels beyond three, and
  // the packed voltages. With compensated quartz and five frequency channels it is 11 + 7 = 18
  // before the voltage bytes are added.
  int offset = PressureWordsEnd(cfg.pressureSensorType);
  const int extra = cfg.frequencyChannels - 3;
  if (extra == 1) offset += 3;
  else if (extra == 2) offset += 7;
  else if (extra >= 3) offset += 14;
  return offset + PackedWordBytes(cfg.voltageChannels);
}

double TimeSeconds() {
  const Run& run = ActiveRun();
  // The scan number counts from 0, so the first scan is at 0 seconds.
  return run.scanNumber * run.interval;
}

double JulianDaysOfStart(double seconds) {
  const Run& run = ActiveRun();
  struct tm start {};
  start.tm_year = FullYear(run.start.year) - 1900;
  // The month goes into tm_mon unchanged, so run.start.month must count January as 0.
  start.tm_mon = run.start.month;
  start.tm_mday = run.start.day;
  start.tm_hour = run.start.hour;
  start.tm_min = run.start.minute;
  start.tm_sec = run.start.second;
  struct tm january = start;
  january.tm_mon = 0;
  january.tm_mday = 1;
  january.tm_hour = january.tm_min = january.tm_sec = 0;
  // The factor is one day over 86400 seconds. The added 1 makes 1 January day 1, so a start at
  // noon that day gives 1.5 for the first scan.
  return (static_cast<double>(MakeTime(&start) - MakeTime(&january)) + seconds) * 0.000011574074074074073 + 1.0;
}

// The gas tension device a column of that calc id and ordinal reads: the second when the
// configuration lists the other gas's device first.
int GtdOrdinal(int calcId, int ordinal) {
  const bool oxygen = calcId == kGtdOxygenPressureCalcId || calcId == kGtdOxygenTemperatureCalcId;
  const bool second = oxygen ? SecondGTD(kCfgGtdNitrogen, kCfgGtdDissolvedOxygen)
                             : SecondGTD(kCfgGtdDissolvedOxygen, kCfgGtdNitrogen);
  // When the other gas's device comes first, the column's own ordinal is not used: a column with
  // ordinal 0 then reads device 1.
  return second ? 1 : ordinal;
}

}  // namespace

// Returns the plain channel reading and does not turn a missing one into the bad value;
// SensorFrequency does that for a configured sensor.
double ChannelFrequency(int channel) { return FrequencyOfChannel(channel); }

double SensorFrequency(int type, int k) {
  // The flag may still be set from an earlier reading on this thread, so it is cleared before the
  // sensor is looked up. SensorVoltage follows the same order.
  t_missing = false;
  const double f = Freq(type, k);
  return t_missing ? kBadValue : f;
}

double SensorVoltage(int type, int k) {
  t_missing = false;
  const double v = Volt(type, k);
  return t_missing ? kBadValue : v;
}

// Chooses the equation by the configured pressure sensor. Both quartz kinds take a frequency and
// the strain gauge takes signed counts, and each also uses the sensor's temperature, because its
// reading shifts with it.
double ScanPressure() {
  if (Scan().damaged) return kBadValue;
  const Run& run = ActiveRun();
  const CFG& cfg = run.cfg;
  switch (cfg.pressureSensorType) {
    case kPressureQuartz:
    case kPressureQuartzCompensated: {
      const double f = FrequencyOfChannel(PressureChannel());
      return QuartzPressure(run.coeff.quartzPressure, f, PressureTemperature());
    }
    case kPressureStrainGauge:
      return StrainGaugePressure(run.coeff.strainPressure, StrainCounts(), PressureTemperature());
    default:
      // Without a pressure sensor the configured constant is the pressure of the scan.
      return cfg.fixedPressure;
  }
}

double SecondaryTemperature(double P) {
  const Run& run = ActiveRun();
  if (run.cfg.instrumentType == 2502) {
    const double t2 = Get185Variable(5);
    // The record's -99 is recognised before scaling, while it still compares exactly. The factor
    // 1.00024 brings an ITS-90 reading to IPTS-68, the scale the equations here work in.
    return t2 == -99.0 ? kBadValue : t2 * 1.00024;
  }
  // Only the first channel of the counting types is a count: the secondary sensor's
  // channel holds a frequency.
  const int type = run.cfg.instrumentType;
  const double t = Temp68(run.coeff.temperature[1], Freq(kCfgTemperature, 1), Is2500Family(type) ? 0 : type);
  // The correction grows linearly with pressure and is left out for a bad temperature, which it
  // would otherwise shift off the bad value.
  return IsBadValue(t) ? t : t + run.t1pcor * P;
}

double SecondaryConductivity(double T, double P) {
  const Run& run = ActiveRun();
  return Conductivity(run.coeff.conductivity[1], Freq(kCfgConductivity, 1), T, P, run.cfg.instrumentType);
}

namespace {

// What a column's value is computed from: the scan's temperature (IPTS-68 deg C), salinity
// and pressure as the driver computed them, and the column's calc id, ordinal and unit id.
struct ColumnInputs {
  Run& run;
  double T, S, P;
  int calcId;
  int k;  // the ordinal
  int unitId;

  int Type() const { return run.cfg.instrumentType; }
};
using In = const ColumnInputs&;
// The value of one column; the raw-input helpers set t_missing for a value that cannot be had.
using Formula = double (*)(In);

// The secondary sensors' temperature and salinity.
double T1(In in) { return SecondaryTemperature(in.P); }
// Pairs the secondary cell with the secondary thermometer. A bad conductivity is returned as it
// is, so no salinity is computed from it.
double S1(In in) {
  const double c = SecondaryConductivity(in.T, in.P);
  return IsBadValue(c) ? c : Salinity(c, T1(in), in.P);
}

// The temperature is an argument, not in.T, so that SalinityColumn can combine the primary cell
// with the secondary thermometer.
double PrimaryConductivity(In in, double T) {
  return Conductivity(in.run.coeff.conductivity[0], Freq(kCfgConductivity, 0), T, in.P, in.Type());
}

// Dark-and-scale optical sensors: (volts - dark) * scale.
double DarkScaled(int type, int k) {
  const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(type, k);
  return (Volt(type, k) - c.dark) * c.scale;
}

// Sensors read through one equation of their coefficient set and their voltage.
template <class Coeff, double (*Equation)(const Coeff&, double)>
double SensorValue(int type, int k) {
  return Equation(Coefficients<Coeff>(type, k), Volt(type, k));
}
// Fixes the coefficient type to the linear set, so a table row has to name the equation alone. The
// equation is a template argument, which keeps the row free of captured state.
template <double (*Equation)(const LINEAR_COEFF&, double)>
double LinearSensorValue(int type, int k) {
  return SensorValue<LINEAR_COEFF, Equation>(type, k);
}

double ConductivityColumn(In in) {
  double c = 0.0;
  if (in.Type() == 2502) {
    c = Get185Variable(1);
  } else {
    // Ordinal 1 takes its coefficients from the same array as SecondaryConductivity, so this
    // column and the secondary salinity rest on one calibration.
    c = Conductivity(in.k == 1 ? in.run.coeff.conductivity[1] : Coefficients<COND_COEFF>(kCfgConductivity, in.k),
                     Freq(kCfgConductivity, in.k), in.T, in.P, in.Type());
  }
  return ConductivityUnits(c, in.unitId);
}

// Gives underwater light as a percentage of the light at the surface: 50 after the multiplier
// against a surface value of 1000 is 5 percent. A bad reading on either side makes the column bad.
double CorrectedPar(In in) {
  const PAR_COEFF& c = Coefficients<PAR_COEFF>(kCfgPar, in.k);
  const double surface = SurfacePar();
  const double par = LightPar(c, Volt(kCfgPar, in.k));
  if (IsBadValue(surface) || IsBadValue(par)) return kBadValue;
  // A dark surface sensor would mean division by zero; the column then shows 99999.
  return surface == 0.0 ? 99999.0 : par * c.multiplier * 100.0 / surface;
}

// Ordinal 1 uses secondary temperature and salinity together. For the two special instrument types
// the second thermometer replaces the temperature alone and the driver's salinity stays. The unit
// id selects the kind of density inside CalcDensity.
double DensityColumn(In in) {
  double t = in.T, s = in.S;
  if (in.k == 1) {
    t = T1(in);
    s = S1(in);
  } else if (in.Type() == 140 && FindCfgSensor(in.run.cfg, kCfgTemperature, 1) >= 0) {
    t = T1(in);
  } else if (in.Type() == 2502 && in.run.cfg.recordSecondTemperature) {
    t = Get185Variable(5) * 1.00024;
  }
  return CalcDensity(s, t, in.P, in.unitId);
}

double DensityDifference(In in) {
  const double tt1 = T1(in);
  const double cc1 = SecondaryConductivity(in.T, in.P);
  const double ss1 = Salinity(cc1, tt1, in.P);
  // Secondary minus primary. Each density is taken at the potential temperature for zero pressure,
  // so compression at depth does not enter the difference.
  return Density(ss1, PoTemp(ss1, tt1, in.P, 0.0), 0.0) - Density(in.S, PoTemp(in.S, in.T, in.P, 0.0), 0.0);
}

double DepthColumn(In in) {
  // Positions in the scans take precedence. Otherwise the latitude is the parameter of the depth
  // column with this ordinal, so two depth columns may use different latitudes.
  const double latitude = NavigationInScans(in.run.settings.navigationMode)
                              ? Latitude()
                              : ColumnParameter(kDepthCalcId, in.k, 0);
  const bool salt = in.unitId == kUnitSaltWaterMetres || in.unitId == kUnitSaltWaterFeet;
  return FeetWhen(in.unitId == kUnitFreshWaterFeet || in.unitId == kUnitSaltWaterFeet,
                  Depth(salt ? 1 : 0, in.P, latitude));
}

// Natural fluorescence against PAR: their ratio (chlorophyll) or product.
double FluorescenceWithPar(In in) {
  const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(kCfgNaturalFluorometer, 0);
  // The sensor's output is logarithmic: 2 V means 100 times the scale. No dark value is subtracted
  // for it.
  const double fluorescence = std::pow(10.0, Volt(kCfgNaturalFluorometer, 0)) * c.scale;
  const double par = LightPar(Coefficients<PAR_COEFF>(kCfgPar, 0), Volt(kCfgPar, 0));
  if (IsBadValue(par)) return par;
  if (in.calcId == kFluorescenceProductCalcId) return fluorescence * par;
  // With no light the ratio is undefined and 0 is returned, while the product above needs no such
  // test.
  return par != 0.0 ? fluorescence / par : 0.0;
}

double Ls6000Turbidity(In in) {
  const GAIN_RANGE_COEFF& c = Coefficients<GAIN_RANGE_COEFF>(kCfgLs6000, in.k);
  // The range is either one of the sensor's range codes or the factor itself.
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
  // With 2 V, a gain of 1, range code 1130 and no offset, the result is 2 * 1 * 20 = 40.
  return Volt(kCfgLs6000, in.k) * c.gain * factor + c.offset;
}

int OxygenCurrentSensor(In in) { return in.k == 1 ? kCfgSecondOxygenCurrent : kCfgOxygenCurrent; }
int OxygenVoltageSensor(In in) { return in.k == 1 ? kCfgSecondOxygenVoltage : kCfgOxygenVoltage; }

double CurrentOxygen(In in) {
  const int sensor = OxygenCurrentSensor(in);
  const OXY_COEFF& c = Coefficients<OXY_COEFF>(sensor, 0);
  // The run keeps four slopes: 0 and 1 for the current sensors, 2 and 3 for the voltage sensors,
  // primary before secondary. They are held apart from the coefficient set and passed to the
  // equation separately.
  const double slope = in.run.oxygenSlope[in.k == 1 ? 1 : 0];
  const double saturation = OxS(in.T, in.S);
  // One sensor delivers two voltages, its current and its temperature, so both are read as
  // channels of the same sensor type and converted before the oxygen equation.
  const double ml = Oxygen(c, in.P, in.T, OxCur(c, Volt(sensor, kOxygenCurrentChannel)),
                           OxTemp(c, Volt(sensor, kOxygenTemperatureChannel)), saturation, slope);
  return OxygenUnits(ml, in.unitId, in.T, in.S, in.P, slope, false);
}

double TdwOxygen(In in) {
  const int sensor = OxygenVoltageSensor(in);
  const OXY_COEFF& c = Coefficients<OXY_COEFF>(sensor, 0);
  const double slope = in.run.oxygenSlope[in.k == 1 ? 3 : 2];
  const double ml = OxygenTDW(c, in.P, in.T, Volt(sensor, 0), OxS(in.T, in.S), slope);
  return OxygenUnits(ml, in.unitId, in.T, in.S, in.P, slope, false);
}

double PlumeAnomaly(In in) {
  double d[4];
  for (int i = 0; i < 4; ++i) d[i] = ColumnParameter(kPlumeAnomalyCalcId, in.k, i);
  // Subtracts the temperature expected from salinity along a straight line. With potential
  // temperature 2.10, d = {0, 34.60, 2.00, 0.5} and salinity 34.70, the anomaly is 0.10 - 0.05 =
  // 0.05. Parameter 0 is the reference pressure.
  return PoTemp(in.S, in.T, in.P, d[0]) - d[2] - (in.S - d[1]) * d[3];
}

double PotentialTemperature(In in) {
  double t = in.T, s = in.S;
  if (in.k == 1) {
    t = T1(in);
    // A second thermometer may exist without a second conductivity cell; the driver's salinity is
    // then used with the secondary temperature.
    if (FindCfgSensor(in.run.cfg, kCfgConductivity, 1) >= 0) s = S1(in);
  }
  return IsBadValue(t) ? t : TemperatureUnits(PoTemp(s, t, in.P, 0.0), in.unitId);
}

double PotentialTemperatureAnomaly(In in) {
  const double a0 = ColumnParameter(kPotentialTemperatureAnomalyCalcId, in.k, 0);
  const double a1 = ColumnParameter(kPotentialTemperatureAnomalyCalcId, in.k, 1);
  const bool density = ColumnParameter(kPotentialTemperatureAnomalyCalcId, in.k, 2) != 0.0;
  const double t = in.k == 1 ? T1(in) : in.T;
  if (IsBadValue(t)) return t;
  const double theta = TemperatureUnits(PoTemp(in.S, t, in.P, 0.0), in.unitId);
  const double x = density ? Density(in.S, PoTemp(in.S, in.T, in.P, 0.0), 0.0) : in.S;
  // Distance from a line against salinity or density, as the third parameter selects. With theta
  // 10, a0 1, a1 0.2 and x 35 it is 10 - 1 - 7 = 2. Theta is already in the column's units, so a0
  // and a1 have to suit those.
  return theta - a0 - a1 * x;
}

double PressureColumn(In in) { return in.unitId == kUnitPsi ? in.P * kPsiPerDecibar : in.P; }

// The ordinal picks the pair of sensors: 0 is the driver's own salinity, 1 both secondary sensors,
// 2 the secondary cell with the primary temperature, and 3 the primary cell with the secondary
// temperature. The mixed pairs help to tell which sensor of a pair has drifted.
double SalinityColumn(In in) {
  if (in.k == 1) return S1(in);
  if (in.k == 2) return Salinity(SecondaryConductivity(in.T, in.P), in.T, in.P);
  if (in.k == 3) {
    const double tt1 = T1(in);
    return Salinity(PrimaryConductivity(in, tt1), tt1, in.P);
  }
  return in.S;
}

// The unit id carries two choices at once, the equation and the length unit. Chen-Millero is the
// fallback, so an unrecognised unit id gives that equation in metres per second.
double SoundVelocity(In in) {
  double t = in.T, s = in.S;
  if (in.k == 1) {
    t = T1(in);
    s = S1(in);
  }
  double sv = 0.0;
  if (in.unitId == kUnitDelGrossoMetresPerSecond || in.unitId == kUnitDelGrossoFeetPerSecond) sv = SndVelD(s, t, in.P);
  else if (in.unitId == kUnitWilsonMetresPerSecond || in.unitId == kUnitWilsonFeetPerSecond) sv = SndVelW(s, t, in.P);
  else sv = SndVelC(s, t, in.P);
  const bool feet = in.unitId == kUnitChenMilleroFeetPerSecond || in.unitId == kUnitDelGrossoFeetPerSecond ||
                    in.unitId == kUnitWilsonFeetPerSecond;
  return feet ? sv * kFeet : sv;
}

double IowSoundVelocityValue() {
  return IowSndVel(Coefficients<POLY_COEFF>(kCfgIow, kIowSoundVelocity), Freq(kCfgIow, kIowSoundVelocity));
}

double TemperatureColumn(In in) { return TemperatureUnits(in.k == 1 ? T1(in) : in.T, in.unitId); }

// Secondary minus primary, bad when either side is bad. Readings of 10.5 and 10.0 deg C differ by
// 0.9 IPTS-68 Fahrenheit degrees.
double TemperatureDifference(In in) {
  const double tt1 = T1(in);
  double v = IsBadValue(tt1) || IsBadValue(in.T) ? kBadValue
                                                 : TemperatureUnits(tt1, in.unitId) - TemperatureUnits(in.T, in.unitId);
  // A difference of Fahrenheit degrees has no offset.
  if (!IsBadValue(v) && IsFahrenheit(in.unitId))
    v = (tt1 - in.T) * 1.8 * (in.unitId == kUnitIts90Fahrenheit ? kIts90PerIpts68 : 1.0);
  return v;
}

double ElapsedTime(In in) {
  const double t = TimeSeconds();
  if (in.unitId == kUnitMinutes) return t * 0.016666666666666666;
  if (in.unitId == kUnitHours) return t * 0.0002777777777777778;
  // This unit turns elapsed time into a calendar day of the year, so the first scan shows the
  // start time and not zero.
  if (in.unitId == kUnitJulianDays) return JulianDaysOfStart(t);
  return t;
}

double InstrumentTime(In) {
  if (!Scan().hasSystemTime) {
    t_missing = true;
    return 0.0;
  }
  return static_cast<double>(Scan().systemTime);
}

double ReferenceTemperature(In in) {
  if (in.Type() == 140) return TemperatureUnits(T1(in), in.unitId);
  if (in.Type() == 2502) {
    const double t5 = Get185Variable(5);
    return t5 == -99.0 ? kBadValue : TemperatureUnits(t5 * 1.00024, in.unitId);
  }
  // The count is in steps of 0.00001 deg C above -10, so 2500000 means 15 deg C. It is an ITS-90
  // value and must be brought to IPTS-68, because TemperatureUnits expects that scale.
  const double t90 = BytesAt(GtdOffset(0), 3) * 0.00001 - 10.0;
  return TemperatureUnits(t90 * kIpts68PerIts90, in.unitId);
}

// Julian days of the scan's own time stamp.
double TimeStamp(In) {
  // The stamp is a four-byte count of seconds behind the voltage words. A scan too short for it
  // raises the flag in BytesAt, and the date worked out from 0 is then discarded.
  const double seconds = BytesAt(AfterVoltages(), 4);
  struct tm when {};
  SecondsToTmPlus(static_cast<long long>(seconds), &when);
  struct tm january = when;
  january.tm_mon = 0;
  january.tm_mday = 1;
  january.tm_hour = january.tm_min = january.tm_sec = 0;
  // The day number comes from the distance to 1 January of the same year, so noon on 2 January
  // gives 2.5, the same numbering as JulianDaysOfStart.
  return static_cast<double>(TmToSecondsPlus(&when) - TmToSecondsPlus(&january)) / 86400.0 + 1.0;
}

double AuxiliaryPressure(In in) {
  const CFG& cfg = in.run.cfg;
  // The count is in steps of 0.0001 above -100, which leaves room for negative readings: 1500000
  // gives 50.
  return BytesAt(PressureWordsEnd(cfg.pressureSensorType) + PackedWordBytes(cfg.voltageChannels), 3) * 0.0001 - 100.0;
}

double NonContactTemperature(In in) {
  if (in.Type() != 2502) return -99.0;
  const double t0 = Get185Variable(0);
  return t0 == -99.0 ? kBadValue : TemperatureUnits(t0 * 1.00024, in.unitId);
}

double LisstSauterMeanDiameter(In) {
  return SuspSedSauterMeanDiameter(Coefficients<LINEAR_COEFF>(kCfgLisstVolume, 0),
                                   Coefficients<LINEAR_COEFF>(kCfgLisstTransmission, 0), Volt(kCfgLisstVolume, 0),
                                   Volt(kCfgLisstTransmission, 0));
}

double LisstVolumeConcentration(In) {
  return SuspSedTotalVolConc(Coefficients<LINEAR_COEFF>(kCfgLisstVolume, 0),
                             Coefficients<LINEAR_COEFF>(kCfgLisstTransmission, 0), Volt(kCfgLisstVolume, 0),
                             Volt(kCfgLisstTransmission, 0));
}

// Links a calc id to its formula. Lambdas without captures convert to plain function pointers,
// which lets the whole table be a compile-time constant; a capturing lambda would not fit here.
struct FormulaRow {
  int calcId;
  Formula formula;
};

// Every variable the converter computes, by calc id. Ids without a row (buoyancy,
// stability, gravity, the flag, user variables, scans per bin) are other modules' work.
constexpr FormulaRow kFormulaRows[] = {
    {kAccelerationCalcId,
     [](In in) { return FeetWhen(in.unitId == kUnitFeetPerSecondSquared, in.run.acceleration); }},
    {kAltimeterCalcId,
     [](In in) {
       return FeetWhen(in.unitId == kUnitFeet, SensorValue<ALTIMETER_COEFF, Altimeter>(kCfgAltimeter, in.k));
     }},
    {kAverageSoundVelocityCalcId,
     [](In in) { return in.run.columnAverage != nullptr ? in.run.columnAverage->average : 0.0; }},
    {kBeamAttenuationCalcId,
     [](In in) { return SensorValue<TRANSMISSOMETER_COEFF, BeamAttenuation>(kCfgTransmissometer, in.k); }},
    {kWetLabsBeamAttenuationCalcId,
     [](In) { return SensorValue<BEAM_COEFF, WETBeamAttn>(kCfgWetLabs, kWetLabsCStar); }},
    {kBeamTransmissionCalcId,
     [](In in) { return SensorValue<TRANSMISSOMETER_COEFF, Transmission>(kCfgTransmissometer, in.k); }},
    {kWetLabsBeamTransmissionCalcId,
     [](In) {
       const BEAM_COEFF& c = Coefficients<BEAM_COEFF>(kCfgWetLabs, kWetLabsCStar);
       const double attenuation = WETBeamAttn(c, Volt(kCfgWetLabs, kWetLabsCStar));
       // Transmission follows from attenuation over the path: 0.5 per metre over 0.25 m gives
       // exp(-0.125) * 100, about 88.2 percent. A bad attenuation is handed on before the
       // exponential.
       return IsBadValue(attenuation) ? attenuation : std::exp(-attenuation * c.pathLength) * 100.0;
     }},
    {kBottlesClosedCalcId, [](In) { return HBBottlesClosed(Freq(kCfgIow, kHbBottleCounter)); }},
    {kBottlesFiredCalcId, [](In in) -> double { return in.run.bottlesFired; }},
    {kBottleConfirmCalcId,
     [](In in) -> double {
       const int type = in.Type();
       // These types report the closure as a voltage, and a level under 2.5 V counts as confirmed.
       if (type == 137 || type == 139 || type == 2501) return Volt(kCfgBottleClosure, 0) < 2.5 ? 1.0 : 0.0;
       return ScanStatusBits(Scan()) & 2;
     }},
    {kByteCountCalcId,
     [](In in) { return static_cast<double>(in.run.scanNumber + 1) * in.run.scanLength; }},
    {kConductivityCalcId, ConductivityColumn},
    {kConductivityDifferenceCalcId,
     [](In in) {
       const double c0 = PrimaryConductivity(in, in.T);
       const double c1 = SecondaryConductivity(in.T, in.P);
       // The unit conversion is a plain factor without offset, so it can be applied to the
       // difference directly. Both cells are evaluated at the primary temperature.
       return ConductivityUnits(c1 - c0, in.unitId);
     }},
    {kCorrectedParCalcId, CorrectedPar},
    {kDensityCalcId, DensityColumn},
    {kDensityDifferenceCalcId, DensityDifference},
    {kDepthCalcId, DepthColumn},
    {kDescentRateCalcId, [](In in) { return FeetWhen(in.unitId == kUnitFeetPerSecond, in.run.descentRate); }},
    {kDynamicMetersCalcId, [](In in) { return in.run.geopotential * 0.1; }},
    {kNaturalFluorescenceCalcId,
     [](In) {
       const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(kCfgNaturalFluorometer, 0);
       return std::pow(10.0, Volt(kCfgNaturalFluorometer, 0)) * c.scale;
     }},
    {kChlorophyllConcentrationCalcId, FluorescenceWithPar},
    {kFluorescenceProductCalcId, FluorescenceWithPar},
    {kChelseaFluorescenceCalcId,
     [](In in) {
       const int channel = in.k == 1 ? kSecondChelseaChannel : kChelseaChannel;
       return FluorescC(Coefficients<LINEAR_COEFF>(kCfgFluorometer, channel), Volt(kCfgFluorometer, channel));
     }},
    {kChelseaMiniFluorescenceCalcId, [](In) { return LinearSensorValue<FluorescChMini>(kCfgChelseaMinitracka, 0); }},
    {kHaardtChlorophyllCalcId, [](In) { return LinearSensorValue<Haardt>(kCfgHaardt, kHaardtChlorophyllChannel); }},
    {kHaardtPhycoerythrinCalcId, [](In) { return LinearSensorValue<Haardt>(kCfgHaardt, kHaardtPhycoerythrinChannel); }},
    {kHaardtYellowSubstanceCalcId,
     [](In) { return LinearSensorValue<Haardt>(kCfgHaardt, kHaardtYellowSubstanceChannel); }},
    {kHaardtTurbidityCalcId, [](In) { return LinearSensorValue<Haardt>(kCfgHaardt, kHaardtTurbidityChannel); }},
    {kSeapointFluorescenceCalcId, [](In in) { return LinearSensorValue<FluorescSP>(kCfgFluorometerSeapoint, in.k); }},
    {kSeatechFluorescenceCalcId, [](In) { return LinearSensorValue<FluorescS>(kCfgFluorometer, kSeatechChannel); }},
    {kTurnerFluorescenceCalcId,
     [](In) {
       return FluorescT(Coefficients<LINEAR_COEFF>(kCfgFluorometer, kTurnerChannel),
                        Volt(kCfgFluorometer, kTurnerChannel), Volt(kCfgFluorometer, kTurnerRangeChannel));
     }},
    {kTurner10AuFluorescenceCalcId,
     [](In) { return LinearSensorValue<FluorescTAu>(kCfgFluorometer, kTurner10AuChannel); }},
    {kWetLabsChlorophyllAbsorptionCalcId, [](In) { return DarkScaled(kCfgWetLabs, kWetLabsAc3); }},
    {kWetLabsChlorophyllConcentrationCalcId,
     [](In) {
       const DARK_SCALE_COEFF& c = Coefficients<DARK_SCALE_COEFF>(kCfgWetLabs, kWetLabsAc3);
       // Absorption is divided by the path length to get a concentration, and an unset path length
       // of zero gives 0 instead of a division by zero.
       return c.pathLength != 0.0 ? (Volt(kCfgWetLabs, kWetLabsAc3) - c.dark) * c.scale / c.pathLength : 0.0;
     }},
    {kWetStarFluorescenceCalcId, [](In in) { return DarkScaled(kCfgWetLabs, in.k == 1 ? kSecondWetStar : kWetStar); }},
    {kFrequencyCalcId,
     [](In in) {
       const double f = FrequencyOfChannel(in.k);
       // The counting types keep the temperature channel as frequency * 256 (the 24-bit
       // count the temperature equation divides too); the column shows Hz. A strain-gauge
       // pressure count on channel 2 is no frequency and is shown as counted.
       return Is2500Family(in.Type()) && in.k == 0 ? f / 256.0 : f;
     }},
    {kGeopotentialAnomalyCalcId, [](In in) { return in.run.geopotential; }},
    {kLatitudeCalcId, [](In in) { return in.Type() == 2502 ? Get185Variable(3) : Latitude(); }},
    {kLongitudeCalcId, [](In in) { return in.Type() == 2502 ? Get185Variable(4) : Longitude(); }},
    {kModuloErrorCountCalcId, [](In in) -> double { return in.run.modErrors; }},
    // The modulo byte, as a number: a text of the last three bytes would make the row
    // unreadable for every reader of the file.
    {kModuloWordCalcId, [](In) -> double { return ScanModulo(Scan()); }},
    {kNewPositionCalcId,
     [](In in) {
       const ScanBuffer& s = Scan();
       // The length test stands before the byte access and guards it. The flag is the lowest bit
       // of the same byte that holds the hemisphere signs.
       return NavigationInScans(in.run.settings.navigationMode) && s.length >= 10 &&
                      (s.bytes[ScanNavigationOffset(s) + 6] & 1)
                  ? 1.0
                  : 0.0;
     }},
    {kScansAveragedCalcId, [](In in) -> double { return in.run.averagedScans; }},
    {kObsBackscatterCalcId, [](In in) { return LinearSensorValue<OpBs>(kCfgObs, in.k); }},
    {kNephelometerTurbidityCalcId, [](In in) { return LinearSensorValue<NephChelsea>(kCfgNephelometerChelsea, in.k); }},
    {kDiffusionCalcId,
     [](In) {
       return Diffusion(Coefficients<LINEAR_COEFF>(kCfgDiffusion, 0), Volt(kCfgDiffusion, 1), Volt(kCfgDiffusion, 0));
     }},
    {kSeapointTurbidityCalcId,
     [](In in) {
       const GAIN_RANGE_COEFF& c = Coefficients<GAIN_RANGE_COEFF>(kCfgSeaTurbidityMeter, in.k);
       // The full scale of 500 is spread over the configured range: 2 V with a gain of 1 and a
       // range of 100 gives 10. A range of zero makes the value bad.
       return c.range != 0.0 ? Volt(kCfgSeaTurbidityMeter, in.k) * c.gain * 500.0 / c.range : kBadValue;
     }},
    {kLs6000TurbidityCalcId, Ls6000Turbidity},
    {kOxygenCalcId, CurrentOxygen},
    {kOxygenCurrentCalcId,
     [](In in) {
       const int sensor = OxygenCurrentSensor(in);
       return OxCur(Coefficients<OXY_COEFF>(sensor, 0), Volt(sensor, kOxygenCurrentChannel));
     }},
    {kIowOxygenCalcId,
     [](In) {
       return IowOxygen(Coefficients<POLY_COEFF>(kCfgIow, kIowOxygen),
                        Coefficients<LINEAR_COEFF>(kCfgIow, kIowOxygenTemperature), Volt(kCfgIow, kIowOxygen),
                        Volt(kCfgIow, kIowOxygenTemperature));
     }},
    {kOxygenSaturationCalcId,
     [](In in) {
       const double ml = OxS(in.T, in.S);
       return in.unitId == kUnitMilligramsPerLitre ? ml * 1.4291 : ml;
     }},
    {kTdwOxygenCalcId, TdwOxygen},
    {kOxygenTemperatureCalcId,
     [](In in) {
       const int sensor = OxygenCurrentSensor(in);
       return OxTemp(Coefficients<OXY_COEFF>(sensor, 0), Volt(sensor, kOxygenTemperatureChannel));
     }},
    {kTdwOxygenVoltageCalcId, [](In in) { return Volt(OxygenVoltageSensor(in), 0); }},
    {kRedoxPotentialCalcId, [](In in) { return LinearSensorValue<OxRP>(kCfgOrp, in.k); }},
    {kParCalcId, [](In in) { return SensorValue<PAR_COEFF, LightPar>(kCfgPar, in.k); }},
    {kPhCalcId, [](In in) { return pH(Coefficients<PH_COEFF>(kCfgPh, in.k), Volt(kCfgPh, in.k), in.T); }},
    {kPlumeAnomalyCalcId, PlumeAnomaly},
    {kPotentialTemperatureCalcId, PotentialTemperature},
    {kPotentialTemperatureAnomalyCalcId, PotentialTemperatureAnomaly},
    {kPressureCalcId, PressureColumn},
    {kDigiquartzPressureCalcId, PressureColumn},
    {kFgpPressureCalcId, [](In in) { return LinearSensorValue<LinearSensor>(kCfgFgp, in.k); }},
    {kStrainGaugePressureCalcId, PressureColumn},
    {kPressureTemperatureCalcId, [](In) { return PressureTemperature(); }},
    {kPumpStatusCalcId, [](In) -> double { return ScanStatusBits(Scan()) & 1; }},
    {kSalinityCalcId, SalinityColumn},
    {kSalinityDifferenceCalcId, [](In in) { return S1(in) - in.S; }},
    {kScanCountCalcId, [](In in) -> double { return in.run.scanNumber + 1; }},
    {kSoundVelocityCalcId, SoundVelocity},
    {kIowSoundVelocityDifferenceCalcId,
     [](In in) { return SndVelC(in.S, in.T, in.P) - IowSoundVelocityValue(); }},
    {kIowSoundVelocityCalcId, [](In) { return IowSoundVelocityValue(); }},
    {kSurfaceParCalcId,
     [](In in) {
       // This type takes the sensor's voltage times its multiplier; the others go through the
       // 12-bit word and SLightPar.
       if (in.Type() == 140)
         return Volt(kCfgSurfacePar, 0) * Coefficients<PAR_COEFF>(kCfgSurfacePar, 0).multiplier;
       return SurfacePar();
     }},
    {kSpecificConductanceCalcId, [](In in) { return SpecificCond(PrimaryConductivity(in, in.T), in.T); }},
    {kSpecificVolumeAnomalyCalcId, [](In in) { return VolAn(Density(in.S, in.T, in.P), in.P); }},
    {kTemperatureCalcId, TemperatureColumn},
    {kTemperatureDifferenceCalcId, TemperatureDifference},
    {kThermostericAnomalyCalcId,
     [](In in) { return (1000.0 / (Density(in.S, in.T, 0.0) + 1000.0) - 0.97266) * 100000.0; }},
    {kElapsedTimeCalcId, ElapsedTime},
    {kTimeSecondsCalcId, InstrumentTime},
    {kUserPolynomialCalcId, [](In in) { return SensorValue<POLY_COEFF, UserPoly>(kCfgUserPolynomial + in.k, 0); }},
    {kVoltageCalcId, [](In in) { return VoltageOfWord(in.k); }},
    {kZapsCalcId, [](In in) { return LinearSensorValue<Zaps>(kCfgZaps, in.k); }},
    {kScufaFluorescenceCalcId, [](In in) { return LinearSensorValue<ScufaFL>(kCfgScufaFluorometer, in.k); }},
    {kScufaCorrectedFluorescenceCalcId,
     [](In in) {
       return ScufaCC(Coefficients<LINEAR_COEFF>(kCfgScufaFluorometer, in.k),
                      Coefficients<LINEAR_COEFF>(kCfgScufaTurbidity, in.k), Volt(kCfgScufaTurbidity, in.k),
                      Volt(kCfgScufaFluorometer, in.k));
     }},
    {kEcoAflFluorescenceCalcId, [](In) { return DarkScaled(kCfgEcoAfl, 0); }},
    {kScufaTurbidityCalcId, [](In in) { return LinearSensorValue<ScufaOBS>(kCfgScufaTurbidity, in.k); }},
    {kAlternatePressureCalcId, PressureColumn},
    {kReferenceTemperatureCalcId, ReferenceTemperature},
    {kAuxiliaryTemperatureCalcId, TemperatureColumn},
    {kTimeStampCalcId, TimeStamp},
    {kSeapointRhodamineCalcId, [](In) { return LinearSensorValue<SeapointRhoda>(kCfgSeapointRhodamine, 0); }},
    {kWetLabsCdomCalcId, [](In) { return LinearSensorValue<WetlabCDOM>(kCfgWetLabsCdom, 0); }},
    {kGtdOxygenPressureCalcId, [](In in) { return CalcGTDPressure(GtdOrdinal(in.calcId, in.k)); }},
    {kGtdOxygenTemperatureCalcId, [](In in) { return CalcGTDTemperature(GtdOrdinal(in.calcId, in.k)); }},
    {kGtdNitrogenPressureCalcId, [](In in) { return CalcGTDPressure(GtdOrdinal(in.calcId, in.k)); }},
    {kGtdNitrogenTemperatureCalcId, [](In in) { return CalcGTDTemperature(GtdOrdinal(in.calcId, in.k)); }},
    {kMethaneConcentrationCalcId,
     [](In) {
       return MethaneConc(Coefficients<POLY_COEFF>(kCfgMethaneConcentration, 0),
                          Coefficients<LINEAR_COEFF>(kCfgMethaneTemperature, 0), Volt(kCfgMethaneConcentration, 0),
                          Volt(kCfgMethaneTemperature, 0));
     }},
    {kMethaneTemperatureCalcId, [](In) { return LinearSensorValue<MethaneTemp>(kCfgMethaneTemperature, 0); }},
    {kNitrogenSaturationCalcId,
     [](In in) {
       const double ml = N2_SaturationCalc(in.T, in.S);
       return in.unitId == kUnitMilligramsPerLitre ? ml * 1.25043 : ml;
     }},
    {kLisstBeamAttenuationCalcId, [](In) { return LinearSensorValue<SuspSedBeamC>(kCfgLisstTransmission, 0); }},
    {kLisstTransmissionCalcId, [](In) { return LinearSensorValue<SuspSedOpticalTrans>(kCfgLisstTransmission, 0); }},
    {kLisstSauterMeanDiameterCalcId, LisstSauterMeanDiameter},
    {kLisstVolumeConcentrationCalcId, LisstVolumeConcentration},
    {kUvFluorescenceCalcId, [](In) { return LinearSensorValue<FluorescCUVA>(kCfgFluorometerCuva, 0); }},
    {kAuxiliaryPressureCalcId, AuxiliaryPressure},
    {kNonContactTemperatureCalcId, NonContactTemperature},
    {kAuxiliarySensorTemperatureCalcId, TemperatureColumn},
    {kNmeaTimeCalcId, [](In) { return static_cast<double>(Get185DateTime()); }},
    {kObs3PlusCalcId, [](In in) { return LinearSensorValue<OpBs3plus>(kCfgObs3Plus, in.k); }},
    {kNmeaDepthCalcId, [](In) { return BytesAt(AfterVoltages(), 3) * 0.1; }},
};

// The rows by calc id; null for an id the converter does not compute. A second row for
// one id stops the build.
constexpr std::array<Formula, kLastCalcId + 1> kFormulas = [] {
  // Value initialisation leaves each entry null, which is how CalculateColumn recognises an id
  // without a row.
  std::array<Formula, kLastCalcId + 1> formulas{};
  for (const FormulaRow& row : kFormulaRows) {
    // An id outside 0 to kLastCalcId stops the build as well, because an array access out of range
    // is not allowed in a constant expression.
    if (formulas[row.calcId] != nullptr) throw "two formulas for one calc id";
    formulas[row.calcId] = row.formula;
  }
  return formulas;
}();

// Writes the text with the column's own format when there is one, else with the format for the
// calc id and unit. The caller treats false as a conversion error.
bool FormatValue(int calcId, int unitId, double v, char* text, const ColumnFormat* format) {
  return format != nullptr ? format->Format(v, text) : GetFormatStr(calcId, unitId, v, text);
}

// Both Calculate overloads end here. Whatever happens, the text is formatted and a value returned,
// so a row keeps its columns; failures are recorded in run.calcError for the caller.
double CalculateColumn(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                       const ColumnFormat* format) {
  Run& run = ActiveRun();
  t_missing = false;
  // Measured columns of a damaged scan are set bad before any formula runs, so no bytes of that
  // scan are interpreted. The counts listed in KeptOnDamagedScan go on to their formulas.
  if (run.scan != nullptr && run.scan->damaged && !KeptOnDamagedScan(calcId)) {
    if (!FormatValue(calcId, unitId, kBadValue, text, format)) run.calcError = true;
    return kBadValue;
  }
  // The range is tested before the table is indexed, so a negative or too large id takes the same
  // error path as an id without a row.
  const Formula formula = calcId >= 0 && calcId <= kLastCalcId ? kFormulas[calcId] : nullptr;
  if (formula == nullptr) {
    const std::string what = "id = " + std::to_string(calcId) + ", ordinal = " + std::to_string(ordinal) +
                             ", units = " + std::to_string(unitId);
    DisplayErrorText("Error --> did not know how to convert ", what.c_str());
    run.calcError = true;
    GetFormatStr(calcId, unitId, kUnknownValue, text);
    return kUnknownValue;
  }
  double v = formula(ColumnInputs{run, T, S, P, calcId, ordinal, unitId});
  // The flag and the finiteness test work together: the first catches input that was absent, the
  // second an infinity or NaN from the arithmetic, such as a division by zero or a logarithm
  // outside its range.
  if (t_missing || !std::isfinite(v)) v = kBadValue;
  // A formatting failure marks the run but leaves the value, so the number returned still stands.
  if (!FormatValue(calcId, unitId, v, text, format)) run.calcError = true;
  return v;
}

}  // namespace

// Uses the standard format of the calc id and unit; the overload below takes the column's own
// format by reference and so cannot be given none.
double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text) {
  return CalculateColumn(T, S, P, calcId, ordinal, unitId, text, nullptr);
}

double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                 const ColumnFormat& format) {
  return CalculateColumn(T, S, P, calcId, ordinal, unitId, text, &format);
}

}  // namespace castflow::rawdecode
