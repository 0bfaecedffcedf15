// Calibration coefficients of one sensor, as the equations take them.
//
// Where the equation library defines a sensor's coefficient record (TEMP_COEFF,
// COND_COEFF, OXY_COEFF, ...), the configuration holds exactly that record, so the
// calculator hands it straight to the equation. The few sets it does not define are
// declared here. Each set has a table of named fields: the names are the keys of the
// .con file.
#pragma once

#include <string_view>
#include <variant>

#include "platform/equation/oxygen.h"
#include "platform/equation/sensors.h"
#include "platform/rigsetup/sensor_kinds.h"

// Temperature of a pressure sensor from its raw value x (a 12-bit word, or counts * 5 /
// 65535 for the strain-gauge recorders): a0 + a1 x + a2 x^2, deg C.
struct PRESS_TEMP_COEFF {
  double a0 = 0.0, a1 = 1.0, a2 = 0.0;
};

// Quartz pressure sensor with the temperature of its compensation channel.
struct QUARTZ_PRESSURE_SET {
  PRESS_QUARTZ_COEFF pressure;
  PRESS_TEMP_COEFF temperature;
};

// Strain-gauge pressure sensor with its temperature.
struct STRAIN_PRESSURE_SET {
  PRESS_STRAIN_COEFF pressure;
  PRESS_TEMP_COEFF temperature;
};

// Optical sensors calibrated by a dark reading and a scale factor:
// value = (V - dark) * scale, divided by pathLength where a path enters.
struct DARK_SCALE_COEFF {
  double dark = 0.0, scale = 1.0;
  double pathLength = 0.25;  // metres
};

// Sensors read through an amplifier: value = V * gain * range factor + offset; range is
// the sensor's range setting (a range in units or the sensor's range code).
struct GAIN_RANGE_COEFF {
  double gain = 1.0, range = 1.0, offset = 0.0;
};

namespace castflow {

// One sensor's coefficients; std::monostate for a sensor without any.
using SensorCoefficients =
    std::variant<std::monostate, TEMP_COEFF, COND_COEFF, QUARTZ_PRESSURE_SET, STRAIN_PRESSURE_SET,
                 OXY_COEFF, LINEAR_COEFF, POLY_COEFF, ALTIMETER_COEFF, TRANSMISSOMETER_COEFF,
                 BEAM_COEFF, PAR_COEFF, PH_COEFF, DARK_SCALE_COEFF, GAIN_RANGE_COEFF>;

// The coefficient set, with its defaults, that a sensor of this form holds. The
// pressure form depends on the pressure sensor type: 241 and 242 quartz, 141 strain
// gauge, anything else (267: no sensor) none.
SensorCoefficients DefaultCoefficients(CoefficientForm form, int pressureSensorType);

// Calls fn(key, value) for every field of the set, in the order of the .con file.
template <class Fn>
void ForEachCoefficient(SensorCoefficients& set, Fn&& fn);
template <class Fn>
void ForEachCoefficient(const SensorCoefficients& set, Fn&& fn);

// Field tables, one per set, used by ForEachCoefficient.
struct CoefficientFieldTable {
  int count;
  const char* const* keys;
  double& (*get)(void* set, int index);
};
const CoefficientFieldTable& CoefficientFields(const SensorCoefficients& set);
void* CoefficientSetAddress(SensorCoefficients& set);

// Field by field comparison (exact).
bool CoefficientsEqual(const SensorCoefficients& a, const SensorCoefficients& b);

template <class Fn>
void ForEachCoefficient(SensorCoefficients& set, Fn&& fn) {
  const CoefficientFieldTable& table = CoefficientFields(set);
  void* address = CoefficientSetAddress(set);
  for (int i = 0; i < table.count; ++i) fn(std::string_view(table.keys[i]), table.get(address, i));
}

template <class Fn>
void ForEachCoefficient(const SensorCoefficients& set, Fn&& fn) {
  const CoefficientFieldTable& table = CoefficientFields(set);
  void* address = CoefficientSetAddress(const_cast<SensorCoefficients&>(set));
  for (int i = 0; i < table.count; ++i) {
    fn(std::string_view(table.keys[i]), static_cast<const double&>(table.get(address, i)));
  }
}

}  // namespace castflow
