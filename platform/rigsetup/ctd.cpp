/*
 * Builds, copies, compares and checks instrument configurations. MakeCTD picks the class from the
 * instrument table, and the virtual Clone, Equals and CopyFrom preserve that class for callers who
 * hold a plain CCTD. The base versions of Equals and CopyFrom compare the dynamic types first, and
 * the CTarrowFamilyCTD overrides rely on this for their casts. Validate goes through the settings,
 * then the slots, and returns the first problem it meets as text.
 */
#include "platform/rigsetup/ctd.h"

#include <cmath>
#include <typeinfo>

namespace castflow {

std::unique_ptr<CCTD> MakeCTD(int instrumentType) {
  const InstrumentTypeInfo* info = FindInstrumentType(instrumentType);
  if (info == nullptr) return nullptr;
  if (info->tarrowFamily) return std::make_unique<CTarrowFamilyCTD>(instrumentType);
  return std::make_unique<CCTD>(instrumentType);
}

}  // namespace castflow

using castflow::SensorKind;

CSensor::CSensor(SensorKind kind_, int ordinal_, int pressureSensorType) {
  kind = kind_;
  ordinal = ordinal_;
  coefficients = castflow::DefaultCoefficients(castflow::GetSensorKindInfo(kind_).form, pressureSensorType);
}

bool CSensor::operator==(const CSensor& other) const {
  return kind == other.kind && ordinal == other.ordinal && serialNumber == other.serialNumber &&
         calibrationDate == other.calibrationDate &&
         castflow::CoefficientsEqual(coefficients, other.coefficients);
}

CCTD::CCTD(int instrumentType) : m_InstrumentType(instrumentType) {}

// The copy constructor is protected and out of reach for make_unique, hence the plain new. A
// derived class has to override Clone, or its copies would be sliced to CCTD.
std::unique_ptr<CCTD> CCTD::Clone() const { return std::unique_ptr<CCTD>(new CCTD(*this)); }

bool CCTD::Equals(const CCTD& other) const {
  return typeid(*this) == typeid(other) && m_InstrumentType == other.m_InstrumentType &&
         m_Data == other.m_Data && m_Sensors == other.m_Sensors;
}

bool CCTD::CopyFrom(const CCTD& src) {
  // Tested before the first assignment, so false means nothing was changed. typeid sees the
  // dynamic class, so a CCTD and a CTarrowFamilyCTD do not match, whichever side is asked.
  if (typeid(*this) != typeid(src) || m_InstrumentType != src.m_InstrumentType) return false;
  m_Data = src.m_Data;
  m_Sensors = src.m_Sensors;
  return true;
}

const char* CCTD::GetModelName() const {
  const castflow::InstrumentTypeInfo* info = castflow::FindInstrumentType(m_InstrumentType);
  return info != nullptr ? info->name : "unknown instrument";
}

int CCTD::FindSensor(int ctdType, int ordinal) const {
  SensorKind kind;
  if (!castflow::SensorKindFromCtdType(ctdType, &kind)) return -1;
  return FindSensor(kind, ordinal);
}

int CCTD::FindSensor(SensorKind kind, int ordinal) const {
  for (int i = 0; i < GetSensorCount(); ++i) {
    if (m_Sensors[i].kind == kind && m_Sensors[i].ordinal == ordinal) return i;
  }
  return -1;
}

namespace {

bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace

// The order matters: the pressure type is known to be valid before it selects the expected
// coefficient form, and the counts are bounded before they are compared with the slots. *slot
// stays -1 during the settings checks and follows the loop index after that.
std::string CCTD::Validate(int* slot) const {
  if (slot != nullptr) *slot = -1;
  if (castflow::FindInstrumentType(m_InstrumentType) == nullptr) {
    return "instrument type " + std::to_string(m_InstrumentType) + " is not known";
  }
  const SCTD_Data& d = m_Data;
  const int p = d.pressureSensorType;
  if (p != castflow::kPressureStrainGauge && p != castflow::kPressureQuartz &&
      p != castflow::kPressureQuartzCompensated && p != castflow::kPressureNone) {
    return "pressure sensor type " + std::to_string(p) + " is not one of 141, 241, 242 and 267";
  }
  // Each count is bounded before the two are added.
  if (d.frequencyChannels < 0 || d.voltageChannels < 0 || d.frequencyChannels > kMaxSensors ||
      d.voltageChannels > kMaxSensors || GetChannelCount() > kMaxSensors) {
    return "frequency and voltage channels must be 0 or more and together at most 20";
  }
  if (d.frequenciesSuppressed < 0 || d.frequenciesSuppressed > d.frequencyChannels) {
    return "suppressed frequencies must lie between 0 and the frequency channels";
  }
  // Two voltage channels share a word and an odd one takes a word of its own: 5 channels make (5 +
  // 1) / 2 = 3 words.
  if (d.voltageWordsSuppressed < 0 || d.voltageWordsSuppressed > (d.voltageChannels + 1) / 2) {
    return "suppressed voltage words must lie between 0 and the voltage words";
  }
  if (d.bytesPerScan < 0 || d.bytesPerScan > 4096) return "bytes per scan must lie between 0 and 4096";
  // The isfinite test is needed for NaN, which compares false with the bound and would pass the
  // second test.
  if (!std::isfinite(d.scanRate) || d.scanRate <= 0.0) return "scan rate must be greater than 0";
  if (!std::isfinite(d.interval) || d.interval < 0.0) return "interval must be 0 or more";
  if (d.averagedScans < 0) return "averaged scans must be 0 or more";
  if (!std::isfinite(d.fixedPressure)) return "fixed pressure must be a number";
  if (!std::isfinite(d.latitude) || d.latitude < -90.0 || d.latitude > 90.0) {
    return "latitude must lie between -90 and 90";
  }
  // Accepts both ways of counting: 200 and -160 are the same meridian.
  if (!std::isfinite(d.longitude) || d.longitude < -180.0 || d.longitude > 360.0) {
    return "longitude must lie between -180 and 360";
  }
  for (int flag : {d.nmeaPosition, d.nmeaDepth, d.scanTime, d.surfacePar, d.extendedStatus,
                   d.recordTags, d.recordConductivity, d.recordSecondTemperature, d.depthInFeet}) {
    if (flag != 0 && flag != 1) return "options must be 0 or 1";
  }
  if (GetSensorCount() > kMaxSensors) return "more than 20 sensors";
  if (GetSensorCount() < GetChannelCount()) {
    return "every channel needs a sensor (" + std::to_string(GetChannelCount()) + " channels, " +
           std::to_string(GetSensorCount()) + " sensors); mark unused channels spare";
  }
  for (int i = 0; i < GetSensorCount(); ++i) {
    const CSensor& s = m_Sensors[i];
    if (slot != nullptr) *slot = i;
    const std::string which = "sensor " + std::to_string(i) + " (" + castflow::GetSensorKindInfo(s.kind).key + ")";
    int type, k;
    if (!castflow::CfgTypeOf(s.kind, s.ordinal, &type, &k)) {
      return which + ": ordinal " + std::to_string(s.ordinal) + " is not possible";
    }
    if (HasControlCharacter(s.serialNumber) || HasControlCharacter(s.calibrationDate)) {
      return which + ": serial number and calibration date must be one line of text";
    }
    const castflow::SensorCoefficients expected =
        castflow::DefaultCoefficients(castflow::GetSensorKindInfo(s.kind).form, p);
    // Compares which alternative the variant holds, not the numbers in it. A pressure slot can
    // fail here after pressureSensorType was changed alone.
    if (expected.index() != s.coefficients.index()) {
      return which + ": its coefficients are not of the form the sensor needs";
    }
    std::string bad;
    castflow::ForEachCoefficient(s.coefficients, [&](std::string_view key, const double& value) {
      if (bad.empty() && !std::isfinite(value)) bad = std::string(key);
    });
    if (!bad.empty()) return which + ": coefficient " + bad + " is not a finite number";
    // Several unused channels may be spare with the same ordinal, so spares skip the duplicate
    // search.
    if (s.IsSpare()) continue;
    // Looking only at earlier slots reports a pair at its later member: equal sensors in slots 1
    // and 4 are reported on 4.
    for (int j = 0; j < i; ++j) {
      if (m_Sensors[j].kind == s.kind && m_Sensors[j].ordinal == s.ordinal) {
        return which + ": the same sensor and ordinal as sensor " + std::to_string(j);
      }
    }
  }
  // Clears the index left by the loop, so success reports -1.
  if (slot != nullptr) *slot = -1;
  return {};
}

std::unique_ptr<CCTD> CTarrowFamilyCTD::Clone() const {
  return std::unique_ptr<CCTD>(new CTarrowFamilyCTD(*this));
}

bool CTarrowFamilyCTD::Equals(const CCTD& other) const {
  // Has to stay first: it establishes that other is a CTarrowFamilyCTD, which the cast below
  // depends on.
  if (!CCTD::Equals(other)) return false;
  return m_Moored == static_cast<const CTarrowFamilyCTD&>(other).m_Moored;
}

bool CTarrowFamilyCTD::CopyFrom(const CCTD& src) {
  // A refusal by the base returns before m_Moored is touched, so the copy is all or nothing.
  if (!CCTD::CopyFrom(src)) return false;
  m_Moored = static_cast<const CTarrowFamilyCTD&>(src).m_Moored;
  return true;
}
