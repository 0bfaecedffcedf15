// What the output options dialogs share: the names of the size sources, formats and
// orientations, the units line, and the size a source gives in the unit a dialog shows.
#pragma once

#include <string>

class QWidget;

namespace castflow::plot {

inline constexpr const char* SIZE_SOURCE_NAMES[3] = {"Chart View View Dimensions", "File Setup Tab Entries",
                                                     "Values Entered Below"};
inline constexpr const char* DATA_FORMAT_NAMES[3] = {"Metafile", "Jpeg", "Bitmap"};
inline constexpr const char* ORIENTATION_NAMES[3] = {"Driver Default", "Landscape", "Portrait"};
inline constexpr const char* SIZE_UNIT_NAMES[3] = {"Millimeters", "Inches", "Points"};

// "Units are in millimeters" ... ; unit -1: "Units are in pixels".
std::string UnitsText(int unit);
// A length in millimetres in `unit` (0 mm, 1 inches, 2 points).
double MillimetersIn(int unit, double millimeters);
// The plot window's client width and height in `unit`; pixels for unit -1.
void ViewSizeIn(const QWidget* plotArea, int unit, double* width, double* height);
// The computed size texts: "Width = %lf" (or "%d" for pixels, unit -1).
std::string WidthText(int unit, double value);
std::string HeightText(int unit, double value);

}  // namespace castflow::plot
