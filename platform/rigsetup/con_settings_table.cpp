/*
 * Holds the one list that ties each instrument setting's key to its field in SCTD_Data. The reader
 * walks it to require and store the values, and the writer walks it to print them, so a row added
 * here takes effect in both directions.
 */
#include "platform/rigsetup/con_settings_table.h"

#include <iterator>

namespace castflow {
namespace {

using K = ConSettingKey;

// Each row sets just the member pointer that its kind calls for; Int and Flag both use the int
// field. The row order is the order of writing. A new row also makes its key compulsory, so files
// without it are refused.
const ConSettingKey kKeys[] = {
    {"pressure_sensor", K::Int, &SCTD_Data::pressureSensorType, nullptr},
    {"frequency_channels", K::Int, &SCTD_Data::frequencyChannels, nullptr},
    {"voltage_channels", K::Int, &SCTD_Data::voltageChannels, nullptr},
    {"frequencies_suppressed", K::Int, &SCTD_Data::frequenciesSuppressed, nullptr},
    {"voltage_words_suppressed", K::Int, &SCTD_Data::voltageWordsSuppressed, nullptr},
    {"bytes_per_scan", K::Int, &SCTD_Data::bytesPerScan, nullptr},
    {"scan_rate", K::Double, nullptr, &SCTD_Data::scanRate},
    {"electronics_code", K::Int, &SCTD_Data::electronicsCode, nullptr},
    {"voltage_range_code", K::Int, &SCTD_Data::voltageRangeCode, nullptr},
    {"interval", K::Double, nullptr, &SCTD_Data::interval},
    {"averaged_scans", K::Int, &SCTD_Data::averagedScans, nullptr},
    {"fixed_pressure", K::Double, nullptr, &SCTD_Data::fixedPressure},
    {"nmea_position", K::Flag, &SCTD_Data::nmeaPosition, nullptr},
    {"nmea_depth", K::Flag, &SCTD_Data::nmeaDepth, nullptr},
    {"scan_time", K::Flag, &SCTD_Data::scanTime, nullptr},
    {"surface_par", K::Flag, &SCTD_Data::surfacePar, nullptr},
    {"extended_status", K::Flag, &SCTD_Data::extendedStatus, nullptr},
    {"record_tags", K::Flag, &SCTD_Data::recordTags, nullptr},
    {"record_conductivity", K::Flag, &SCTD_Data::recordConductivity, nullptr},
    {"record_second_temperature", K::Flag, &SCTD_Data::recordSecondTemperature, nullptr},
    {"latitude", K::Double, nullptr, &SCTD_Data::latitude},
    {"longitude", K::Double, nullptr, &SCTD_Data::longitude},
    {"depth_in_feet", K::Flag, &SCTD_Data::depthInFeet, nullptr},
};

}  // namespace

// The array is static, so the pointer stays valid; count must not be null.
const ConSettingKey* ConSettingKeys(int* count) {
  *count = static_cast<int>(std::size(kKeys));
  return kKeys;
}

}  // namespace castflow
