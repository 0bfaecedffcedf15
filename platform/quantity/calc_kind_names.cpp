/*
 * Turns a calculation id into its display name by using the id as a direct index into a constant
 * table. The position of a row is therefore its id, and the numbers in the trailing comments only
 * help the reader count. CalcKindName checks the range first and then indexes, while a
 * compile-time check ties the table's length to the same bound. Nothing is allocated or changed at
 * run time, so the order of calls does not matter.
 */
#include "platform/quantity/calc.h"

namespace castflow {
namespace {

// Display names by calculation id, 0 to 119. Id 99 names no variable.
constexpr const char* kKindNames[] = {
    "Acceleration",                                   // 0
    "Altimeter",                                      // 1
    "Average Sound Velocity",                         // 2
    "Beam Attenuation",                               // 3
    "Beam Attenuation, WET Labs",                     // 4
    "Beam Transmission",                              // 5
    "Beam Transmission, WET Labs",                    // 6
    "Bottles Closed",                                 // 7
    "Bottles Fired",                                  // 8
    "Bottle Confirm",                                 // 9
    "Buoyancy Frequency",                             // 10
    "Byte Count",                                     // 11
    "Conductivity",                                   // 12
    "Conductivity Difference, 2 - 1",                 // 13
    "PAR/Irradiance, Corrected",                      // 14
    "Density",                                        // 15
    "Density Difference, 2 - 1",                      // 16
    "Depth",                                          // 17
    "Descent Rate",                                   // 18
    "Dynamic Meters",                                 // 19
    "flag",                                           // 20
    "Fluorescence, Natural",                          // 21
    "Chlorophyll Concentration",                      // 22
    "Fluorescence, Product",                          // 23
    "Fluorescence, Chelsea",                          // 24
    "Fluorescence, Chelsea Mini",                     // 25
    "Fluorescence, Haardt Chlorophyll",               // 26
    "Fluorescence, Haardt Phycoerythrin",             // 27
    "Fluorescence, Haardt Yellow Substance",          // 28
    "Fluorescence, Seapoint",                         // 29
    "Fluorescence, Seatech",                          // 30
    "Fluorescence, Turner",                           // 31
    "Fluorescence, Turner 10-AU",                     // 32
    "Chlorophyll Absorption, WET Labs",               // 33
    "Chlorophyll Concentration, WET Labs",            // 34
    "Fluorescence, WET Labs WETstar",                 // 35
    "Frequency",                                      // 36
    "Geopotential Anomaly",                           // 37
    "Gravity",                                        // 38
    "Latitude",                                       // 39
    "Longitude",                                      // 40
    "Modulo Error Count",                             // 41
    "Modulo Word",                                    // 42
    "New Position",                                   // 43
    "Number of Scans Averaged",                       // 44
    "OBS, Backscatter",                               // 45
    "Turbidity, Nephelometer",                        // 46
    "Turbidity, Haardt",                              // 47
    "Diffusion",                                      // 48
    "Turbidity, Seapoint",                            // 49
    "Turbidity, LS 6000",                             // 50
    "Oxygen",                                         // 51
    "Oxygen Current",                                 // 52
    "Oxygen, IOW",                                    // 53
    "Oxygen Saturation",                              // 54
    "Oxygen, TDW 143",                                // 55
    "Oxygen Temperature",                             // 56
    "Oxygen Voltage, TDW 143",                        // 57
    "Oxidation Reduction Potential",                  // 58
    "PAR/Irradiance",                                 // 59
    "pH",                                             // 60
    "Plume Anomaly",                                  // 61
    "Potential Temperature",                          // 62
    "Potential Temperature Anomaly",                  // 63
    "Pressure",                                       // 64
    "Pressure, Digiquartz",                           // 65
    "Pressure, FGP",                                  // 66
    "Pressure, Strain Gauge",                         // 67
    "Pressure Temperature",                           // 68
    "Pump Status",                                    // 69
    "Salinity",                                       // 70
    "Salinity Difference, 2 - 1",                     // 71
    "Scan Count",                                     // 72
    "Number of Scans per Bin",                        // 73
    "Sound Velocity",                                 // 74
    "Sound Velocity Difference, IOW",                 // 75
    "Sound Velocity, IOW",                            // 76
    "PAR/Irradiance, Surface",                        // 77
    "Specific Conductance",                           // 78
    "Specific Volume Anomaly",                        // 79
    "Stability",                                      // 80
    "Temperature",                                    // 81
    "Temperature Difference, 2 - 1",                  // 82
    "Thermosteric Anomaly",                           // 83
    "Time, Elapsed",                                  // 84
    "Time, Instrument",                               // 85
    "User Defined",                                   // 86
    "Upoly",                                          // 87
    "Voltage, VTCT",                                  // 88
    "Voltage",                                        // 89
    "Zaps",                                           // 90
    "Fluorescence, SCUFA",                            // 91
    "Fluorescence, SCUFA Corrected",                  // 92
    "Fluorescence, WET Labs ECO-AFL",                 // 93
    "Turbidity, SCUFA",                               // 94
    "Pressure, Alternate Sensor",                     // 95
    "Temperature, Reference",                         // 96
    "Temperature, Auxiliary",                         // 97
    "Time, Instrument Stamp",                         // 98
    "",                                               // 99
    "Fluorescence, Seapoint Rhodamine",               // 100
    "CDOM, WET Labs",                                 // 101
    "Gas Tension, Oxygen Pressure",                   // 102
    "Gas Tension, Oxygen Temperature",                // 103
    "Gas Tension, Nitrogen Pressure",                 // 104
    "Gas Tension, Nitrogen Temperature",              // 105
    "Methane Concentration",                          // 106
    "Methane Temperature",                            // 107
    "Nitrogen Saturation",                            // 108
    "LISST, Beam Attenuation",                        // 109
    "LISST, Optical Transmission",                    // 110
    "LISST, Sauter Mean Diameter",                    // 111
    "LISST, Total Volume Concentration",              // 112
    "Fluorescence, UV",                               // 113
    "Pressure, Auxiliary",                            // 114
    "Temperature, Non-Contact",                       // 115
    "Temperature, Auxiliary Sensor",                  // 116
    "Time, NMEA",                                     // 117
    "OBS, 3+",                                        // 118
    "Depth, NMEA",                                    // 119
};

// Catches a row that was added or dropped, which would shift the name of each id after it. Two
// swapped rows keep the length at 120 and pass, so the order has to be kept by hand. The row for
// id 99 must stay for the same reason: without it, id 100 would pick up "CDOM, WET Labs", the name
// of id 101.
static_assert(sizeof(kKindNames) / sizeof(kKindNames[0]) == 120);

}  // namespace

// Returns a pointer to a string literal, which lives as long as the program, so callers may keep
// it and must not free it. Id 17 gives "Depth" and id 65 gives "Pressure, Digiquartz"; the unit is
// not part of the name and comes from UnitText.
const char* CalcKindName(int calcId) {
  // The last valid index is 119. Both -1 and 120 stop here and give an empty text instead of
  // reading outside the table, so the result is not null and can be printed directly. This literal
  // 120 and the one in the assertion above have to change together when ids are added.
  if (calcId < 0 || calcId >= 120) return "";
  return kKindNames[calcId];
}

}  // namespace castflow
