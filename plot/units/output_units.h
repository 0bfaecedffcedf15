// Units of the printer and metafile sizes and their conversions. The millimetre-to-inch
// factor is the stored constant 0.03937008 (not 1/25.4), so a size converted to inches
// and back is 10.00000032 for 10 mm: stored setups and their sizes rely on it.
#pragma once

inline constexpr int OUTPUT_UNIT_COUNT = 3;
// OutputUnits of CPrintOptions and CMetafileOptions (OUTPUT_UNITS_MILLIMETERS ...).
inline constexpr const char* OUTPUT_UNIT_NAMES[OUTPUT_UNIT_COUNT] = {"Millimeters", "Inches", "Points"};

namespace castflow::plot {

inline constexpr double kMillimetersToInches = 0.03937008;
inline constexpr double kInchesToMillimeters = 25.4;
inline constexpr double kPointsPerInch = 72.0;

double MillimetersToInches(double x);
double InchesToMillimeters(double x);
double MillimetersToPoints(double x);
double PointsToMillimeters(double x);
// `value` in unit `from` expressed in unit `to` (inches and points go through millimetres);
// unchanged when the units are equal or either is not a unit.
double ConvertSizeUnits(int from, int to, double value);

}  // namespace castflow::plot
