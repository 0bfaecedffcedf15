// The plotting build's File Setup page: the program setup group, the input files, the
// output section (printer or picture type, orientation, units and size), the output
// directory and names, and the processing status, top down.
#ifdef CASTFLOW_PLOTTING

#include "framework/pages/file_prop_page.h"

namespace {

constexpr int IDC_FRAME_SETUP = 401;
constexpr int IDC_FRAME_INPUT = 402;
constexpr int IDC_FRAME_OUTPUT_TYPE = 403;
constexpr int IDC_FRAME_OUTPUT = 404;
constexpr int IDC_FRAME_STATUS = 405;

// The names the output lists hold (the plot setup's OUTPUT_TYPE_NAMES and its units and
// orientations); only their widths matter here.
constexpr const char* kOutputTypes[] = {"Printer", "Metafile", "Jpeg", "Bitmap"};
constexpr const char* kOrientations[] = {"Driver Default", "Landscape", "Portrait"};
constexpr const char* kUnits[] = {"Millimeters", "Inches", "Points"};

}  // namespace

CBuildDlg BuildFilePageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "File Setup");
  // Program setup file.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_FILE_SETUP_LABEL, "Program setup file",
               t.FindExtent("Program setup file") + 8, 10);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_SETUP_PATH, "", 276, 12);
  t.PosBelow(IDC_SETUP_PATH, IDC_FILE_SETUP_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_OPEN, "Open...", 48, 12);
  t.PosBelow(IDC_SETUP_OPEN, IDC_SETUP_PATH, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_SAVE, "Save", 48, 12);
  t.PosRight(IDC_SETUP_SAVE, IDC_SETUP_OPEN, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_SAVE_AS, "Save As...", 48, 12);
  t.PosRight(IDC_SETUP_SAVE_AS, IDC_SETUP_SAVE, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_RESTORE, "Restore", 48, 12);
  t.PosRight(IDC_SETUP_RESTORE, IDC_SETUP_SAVE_AS, 4);
  // Input files.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INPUT_DIR_LABEL, "Input directory", t.FindExtent("Input directory") + 8,
               10);
  t.PosBelow(IDC_INPUT_DIR_LABEL, IDC_SETUP_OPEN, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_INPUT_DIR, "", 232, 12);
  t.PosBelow(IDC_INPUT_DIR, IDC_INPUT_DIR_LABEL, 2);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INPUT_COUNT, "", 80, 10);
  t.PosBelow(IDC_INPUT_COUNT, IDC_INPUT_DIR, 4);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_INPUT_LIST, "", 232, 96);
  t.PosBelow(IDC_INPUT_LIST, IDC_INPUT_COUNT, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_INPUT_SELECT, "Select...", 40, 12);
  t.PosRight(IDC_INPUT_SELECT, IDC_INPUT_LIST, 4);
  // Output type row: Output to, Orientation, Print full page.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUTPUT_TYPE_LABEL, "Output to", t.FindExtent("Output to") + 8, 10);
  t.PosBelow(IDC_OUTPUT_TYPE_LABEL, IDC_INPUT_LIST, 14);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_OUTPUT_TYPE, "", t.FindMaxExtent(kOutputTypes, 4) + 20, 72);
  t.PosRight(IDC_OUTPUT_TYPE, IDC_OUTPUT_TYPE_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_ORIENTATION_LABEL, "Orientation", t.FindExtent("Orientation") + 8, 10);
  t.PosRight(IDC_ORIENTATION_LABEL, IDC_OUTPUT_TYPE, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_ORIENTATION, "", t.FindMaxExtent(kOrientations, 3) + 20, 40);
  t.PosRight(IDC_ORIENTATION, IDC_ORIENTATION_LABEL, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_PRINT_FULL_PAGE, "Print full page",
               t.FindExtent("Print full page") + 20, 10);
  t.PosRight(IDC_PRINT_FULL_PAGE, IDC_ORIENTATION, 8);
  // Units and size row.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUTPUT_UNITS_LABEL, "Units", t.FindExtent("Units") + 8, 10);
  t.PosBelow(IDC_OUTPUT_UNITS_LABEL, IDC_OUTPUT_TYPE_LABEL, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_OUTPUT_UNITS, "", t.FindMaxExtent(kUnits, 3) + 20, 40);
  t.PosRight(IDC_OUTPUT_UNITS, IDC_OUTPUT_UNITS_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_WIDTH_LABEL, "Width", t.FindExtent("Width") + 8, 10);
  t.PosRight(IDC_WIDTH_LABEL, IDC_OUTPUT_UNITS, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_WIDTH, "", 48, 12);
  t.PosRight(IDC_OUTPUT_WIDTH, IDC_WIDTH_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_HEIGHT_LABEL, "Height", t.FindExtent("Height") + 8, 10);
  t.PosRight(IDC_HEIGHT_LABEL, IDC_OUTPUT_WIDTH, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_HEIGHT, "", 48, 12);
  t.PosRight(IDC_OUTPUT_HEIGHT, IDC_HEIGHT_LABEL, 0);
  // Output directory and names.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUTPUT_DIR_LABEL, "Output directory",
               t.FindExtent("Output directory") + 8, 10);
  t.PosBelow(IDC_OUTPUT_DIR_LABEL, IDC_OUTPUT_UNITS_LABEL, 14);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_DIR, "", 232, 12);
  t.PosBelow(IDC_OUTPUT_DIR, IDC_OUTPUT_DIR_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OUTPUT_SELECT, "Select...", 40, 12);
  t.PosRight(IDC_OUTPUT_SELECT, IDC_OUTPUT_DIR, 4);
  const int label = t.FindExtent("Name append") + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_NAME_APPEND_LABEL, "Name append", label, 12);
  t.PosBelow(IDC_NAME_APPEND_LABEL, IDC_OUTPUT_DIR, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_NAME_APPEND, "", 232 - label, 12);
  t.PosRight(IDC_NAME_APPEND, IDC_NAME_APPEND_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUTPUT_FILE_LABEL, "Output file", label, 12);
  t.PosBelow(IDC_OUTPUT_FILE_LABEL, IDC_NAME_APPEND_LABEL, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_FILE, "", 232 - label, 12);
  t.PosRight(IDC_OUTPUT_FILE, IDC_OUTPUT_FILE_LABEL, 0);
  // Processing status.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_STATUS, "Not processing", 232, 10);
  t.PosBelow(IDC_STATUS, IDC_OUTPUT_FILE_LABEL, 12);
  t.SetControl(STYLE_PROGRESS, PROGRESS_CLASS, IDC_PROGRESS, "", 276, 10);
  t.PosBelow(IDC_PROGRESS, IDC_STATUS, 4);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PERCENT, "", 20, 10);
  t.PosBelow(IDC_PERCENT, IDC_PROGRESS, 4);
  // Group frames, each as wide as the rightmost control.
  t.DrawBox(IDC_FRAME_SETUP,
            {IDC_FILE_SETUP_LABEL, IDC_SETUP_PATH, IDC_SETUP_OPEN, IDC_SETUP_SAVE, IDC_SETUP_SAVE_AS, IDC_SETUP_RESTORE},
            4, 4, 4);
  t.DrawBox(IDC_FRAME_INPUT, {IDC_INPUT_DIR_LABEL, IDC_INPUT_DIR, IDC_INPUT_COUNT, IDC_INPUT_LIST, IDC_INPUT_SELECT},
            4, 4, 4);
  t.DrawBox(IDC_FRAME_OUTPUT_TYPE,
            {IDC_OUTPUT_TYPE_LABEL, IDC_OUTPUT_TYPE, IDC_ORIENTATION_LABEL, IDC_ORIENTATION, IDC_PRINT_FULL_PAGE,
             IDC_OUTPUT_UNITS_LABEL, IDC_OUTPUT_UNITS, IDC_WIDTH_LABEL, IDC_OUTPUT_WIDTH, IDC_HEIGHT_LABEL,
             IDC_OUTPUT_HEIGHT},
            4, 4, 4);
  t.DrawBox(IDC_FRAME_OUTPUT,
            {IDC_OUTPUT_DIR_LABEL, IDC_OUTPUT_DIR, IDC_OUTPUT_SELECT, IDC_NAME_APPEND_LABEL, IDC_NAME_APPEND,
             IDC_OUTPUT_FILE_LABEL, IDC_OUTPUT_FILE},
            4, 4, 4);
  t.DrawBox(IDC_FRAME_STATUS, {IDC_STATUS, IDC_PROGRESS, IDC_PERCENT}, 4, 4, 4);
  t.AlignFramesRight();
  t.SetMargins(8, 6);
  return t;
}

#endif  // CASTFLOW_PLOTTING
