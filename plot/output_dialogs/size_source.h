// What the output options dialogs share: the names of the size sources, formats and
// orientations, the units line, and the size a source gives in the unit a dialog shows.
#pragma once

#include <string>

#include "platform/ui/dialog_template.h"

class QWidget;

namespace castflow::ui {
class DialogWindow;
}

namespace castflow::plot {

inline constexpr const char* SIZE_SOURCE_NAMES[3] = {"Chart View View Dimensions", "File Setup Tab Entries",
                                                     "Values Entered Below"};
inline constexpr const char* DATA_FORMAT_NAMES[3] = {"Metafile", "Jpeg", "Bitmap"};
inline constexpr const char* ORIENTATION_NAMES[3] = {"Driver Default", "Landscape", "Portrait"};

// "Units are in millimeters" ... ; unit -1: "Units are in pixels".
std::string UnitsText(int unit);
// The plot window's client width and height in `unit`; pixels for unit -1.
void ViewSizeIn(const QWidget* plotArea, int unit, double* width, double* height);
// The computed size texts: "Width = %lf" (or "%d" for pixels, unit -1).
std::string WidthText(int unit, double value);
std::string HeightText(int unit, double value);

// The controls of a size source: "Size determined by" with its list, the units line, the
// computed width and height texts, and the Width and Height labels with their edits in the
// texts' place.
struct SSizeControlIds {
  int sourceLabel, sourceList, units, widthText, heightText, widthLabel, heightLabel, widthEdit, heightEdit;
};

// Adds them below control `above` (gap 8), labels `labelWidth` and the list `listWidth`
// wide, then Cancel (8 below the height text, aligned with the list) and OK to its left,
// and sets the margins.
void AddSizeSourceControls(CBuildDlg& t, const SSizeControlIds& ids, int above, int labelWidth, int listWidth);

// Source 2 shows the labels and edits; the others the two computed texts.
void ShowSizeSourceControls(ui::DialogWindow& dialog, const SSizeControlIds& ids, bool entries, int unit, double width,
                            double height);

}  // namespace castflow::plot
