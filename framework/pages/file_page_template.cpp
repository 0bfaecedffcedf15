// The File Setup page's layout, in dialog units, top down.
#include "framework/pages/file_prop_page.h"

namespace {

// Builds the page's dialog template in one pass. Each control is given a size and then placed
// below or to the right of one that already has its position, so the order of the calls matters.
// Two build options insert extra sections, and the variables aboveInput and aboveOutput carry the
// control that the next section hangs from. Once the controls are placed, frames are drawn around
// the groups and brought to a common right edge.
constexpr int IDC_FRAME_SETUP = 401;
constexpr int IDC_FRAME_INPUT = 402;
constexpr int IDC_FRAME_OUTPUT = 403;
constexpr int IDC_FRAME_STATUS = 404;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
constexpr int IDC_FRAME_INSTRUMENT = 405;
#endif
#ifdef CASTFLOW_PLOTTING
constexpr int IDC_FRAME_OUTPUT_TYPE = 406;
#endif

}  // namespace

CBuildDlg BuildFilePageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "File Setup");
  // Program setup file.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_FILE_SETUP_LABEL, "Program setup file",
               t.FindExtent("Program setup file") + 8, 10);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_SETUP_PATH, "", 276, 12);
  t.PosBelow(IDC_SETUP_PATH, IDC_FILE_SETUP_LABEL, 2);
  // Four buttons of 48 units with three gaps of 4 take 204 units, which fits under the edit of
  // 276.
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_OPEN, "Open...", 48, 12);
  t.PosBelow(IDC_SETUP_OPEN, IDC_SETUP_PATH, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_SAVE, "Save", 48, 12);
  t.PosRight(IDC_SETUP_SAVE, IDC_SETUP_OPEN, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_SAVE_AS, "Save As...", 48, 12);
  t.PosRight(IDC_SETUP_SAVE_AS, IDC_SETUP_SAVE, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SETUP_RESTORE, "Restore", 48, 12);
  t.PosRight(IDC_SETUP_RESTORE, IDC_SETUP_SAVE_AS, 4);
  // The input section hangs from this control. The instrument section, when built in, moves the
  // anchor down to its own button row so that the two do not overlap.
  int aboveInput = IDC_SETUP_OPEN;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  // Instrument configuration file.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INSTRUMENT_LABEL, "Instrument configuration file",
               t.FindExtent("Instrument configuration file") + 8, 10);
  // A gap of 12 separates the groups, against 2 to 4 between the rows inside one, which leaves
  // space for the frames drawn later.
  t.PosBelow(IDC_INSTRUMENT_LABEL, IDC_SETUP_OPEN, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_INSTRUMENT_PATH, "", 276, 12);
  t.PosBelow(IDC_INSTRUMENT_PATH, IDC_INSTRUMENT_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_INSTRUMENT_SELECT, "Select...", 48, 12);
  t.PosBelow(IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_PATH, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_INSTRUMENT_MODIFY, "Modify...", 48, 12);
  t.PosRight(IDC_INSTRUMENT_MODIFY, IDC_INSTRUMENT_SELECT, 4);
  // The text gets 20 extra units instead of the 8 used for plain labels, because the check box
  // itself takes part of the width.
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_INSTRUMENT_MATCH, "Match instrument configuration to input file",
               t.FindExtent("Match instrument configuration to input file") + 20, 10);
  t.PosRight(IDC_INSTRUMENT_MATCH, IDC_INSTRUMENT_MODIFY, 12);
  aboveInput = IDC_INSTRUMENT_SELECT;
#endif
  // Input files.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INPUT_DIR_LABEL, "Input directory", t.FindExtent("Input directory") + 8,
               10);
  t.PosBelow(IDC_INPUT_DIR_LABEL, aboveInput, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_INPUT_DIR, "", 232, 12);
  t.PosBelow(IDC_INPUT_DIR, IDC_INPUT_DIR_LABEL, 2);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INPUT_COUNT, "", 80, 10);
  t.PosBelow(IDC_INPUT_COUNT, IDC_INPUT_DIR, 4);
  // In a Win32 template the height of a drop-down list includes its opened part, so 96 is not the
  // height of the closed box.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_INPUT_LIST, "", 232, 96);
  t.PosBelow(IDC_INPUT_LIST, IDC_INPUT_COUNT, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_INPUT_SELECT, "Select...", 40, 12);
  // The list's 232, the gap of 4 and the button's 40 add up to 276, so this row ends level with
  // the setup path edit.
  t.PosRight(IDC_INPUT_SELECT, IDC_INPUT_LIST, 4);
  int aboveOutput = IDC_INPUT_LIST;
#ifdef CASTFLOW_PLOTTING
  AddPlotOutputSection(t, IDC_INPUT_LIST);
  // The output section now hangs from the units label, which AddPlotOutputSection must have placed
  // by then.
  aboveOutput = IDC_OUTPUT_UNITS_LABEL;
#endif
  // Output.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUTPUT_DIR_LABEL, "Output directory",
               t.FindExtent("Output directory") + 8, 10);
  // The gap depends on the anchor: 12 below the input list, 14 below the units label of the plot
  // section.
  t.PosBelow(IDC_OUTPUT_DIR_LABEL, aboveOutput, aboveOutput == IDC_INPUT_LIST ? 12 : 14);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OUTPUT_DIR, "", 232, 12);
  t.PosBelow(IDC_OUTPUT_DIR, IDC_OUTPUT_DIR_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OUTPUT_SELECT, "Select...", 40, 12);
  t.PosRight(IDC_OUTPUT_SELECT, IDC_OUTPUT_DIR, 4);
  // One width serves both label columns, and the edits take the rest of 232. If it came to 50,
  // each edit would be 182 wide and end level with the output directory edit.
  const int label = t.FindExtent("Name append") + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_NAME_APPEND_LABEL, "Name append", label, 12);
  t.PosBelow(IDC_NAME_APPEND_LABEL, IDC_OUTPUT_DIR, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_NAME_APPEND, "", 232 - label, 12);
  t.PosRight(IDC_NAME_APPEND, IDC_NAME_APPEND_LABEL, 0);
  // Uses the width measured for "Name append", so a longer text here would need its own
  // measurement.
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
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  t.DrawBox(IDC_FRAME_INSTRUMENT,
            {IDC_INSTRUMENT_LABEL, IDC_INSTRUMENT_PATH, IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_MODIFY}, 4, 4, 4);
#endif
  // Frames come after the controls because each is drawn around the positions of the ones listed.
  // A control added to a group belongs in its list as well.
  t.DrawBox(IDC_FRAME_INPUT, {IDC_INPUT_DIR_LABEL, IDC_INPUT_DIR, IDC_INPUT_COUNT, IDC_INPUT_LIST, IDC_INPUT_SELECT},
            4, 4, 4);
#ifdef CASTFLOW_PLOTTING
  t.DrawBox(IDC_FRAME_OUTPUT_TYPE,
            {IDC_OUTPUT_TYPE_LABEL, IDC_OUTPUT_TYPE, IDC_ORIENTATION_LABEL, IDC_ORIENTATION, IDC_PRINT_FULL_PAGE,
             IDC_OUTPUT_UNITS_LABEL, IDC_OUTPUT_UNITS, IDC_WIDTH_LABEL, IDC_OUTPUT_WIDTH, IDC_HEIGHT_LABEL,
             IDC_OUTPUT_HEIGHT},
            4, 4, 4);
#endif
  t.DrawBox(IDC_FRAME_OUTPUT,
            {IDC_OUTPUT_DIR_LABEL, IDC_OUTPUT_DIR, IDC_OUTPUT_SELECT, IDC_NAME_APPEND_LABEL, IDC_NAME_APPEND,
             IDC_OUTPUT_FILE_LABEL, IDC_OUTPUT_FILE},
            4, 4, 4);
  t.DrawBox(IDC_FRAME_STATUS, {IDC_STATUS, IDC_PROGRESS, IDC_PERCENT}, 4, 4, 4);
  // Runs after the last DrawBox, so that all the frames exist when their right edges are aligned.
  t.AlignFramesRight();
  t.SetMargins(8, 6);
  return t;
}

