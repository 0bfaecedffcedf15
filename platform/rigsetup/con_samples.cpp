/*
 * Builds instrument configurations from a fixed table of channel layouts, looked up by instrument
 * type. MakeDefaultCTD turns a layout into a configuration with default coefficients.
 * MakeSampleCTD starts from that result, adds a position and has Calibrate fill in each sensor
 * that is not a spare, and WriteSampleConFile passes the outcome to WriteConFile. An unknown type
 * shows up as a null layout and travels up as a null configuration, which only the writing
 * function turns into an error text.
 */
#include "platform/rigsetup/con_samples.h"

#include <vector>

#include "platform/rigsetup/con_file.h"

namespace castflow {
namespace {

using K = SensorKind;

struct Slot {
  SensorKind kind;
  int ordinal;
};

// Frequency and voltage slots are kept apart because Build takes the two channel counts from their
// sizes.
struct Layout {
  int type;
  int pressureSensor;
  std::vector<Slot> frequencySlots;
  std::vector<Slot> voltageSlots;
  double scanRate;
  double interval;
  int averagedScans;
  int electronicsCode;
  int voltageRangeCode;
};

const std::vector<Slot> kTCP = {{K::Temperature, 0}, {K::Conductivity, 0}, {K::Pressure, 0}};
const std::vector<Slot> kProfilerVolts = {
    {K::OxygenVoltage, 0}, {K::Transmissometer, 0}, {K::WetStar, 0}, {K::Par, 0}};

// The table is built at the first call and copies kTCP and kProfilerVolts, so that call must come
// after this file's globals are initialized. It is never changed afterwards, so returned pointers
// stay valid while the program runs.
const Layout* FindLayout(int type) {
  static const std::vector<Layout> layouts = {
      {8, kPressureQuartz,
       {{K::Temperature, 0}, {K::Conductivity, 0}, {K::Pressure, 0}, {K::Temperature, 1}, {K::Conductivity, 1}},
       {{K::OxygenCurrent, 0}, {K::OxygenTemperature, 0}, {K::Transmissometer, 0}, {K::FluorometerChelsea, 0},
        {K::Par, 0}, {K::Altimeter, 0}, {K::OxygenVoltage, 0}, {K::Spare, 0}},
       24.0, 0.0, 1, 0, 0},
      {135, kPressureQuartz, kTCP, {{K::OxygenCurrent, 0}, {K::OxygenTemperature, 0}}, 24.0, 0.0, 1, 0, 1099},
      {254, kPressureQuartz, kTCP,
       {{K::OxygenCurrent, 0}, {K::OxygenTemperature, 0}, {K::Transmissometer, 0}, {K::Par, 0}}, 24.0, 0.0, 1, 0, 0},
      {780, kPressureQuartz, kTCP,
       {{K::OxygenCurrent, 0}, {K::OxygenTemperature, 0}, {K::Transmissometer, 0}, {K::FluorometerSeatech, 0},
        {K::Par, 0}, {K::Altimeter, 0}, {K::Obs, 0}, {K::Spare, 0}},
       24.0, 0.0, 1, 0, 670},
      {136, kPressureStrainGauge, kTCP, kProfilerVolts, 2.0, 10.0, 1, 0, 0},
      {137, kPressureStrainGauge, kTCP, kProfilerVolts, 2.0, 10.0, 1, 0, 0},
      {139, kPressureStrainGauge, kTCP,
       {{K::OxygenCurrent, 0}, {K::OxygenTemperature, 0}, {K::Transmissometer, 0}, {K::FluorometerSeatech, 0},
        {K::Par, 0}, {K::Altimeter, 0}},
       8.0, 0.0, 8, 279, 0},
      {140, kPressureNone, kTCP, {}, 1.0, 10.0, 1, 0, 0},
      {2500, kPressureStrainGauge, kTCP, kProfilerVolts, 4.0, 10.0, 1, 0, 0},
      {2501, kPressureStrainGauge, kTCP, kProfilerVolts, 4.0, 10.0, 1, 0, 0},
      {2502, kPressureNone, {{K::Temperature, 0}, {K::Conductivity, 0}}, {}, 1.0, 1.0, 1, 0, 0},
      {2503, kPressureStrainGauge, kTCP,
       {{K::OxygenVoltage, 0}, {K::Transmissometer, 0}, {K::FluorometerSeapoint, 0}, {K::Par, 0}},
       16.0, 0.0, 1, 0, 0},
  };
  for (const Layout& layout : layouts) {
    if (layout.type == type) return &layout;
  }
  return nullptr;
}

// Uses the result of MakeCTD without a test, so every type in the layout table must be one that
// MakeCTD knows.
std::unique_ptr<CCTD> Build(const Layout& layout) {
  std::unique_ptr<CCTD> ctd = MakeCTD(layout.type);
  SCTD_Data& d = ctd->Data();
  d.pressureSensorType = layout.pressureSensor;
  // The channel counts also determine the scan length below, where an odd voltage count is rounded
  // up to a full pair. Type 8 has 5 frequencies and 8 voltages: 15 + 12 + 3 = 30 bytes. Type 140
  // has 3 and none: 9 + 0 + 3 = 12.
  d.frequencyChannels = static_cast<int>(layout.frequencySlots.size());
  d.voltageChannels = static_cast<int>(layout.voltageSlots.size());
  // Three bytes per frequency, two 12-bit voltages per three bytes, three bytes of
  // pressure temperature, status and modulo count.
  d.bytesPerScan = 3 * d.frequencyChannels + 3 * ((d.voltageChannels + 1) / 2) + 3;
  d.scanRate = layout.scanRate;
  d.interval = layout.interval;
  d.averagedScans = layout.averagedScans;
  d.electronicsCode = layout.electronicsCode;
  d.voltageRangeCode = layout.voltageRangeCode;
  if (layout.type == 2502) {
    d.recordTags = 1;
    d.recordConductivity = 1;
  }
  // Frequency sensors go in before voltage sensors, each group in table order. The position in
  // this list becomes the number in the file's [sensor n] header.
  for (const auto* slots : {&layout.frequencySlots, &layout.voltageSlots}) {
    for (const Slot& slot : *slots) ctd->Sensors().emplace_back(slot.kind, slot.ordinal, layout.pressureSensor);
  }
  return ctd;
}

// Published calibration forms with values that give ocean-like readings.
void Calibrate(CSensor& s, int serial) {
  s.serialNumber = std::to_string(serial);
  // The remainder keeps the day between 10 and 27, so it has two digits and exists in the month.
  // Serial 2301 leaves 15 and gives day 25.
  s.calibrationDate = "2024-03-" + std::to_string(10 + serial % 18);
  const double second = s.ordinal == 1 ? 1.0001 : 1.0;  // a secondary sensor reads a little apart
  // The branch follows the coefficient set the sensor holds, not its kind, so kinds that share a
  // set share values unless the branch looks at s.kind. A set with no branch here keeps its
  // defaults. The braced values go by position: reordering the fields of a coefficient struct
  // would silently reassign them.
  if (auto* c = s.GetCoefficients<TEMP_COEFF>()) {
    *c = TEMP_COEFF{4.3e-3 * second, 6.0e-4, 2.3e-5, 2.1e-6, 1000.0, 1.0, 0.0};
  } else if (auto* c = s.GetCoefficients<COND_COEFF>()) {
    *c = COND_COEFF{-4.0, 0.59 * second, -1.2e-3, 1.7e-4, 3.25e-6, -9.57e-8, 1.0, 0.0};
  } else if (auto* c = s.GetCoefficients<QUARTZ_PRESSURE_SET>()) {
    c->pressure = PRESS_QUARTZ_COEFF{-4.6e4, -0.7, 1.3e-2, 0.037, 0.0, 30.0048, -3e-4, 4e-6, 3e-9, 0.0, 1.0, 0.0};
    // The 12-bit word 0 gives -10 deg C, 2800 gives 25 and 4095 about 41.2.
    c->temperature = PRESS_TEMP_COEFF{-10.0, 0.0125, 0.0};
  } else if (auto* c = s.GetCoefficients<STRAIN_PRESSURE_SET>()) {
    c->pressure = PRESS_STRAIN_COEFF{-40.0, 0.048, 0.0, 0.0, 0.0, 0.0, 25.0, -3e-4, 0.0, 0.0};
    c->temperature = PRESS_TEMP_COEFF{-41.1733, 0.028927, 0.0};
  } else if (auto* c = s.GetCoefficients<OXY_COEFF>()) {
    // Starts from the defaults, so fields that the chosen branch does not name keep them.
    OXY_COEFF o;
    if (s.kind == K::OxygenCurrent) {
      o.soc = 2.5; o.boc = 0.0; o.tcor = -0.033; o.pcor = 1.5e-4; o.tau = 2.0; o.wt = 0.67;
      o.currentSlope = 0.5; o.currentOffset = 0.0; o.tempSlope = 8.9; o.tempOffset = -5.0;
    } else {
      o.soc = 0.45; o.voffset = -0.5; o.tcor = 0.0014; o.pcor = 1.2e-4;
    }
    o.window = 2.0;
    *c = o;
  } else if (auto* c = s.GetCoefficients<TRANSMISSOMETER_COEFF>()) {
    *c = TRANSMISSOMETER_COEFF{20.0, -0.5, 0.25};
  } else if (auto* c = s.GetCoefficients<PAR_COEFF>()) {
    *c = PAR_COEFF{1.0, 0.0, 4.0e10, 1.0, 0.0};
  } else if (auto* c = s.GetCoefficients<ALTIMETER_COEFF>()) {
    *c = ALTIMETER_COEFF{15.0, 0.0};
  } else if (auto* c = s.GetCoefficients<DARK_SCALE_COEFF>()) {
    *c = DARK_SCALE_COEFF{0.05, 12.0, 0.25};
  } else if (auto* c = s.GetCoefficients<BEAM_COEFF>()) {
    *c = BEAM_COEFF{0.06, 4.7, 0.25};
  } else if (auto* c = s.GetCoefficients<LINEAR_COEFF>()) {
    *c = LINEAR_COEFF{s.kind == K::Obs ? 20.0 : 10.0, 0.0};
  }
}

}  // namespace

std::unique_ptr<CCTD> MakeDefaultCTD(int instrumentType) {
  const Layout* layout = FindLayout(instrumentType);
  return layout != nullptr ? Build(*layout) : nullptr;
}

std::unique_ptr<CCTD> MakeSampleCTD(int instrumentType) {
  std::unique_ptr<CCTD> ctd = MakeDefaultCTD(instrumentType);
  if (!ctd) return nullptr;
  ctd->Data().latitude = 54.32;
  ctd->Data().longitude = 10.15;
  int serial = 2301;
  // Spares use up no serial number. Type 8 has 13 slots with one spare, so its sensors run from
  // 2301 to 2312.
  for (CSensor& s : ctd->Sensors()) {
    if (!s.IsSpare()) Calibrate(s, serial++);
  }
  return ctd;
}

bool WriteSampleConFile(const std::string& path, int instrumentType, std::string* error) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(instrumentType);
  if (!ctd) {
    if (error) *error = "instrument type " + std::to_string(instrumentType) + " is not known";
    return false;
  }
  return WriteConFile(path, *ctd, error);
}

}  // namespace castflow
