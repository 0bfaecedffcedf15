/*
 * Looks up how an instrument setting is presented: the text beside its control, its name in
 * messages and the rule its number must meet. The lookup walks a constant table and returns a copy
 * of the matching row, or a row built from the key itself when none matches. The pressure sensor
 * choices are a second constant table, handed out as a pointer and a count.
 */
#include "platform/rigsetup_ui/instrument_setting_fields.h"

#include <cstring>
#include <iterator>

#include "platform/rigsetup/instrument_types.h"

namespace castflow {
namespace {

using F = InstrumentSettingField;

// The last two numbers matter under kRange only and stand at 0 elsewhere. Longitude runs from -180
// to 360 so that both ways of writing a western position pass: 10 degrees west is -10 or 350.
const InstrumentSettingField kFields[] = {
    {"frequency_channels", "Frequency channels", "Frequency channels", F::kAtLeastZero, 0, 0},
    {"voltage_channels", "Voltage channels", "Voltage channels", F::kAtLeastZero, 0, 0},
    {"frequencies_suppressed", "Frequencies suppressed", "Frequencies suppressed", F::kAtLeastZero, 0, 0},
    {"voltage_words_suppressed", "Voltage words suppressed", "Voltage words suppressed", F::kAtLeastZero, 0, 0},
    {"bytes_per_scan", "Bytes per scan", "Bytes per scan", F::kRange, 0, 4096},
    {"scan_rate", "Scan rate [Hz]", "Scan rate", F::kAboveZero, 0, 0},
    {"electronics_code", "Electronics code", "Electronics code", F::kAtLeastZero, 0, 0},
    {"voltage_range_code", "Voltage range code", "Voltage range code", F::kAtLeastZero, 0, 0},
    {"interval", "Sample interval [s]", "Sample interval", F::kAtLeastZero, 0, 0},
    {"averaged_scans", "Scans averaged", "Scans averaged", F::kAtLeastZero, 0, 0},
    {"fixed_pressure", "Fixed pressure [db]", "Fixed pressure", F::kAnyNumber, 0, 0},
    {"latitude", "Latitude [deg N]", "Latitude", F::kRange, -90, 90},
    {"longitude", "Longitude [deg E]", "Longitude", F::kRange, -180, 360},
    {"nmea_position", "NMEA position added", "NMEA position", F::kAnyNumber, 0, 0},
    {"nmea_depth", "NMEA depth added", "NMEA depth", F::kAnyNumber, 0, 0},
    {"scan_time", "Scan time added", "Scan time", F::kAnyNumber, 0, 0},
    {"surface_par", "Surface PAR added", "Surface PAR", F::kAnyNumber, 0, 0},
    {"extended_status", "Extended status byte", "Extended status", F::kAnyNumber, 0, 0},
    {"record_tags", "Tagged text records", "Tagged text records", F::kAnyNumber, 0, 0},
    {"record_conductivity", "Conductivity recorded", "Conductivity recorded", F::kAnyNumber, 0, 0},
    {"record_second_temperature", "Second temperature recorded", "Second temperature recorded", F::kAnyNumber, 0, 0},
    {"depth_in_feet", "Depth in feet", "Depth in feet", F::kAnyNumber, 0, 0},
};

const PressureSensorChoice kPressureChoices[] = {
    {kPressureStrainGauge, "Strain gauge (141)"},
    {kPressureQuartz, "Quartz (241)"},
    {kPressureQuartzCompensated, "Quartz, temperature compensated (242)"},
    {kPressureNone, "None, fixed pressure (267)"},
};

}  // namespace

InstrumentSettingField FindInstrumentSettingField(const char* key) {
  for (const InstrumentSettingField& field : kFields) {
    if (std::strcmp(field.key, key) == 0) return field;
  }
  // All three texts are the caller's own pointer, so the key must outlive the returned row.
  return {key, key, key, F::kAnyNumber, 0, 0};
}

// Writes through count without a test, so it must not be null. The array is static and callers
// must not free it.
const PressureSensorChoice* PressureSensorChoices(int* count) {
  *count = static_cast<int>(std::size(kPressureChoices));
  return kPressureChoices;
}

}  // namespace castflow
