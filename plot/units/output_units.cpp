/*
 * Converts lengths between millimetres, inches and points, with millimetres as the common middle
 * step.
 */
#include "plot/units/output_units.h"

#include "plot/setup/output_options.h"

namespace castflow::plot {

double MillimetersToInches(double x) { return x * kMillimetersToInches; }
double InchesToMillimeters(double x) { return x * kInchesToMillimeters; }
double MillimetersToPoints(double x) { return x * kMillimetersToInches * kPointsPerInch; }
// The last factor is 1/72, the inverse of kPointsPerInch: 72 points give 25.4 mm.
double PointsToMillimeters(double x) { return x * kInchesToMillimeters * 0.013888888888888888; }

double ConvertSizeUnits(int from, int to, double value) {
  // Equal units skip the detour and its small drift: 1 inch to points gives 1 * 25.4 * 0.03937008
  // * 72, about 72.0000023.
  if (from == to) return value;
  double millimetres = value;
  switch (from) {
    case OUTPUT_UNITS_MILLIMETERS:
      break;
    case OUTPUT_UNITS_INCHES:
      millimetres = InchesToMillimeters(value);
      break;
    case OUTPUT_UNITS_POINTS:
      millimetres = PointsToMillimeters(value);
      break;
    default:
      // An unknown source unit returns the input before the target is looked at.
      return value;
  }
  switch (to) {
    case OUTPUT_UNITS_MILLIMETERS:
      return millimetres;
    case OUTPUT_UNITS_INCHES:
      return MillimetersToInches(millimetres);
    case OUTPUT_UNITS_POINTS:
      return MillimetersToPoints(millimetres);
    default:
      return value;
  }
}

}  // namespace castflow::plot
