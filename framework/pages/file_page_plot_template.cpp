// The plotting build's part of the File Setup page's layout: the output section (printer or
// picture type, orientation, full page; units, width and height) between the input files
// and the output directory.
#ifdef CASTFLOW_PLOTTING

#include "framework/pages/file_prop_page.h"

namespace {

// The names the output lists hold (the plot setup's output types, orientations and units);
// only their widths matter here.
constexpr const char* kOutputTypes[] = {"Printer", "Metafile", "Jpeg", "Bitmap"};
constexpr const char* kOrientations[] = {"Driver Default", "Landscape", "Portrait"};
constexpr const char* kUnits[] = {"Millimeters", "Inches", "Points"};

void Label(CBuildDlg& t, int id, const char* text) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, id, text, t.FindExtent(text) + 8, 10);
}

}  // namespace

void AddPlotOutputSection(CBuildDlg& t, int above) {
  // Output to, Orientation, Print full page.
  Label(t, IDC_OUTPUT_TYPE_LABEL, "Output to");
  t.PosBelow(IDC_OUTPUT_TYPE_LABEL, above, 14);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_OUTPUT_TYPE, "", t.FindMaxExtent(kOutputTypes, 4) + 20, 72);
  t.PosRight(IDC_OUTPUT_TYPE, IDC_OUTPUT_TYPE_LABEL, 0);
  Label(t, IDC_ORIENTATION_LABEL, "Orientation");
  t.PosRight(IDC_ORIENTATION_LABEL, IDC_OUTPUT_TYPE, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_ORIENTATION, "", t.FindMaxExtent(kOrientations, 3) + 20, 40);
  t.PosRight(IDC_ORIENTATION, IDC_ORIENTATION_LABEL, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_PRINT_FULL_PAGE, "Print full page",
               t.FindExtent("Print full page") + 20, 10);
  t.PosRight(IDC_PRINT_FULL_PAGE, IDC_ORIENTATION, 8);
  // Units, Width, Height.
  Label(t, IDC_OUTPUT_UNITS_LABEL, "Units");
  t.PosBelow(IDC_OUTPUT_UNITS_LABEL, IDC_OUTPUT_TYPE_LABEL, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_OUTPUT_UNITS, "", t.FindMaxExtent(kUnits, 3) + 20, 40);
  t.PosRight(IDC_OUTPUT_UNITS, IDC_OUTPUT_UNITS_LABEL, 0);
  Label(t, IDC_WIDTH_LABEL, "Width");
  t.PosRight(IDC_WIDTH_LABEL, IDC_OUTPUT_UNITS, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_WIDTH, "", 48, 12);
  t.PosRight(IDC_OUTPUT_WIDTH, IDC_WIDTH_LABEL, 0);
  Label(t, IDC_HEIGHT_LABEL, "Height");
  t.PosRight(IDC_HEIGHT_LABEL, IDC_OUTPUT_WIDTH, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_HEIGHT, "", 48, 12);
  t.PosRight(IDC_OUTPUT_HEIGHT, IDC_HEIGHT_LABEL, 0);
}

#endif  // CASTFLOW_PLOTTING
