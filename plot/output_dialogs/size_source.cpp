/*
 * Holds the wording, size arithmetic and control layout that output options dialogs have in
 * common. AddSizeSourceControls builds the controls into a template; once the dialog is open,
 * ShowSizeSourceControls switches between computed texts and edits. ViewSizeIn supplies the sizes
 * for those texts when the plot window is the source. A negative unit means pixels throughout.
 */
#include "plot/output_dialogs/size_source.h"

#include <QWidget>

#include <cctype>
#include <cstdio>

#include "platform/ui/dialog_window.h"
#include "plot/output/output_sizes.h"
#include "plot/setup/output_options.h"
#include "plot/units/output_units.h"

namespace castflow::plot {

// Only 0 to 2 index OUTPUT_UNIT_NAMES; other values read as pixels. The name is copied so that its
// first letter can be lowered for use inside the sentence.
std::string UnitsText(int unit) {
  if (unit < 0 || unit > 2) return "Units are in pixels";
  std::string name = OUTPUT_UNIT_NAMES[unit];
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return "Units are in " + name;
}

// Goes from pixels to millimeters and then to the unit: 400 pixels at 4 per millimeter are 100 mm
// before ConvertSizeUnits. Without a plot window the pixel counts are 0.
void ViewSizeIn(const QWidget* plotArea, int unit, double* width, double* height) {
  const double pixelsWide = plotArea != nullptr ? plotArea->width() : 0.0;
  const double pixelsHigh = plotArea != nullptr ? plotArea->height() : 0.0;
  if (unit < 0) {
    *width = pixelsWide;
    *height = pixelsHigh;
    return;
  }
  const SOutputSize perMM = GetScreenPixelsPerMM(plotArea);
  *width = ConvertSizeUnits(OUTPUT_UNITS_MILLIMETERS, unit, pixelsWide / perMM.width);
  *height = ConvertSizeUnits(OUTPUT_UNITS_MILLIMETERS, unit, pixelsHigh / perMM.height);
}

namespace {

// Pixels drop any fraction, so 640.0 gives "Width = 640", while 10.5 in a length unit gives "Width
// = 10.500000".
std::string SizeText(const char* name, int unit, double value) {
  char text[96];
  if (unit < 0) {
    std::snprintf(text, sizeof text, "%s = %d", name, static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%s = %lf", name, value);
  }
  return text;
}

}  // namespace

std::string WidthText(int unit, double value) { return SizeText("Width", unit, value); }
std::string HeightText(int unit, double value) { return SizeText("Height", unit, value); }

void AddSizeSourceControls(CBuildDlg& t, const SSizeControlIds& ids, int above, int labelWidth, int listWidth) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.sourceLabel, "Size determined by", labelWidth, 12);
  t.PosBelow(ids.sourceLabel, above, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, ids.sourceList, "", listWidth, 40);
  t.PosRight(ids.sourceList, ids.sourceLabel, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.units, "", 120, 12);
  t.PosBelow(ids.units, ids.sourceLabel, 8);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.widthText, "", 120, 12);
  t.PosBelow(ids.widthText, ids.units, 6);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.heightText, "", 120, 12);
  t.PosBelow(ids.heightText, ids.widthText, 6);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.widthLabel, "Width", labelWidth, 12);
  // Starts at the same height as the computed width text, both 6 below the units line; the two
  // sets share this space, so ShowSizeSourceControls must hide one of them.
  t.PosBelow(ids.widthLabel, ids.units, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, ids.widthEdit, "", 48, 12);
  t.PosRight(ids.widthEdit, ids.widthLabel, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.heightLabel, "Height", labelWidth, 12);
  t.PosBelow(ids.heightLabel, ids.widthLabel, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, ids.heightEdit, "", 48, 12);
  t.PosRight(ids.heightEdit, ids.heightLabel, 0);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, ids.heightText, 8);
  t.AlignX(IDCANCEL, ids.sourceList);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMarginsCombo(8, 6, 12);
}

void ShowSizeSourceControls(ui::DialogWindow& dialog, const SSizeControlIds& ids, bool entries, int unit, double width,
                            double height) {
  // With entries on, width and height go unused and the hidden texts keep their last content.
  if (!entries) {
    dialog.SetDlgItemText(ids.widthText, WidthText(unit, width));
    dialog.SetDlgItemText(ids.heightText, HeightText(unit, height));
  }
  for (int id : {ids.widthText, ids.heightText}) dialog.ShowWindow(id, entries ? SW_HIDE : SW_SHOW);
  for (int id : {ids.widthLabel, ids.heightLabel, ids.widthEdit, ids.heightEdit}) {
    dialog.ShowWindow(id, entries ? SW_SHOW : SW_HIDE);
  }
}

}  // namespace castflow::plot
