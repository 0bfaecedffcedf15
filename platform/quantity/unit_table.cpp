/*
 * Looks up the display text of a unit id in a constant table by scanning its rows until the id
 * matches. The texts are string literals, so callers may keep the returned pointer and must not
 * free it.
 */
#include "platform/quantity/unit_table.h"

namespace castflow {
namespace {

// Each row carries its own id, so unlike the calculation names, a row's position has no meaning
// and gaps between ids would do no harm.
struct UnitRow {
  int id;
  const char* text;
};

// Ids 2, 3, 5, 6, 8, 9, 11-20, 22, 23, 27, 29-31, 33-37, 39-41, 44, 47, 48, 50-57 and
// 61-63 are fixed by the files and engines that use them. The others (1, 4, 7, 10, 21,
// 24-26, 28, 32, 38, 42, 43, 45, 46, 49, 58-60, 64-66) are our own choice.
constexpr UnitRow kUnits[] = {
    {1, "PSU"},
    {2, "cycles/hour"},
    {3, "db"},
    {4, "S/m"},
    {5, "IPTS-68, deg C"},
    {6, "ITS-90, deg C"},
    {7, "%"},
    {8, "IPTS-68, deg F"},
    {9, "ITS-90, deg F"},
    {10, "1/m"},
    {11, "density, kg/m^3"},
    {12, "doc/dt"},
    {13, "ft"},
    {14, "fresh water, ft"},
    {15, "salt water, ft"},
    {16, "ft/s"},
    {17, "Chen-Millero, ft/s"},
    {18, "Delgrosso, ft/s"},
    {19, "Wilson, ft/s"},
    {20, "ft/s^2"},
    {21, "deg"},
    {22, "hours"},
    {23, "Hz"},
    {24, "uA"},
    {25, "mV"},
    {26, "uE/m^2/s"},
    {27, "julian days"},
    {28, "mg/m^3"},
    {29, "m"},
    {30, "fresh water, m"},
    {31, "salt water, m"},
    {32, "m/s"},
    {33, "Chen-Millero, m/s"},
    {34, "Delgrosso, m/s"},
    {35, "Wilson, m/s"},
    {36, "m/s^2"},
    {37, "mg/l"},
    {38, "NTU"},
    {39, "minutes"},
    {40, "ml/l"},
    {41, "mS/cm"},
    {42, "10^-8 m^3/kg"},
    {43, "J/kg"},
    {44, "nMol"},
    {45, "dynamic meters"},
    {46, "umol/l"},
    {47, "% saturation"},
    {48, "psi"},
    {49, "10^-8 rad^2/m"},
    {50, "rad^2/m"},
    {51, "rad^2/s^2"},
    {52, "seconds"},
    {53, "sigma-theta, kg/m^3"},
    {54, "sigma-t, kg/m^3"},
    {55, "sigma-1, kg/m^3"},
    {56, "sigma-2, kg/m^3"},
    {57, "sigma-4, kg/m^3"},
    {58, "kPa"},
    {59, "FTU"},
    {60, "ug/l"},
    {61, "umol/kg"},
    {62, "uS/cm"},
    {63, "V"},
    {64, "seconds since 1970"},
    {65, "microns"},
    {66, "ul/l"},
};

}  // namespace

// Id 31 gives "salt water, m". An id without a row, such as -1 or 0, runs through the whole table
// and ends in the empty text. If an id were listed twice, the first row would win.
const char* UnitText(int unitId) {
  for (const UnitRow& row : kUnits) {
    if (row.id == unitId) return row.text;
  }
  return "";
}

}  // namespace castflow
