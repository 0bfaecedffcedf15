// The instrument configuration of one CTD: its settings and its sensor slots.
//
// CCTD is what a .con file holds once loaded (con_reader.h). Settings that an instrument
// type does not use keep their defaults and are still written and compared, so a file
// reads back exactly as it was written. CTarrowFamilyCTD is the configuration of the
// self-powered Tarrow recorders, which can also be deployed moored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rigsetup/coefficients.h"
#include "platform/rigsetup/instrument_types.h"
#include "platform/rigsetup/sensor_kinds.h"

// The data of one sensor slot.
struct SSensorData {
  castflow::SensorKind kind = castflow::SensorKind::Spare;
  int ordinal = 0;              // which sensor of its kind (see sensor_kinds.h)
  std::string serialNumber;     // as printed on the sensor; may be empty
  std::string calibrationDate;  // as written on the calibration sheet; may be empty
  castflow::SensorCoefficients coefficients;
};

class CSensor : public SSensorData {
 public:
  CSensor() = default;
  // A sensor of the kind with the default coefficients of its form; the pressure sensor
  // type chooses the form of a pressure sensor.
  CSensor(castflow::SensorKind kind, int ordinal, int pressureSensorType = 0);

  int GetCtdType() const { return castflow::GetSensorKindInfo(kind).ctdType; }
  const char* GetName() const { return castflow::GetSensorKindInfo(kind).name; }
  bool IsSpare() const { return kind == castflow::SensorKind::Spare; }

  // The coefficient set when the sensor holds one of type T, else null.
  template <class T>
  T* GetCoefficients() { return std::get_if<T>(&coefficients); }
  template <class T>
  const T* GetCoefficients() const { return std::get_if<T>(&coefficients); }

  bool operator==(const CSensor& other) const;
};

// Instrument settings. Counts and codes are as the raw data converter reads them.
struct SCTD_Data {
  int pressureSensorType = castflow::kPressureStrainGauge;  // 141, 241, 242 or 267
  int frequencyChannels = 2;       // leading channel slots before the voltage channels
  int voltageChannels = 0;         // voltage channels after them
  int frequenciesSuppressed = 0;   // deck units: frequency words left out of each scan
  int voltageWordsSuppressed = 0;  // deck units: voltage words left out of each scan
  int bytesPerScan = 0;            // bytes of one raw scan
  double scanRate = 1.0;           // scans per second
  int electronicsCode = 0;         // 279/280 recorder firmware, 755 16-bit converter, 810 signed counts
  int voltageRangeCode = 0;        // 1099, 670: the deck unit's external voltage range
  double interval = 0.0;           // seconds between samples of a self-powered instrument
  int averagedScans = 1;           // scans averaged into one recorded scan
  double fixedPressure = 0.0;      // decibars, when there is no pressure sensor (267)
  int nmeaPosition = 0;            // NMEA latitude and longitude added to the data
  int nmeaDepth = 0;               // NMEA depth added to every scan
  int scanTime = 0;                // the instrument's time stamp added to every scan
  int surfacePar = 0;              // surface PAR added to every scan
  int extendedStatus = 0;          // status byte layout with the last voltage bytes after it
  int recordTags = 0;              // text records: values carry tags ("t1=")
  int recordConductivity = 0;      // text records: conductivity is included
  int recordSecondTemperature = 0; // text records: a second (remote) temperature is included
  double latitude = 0.0;           // degrees north, used when the data carry none
  double longitude = 0.0;          // degrees east
  int depthInFeet = 0;             // depth and descent rate in feet

  bool operator==(const SCTD_Data&) const = default;
};

class CCTD {
 public:
  static constexpr int kMaxSensors = 20;

  explicit CCTD(int instrumentType);
  virtual ~CCTD() = default;

  // A copy of the same class.
  virtual std::unique_ptr<CCTD> Clone() const;
  // Same class, instrument type, settings and sensors.
  virtual bool Equals(const CCTD& other) const;
  // Takes the settings and sensors of src, which must be of the same class and
  // instrument type; false (nothing changed) otherwise.
  virtual bool CopyFrom(const CCTD& src);
  bool operator==(const CCTD& other) const { return Equals(other); }
  bool operator!=(const CCTD& other) const { return !Equals(other); }

  int GetInstrumentType() const { return m_InstrumentType; }
  const char* GetModelName() const;
  virtual bool IsTarrowFamily() const { return false; }

  SCTD_Data& Data() { return m_Data; }
  const SCTD_Data& Data() const { return m_Data; }

  int GetSensorCount() const { return static_cast<int>(m_Sensors.size()); }
  CSensor& GetSensor(int slot) { return m_Sensors.at(slot); }
  const CSensor& GetSensor(int slot) const { return m_Sensors.at(slot); }
  std::vector<CSensor>& Sensors() { return m_Sensors; }
  const std::vector<CSensor>& Sensors() const { return m_Sensors; }
  // Frequency plus voltage channels.
  int GetChannelCount() const { return m_Data.frequencyChannels + m_Data.voltageChannels; }

  // Slot of the sensor with this CCTD sensor type id and ordinal; -1 when there is none.
  int FindSensor(int ctdType, int ordinal) const;
  int FindSensor(castflow::SensorKind kind, int ordinal) const;

  // Empty when the configuration can be used and written, else why not; *slot (when
  // given) is the sensor slot the reason is about, -1 for the instrument settings.
  std::string Validate(int* slot = nullptr) const;

 protected:
  CCTD(const CCTD&) = default;
  CCTD& operator=(const CCTD&) = default;

 private:
  int m_InstrumentType;
  SCTD_Data m_Data;
  std::vector<CSensor> m_Sensors;
};

class CTarrowFamilyCTD : public CCTD {
 public:
  explicit CTarrowFamilyCTD(int instrumentType) : CCTD(instrumentType) {}

  std::unique_ptr<CCTD> Clone() const override;
  bool Equals(const CCTD& other) const override;
  bool CopyFrom(const CCTD& src) override;
  bool IsTarrowFamily() const override { return true; }

  // Deployed moored: samples at the configured interval instead of profiling.
  int GetMoored() const { return m_Moored; }
  void SetMoored(int moored) { m_Moored = moored ? 1 : 0; }

 private:
  int m_Moored = 0;
};

namespace castflow {

// A new, empty configuration of the class that describes the instrument type; null for
// a type the suite does not know.
std::unique_ptr<CCTD> MakeCTD(int instrumentType);

}  // namespace castflow
