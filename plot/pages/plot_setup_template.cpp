// The Plot Setup page's layout, in dialog units, row by row.
#include "plot/pages/plot_setup_page.h"
#include "plot/setup/plot_names.h"

namespace {

// Used here only to measure how wide the lists must be. The page fills them from its own copies of
// these names, so the two sets must match or a longer name might not fit.
constexpr const char* kFontSizes[] = {"Large", "Medium", "Small"};
constexpr const char* kGridLines[] = {"Horizontal and Vertical", "Horizontal", "Vertical", "None"};
constexpr const char* kGridStyles[] = {"Thin Solid Line", "Thick Solid Line", "Dotted Line", "Dashed Line"};
constexpr const char* kSymbolSizes[] = {"Small", "Medium", "Large"};

// The width comes from the text plus 8 units, so the control placed to its right with a gap of 0
// still stands clear of the words.
void Label(CBuildDlg& t, int id, const char* text) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, id, text, t.FindExtent(text) + 8, 12);
}
void Button(CBuildDlg& t, int id, const char* text) {
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, id, text, t.FindExtent(text) + 12, 12);
}
// A width of 0 means the text's own extent plus 20 for the box; a given width is used as it is,
// which lets boxes in different rows share a column.
void Check(CBuildDlg& t, int id, const char* text, int width = 0) {
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, width > 0 ? width : t.FindExtent(text) + 20, 10);
}
// Made without entries, which OnInitDialog adds. The heights passed below grow by 8 for each name:
// 40 for three, 48 for four.
void List(CBuildDlg& t, int id, const char* const* names, int n, int dropHeight) {
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, id, "", t.FindMaxExtent(names, n) + 20, dropHeight);
}

}  // namespace

// Places controls relative to one another: the first control of a row hangs below the first one of
// the row above, and the others follow to the right. A control must be set before another is
// positioned against it, so moving a row means changing the anchor of the next one too.
CBuildDlg BuildPlotSetupPageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Plot Setup");
  // 1.
  Label(t, IDC_PS_PLOT_TYPE_LABEL, "Plot type");
  // Measured over all plot types, TS ones included, so the list stays wide enough when
  // LoadFromSetup adds them later.
  List(t, IDC_PS_PLOT_TYPE, PLOT_TYPE_NAMES, PLOT_TYPE_COUNT, 64);
  t.PosRight(IDC_PS_PLOT_TYPE, IDC_PS_PLOT_TYPE_LABEL, 0);
  Button(t, IDC_PS_OVERLAY_SETUP, "Overlay Setup...");
  t.PosRight(IDC_PS_OVERLAY_SETUP, IDC_PS_PLOT_TYPE, 8);
  Button(t, IDC_PS_TS_SETUP, "TS Plot Setup...");
  // Last in its row, so nothing else is positioned against this button, which LoadFromSetup may
  // hide.
  t.PosRight(IDC_PS_TS_SETUP, IDC_PS_OVERLAY_SETUP, 8);
  // 2.
  Label(t, IDC_PS_TITLE_LABEL, "Title");
  // Hangs on the label and not on the list beside it, whose height of 64 would otherwise enter
  // into the row spacing.
  t.PosBelow(IDC_PS_TITLE_LABEL, IDC_PS_PLOT_TYPE_LABEL, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PS_TITLE, "", 200, 12);
  t.PosRight(IDC_PS_TITLE, IDC_PS_TITLE_LABEL, 0);
  // 3.
  Button(t, IDC_PS_TITLE_COLOR, "Title Color...");
  t.PosBelow(IDC_PS_TITLE_COLOR, IDC_PS_TITLE_LABEL, 6);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_PS_TITLE_SWATCH, "", 12, 12);
  t.PosRight(IDC_PS_TITLE_SWATCH, IDC_PS_TITLE_COLOR, 4);
  Check(t, IDC_PS_ADD_FILE_NAME, "Add file name to title");
  t.PosRight(IDC_PS_ADD_FILE_NAME, IDC_PS_TITLE_SWATCH, 12);
  // 4.
  Label(t, IDC_PS_FONT_TYPE_LABEL, "Font type");
  t.PosBelow(IDC_PS_FONT_TYPE_LABEL, IDC_PS_TITLE_COLOR, 12);
  // The width is fixed because the font names are not known until the page opens. The list is
  // sorted, so the page looks faces up by text and not by the order they were added in.
  t.SetControl(STYLE_SORTED_DROPLIST, CLASS_COMBOBOX, IDC_PS_FONT_TYPE, "", 112, 96);
  t.PosRight(IDC_PS_FONT_TYPE, IDC_PS_FONT_TYPE_LABEL, 0);
  // OnDrawItem fits the sample text into this width by drawing wide faces smaller.
  t.SetControl(STYLE_OWNERDRAW, CLASS_STATIC, IDC_PS_FONT_SAMPLE, "", 120, 15);
  t.PosRight(IDC_PS_FONT_SAMPLE, IDC_PS_FONT_TYPE, 4);
  // 5.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PS_FONT_SIZE_LABEL, "Font size", t.GetWidth(IDC_PS_FONT_TYPE_LABEL), 12);
  t.PosBelow(IDC_PS_FONT_SIZE_LABEL, IDC_PS_FONT_TYPE_LABEL, 6);
  List(t, IDC_PS_FONT_SIZE, kFontSizes, 3, 40);
  // The label to its left was given the width of the "Font type" label, so this list starts in the
  // same column as the font list.
  t.PosRight(IDC_PS_FONT_SIZE, IDC_PS_FONT_SIZE_LABEL, 0);
  // 6.
  Label(t, IDC_PS_GRID_LINES_LABEL, "Grid lines");
  t.PosBelow(IDC_PS_GRID_LINES_LABEL, IDC_PS_FONT_SIZE_LABEL, 12);
  List(t, IDC_PS_GRID_LINES, kGridLines, 4, 48);
  t.PosRight(IDC_PS_GRID_LINES, IDC_PS_GRID_LINES_LABEL, 0);
  // 7.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PS_GRID_STYLE_LABEL, "Grid style", t.GetWidth(IDC_PS_GRID_LINES_LABEL),
               12);
  t.PosBelow(IDC_PS_GRID_STYLE_LABEL, IDC_PS_GRID_LINES_LABEL, 6);
  List(t, IDC_PS_GRID_STYLE, kGridStyles, 4, 48);
  // Lines up under the grid lines list in the same way, through the shared label width.
  t.PosRight(IDC_PS_GRID_STYLE, IDC_PS_GRID_STYLE_LABEL, 0);
  Check(t, IDC_PS_GRID_IN_FRONT, "Grid in front");
  t.PosRight(IDC_PS_GRID_IN_FRONT, IDC_PS_GRID_STYLE, 12);
  // 8.
  Button(t, IDC_PS_INSIDE_COLOR, "Inside Background Color...");
  t.PosBelow(IDC_PS_INSIDE_COLOR, IDC_PS_GRID_STYLE_LABEL, 12);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_PS_INSIDE_SWATCH, "", 12, 12);
  t.PosRight(IDC_PS_INSIDE_SWATCH, IDC_PS_INSIDE_COLOR, 4);
  Button(t, IDC_PS_OUTSIDE_COLOR, "Outside Background Color...");
  t.PosRight(IDC_PS_OUTSIDE_COLOR, IDC_PS_INSIDE_SWATCH, 12);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_PS_OUTSIDE_SWATCH, "", 12, 12);
  t.PosRight(IDC_PS_OUTSIDE_SWATCH, IDC_PS_OUTSIDE_COLOR, 4);
  // 9.
  Label(t, IDC_PS_SYMBOL_SIZE_LABEL, "Symbol size");
  t.PosBelow(IDC_PS_SYMBOL_SIZE_LABEL, IDC_PS_INSIDE_COLOR, 12);
  List(t, IDC_PS_SYMBOL_SIZE, kSymbolSizes, 3, 40);
  t.PosRight(IDC_PS_SYMBOL_SIZE, IDC_PS_SYMBOL_SIZE_LABEL, 0);
  Label(t, IDC_PS_SYMBOL_FREQUENCY_LABEL, "Symbol frequency");
  t.PosRight(IDC_PS_SYMBOL_FREQUENCY_LABEL, IDC_PS_SYMBOL_SIZE, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PS_SYMBOL_FREQUENCY, "", 16, 12);
  t.PosRight(IDC_PS_SYMBOL_FREQUENCY, IDC_PS_SYMBOL_FREQUENCY_LABEL, 0);
  // The up-down is a control of its own beside the edit; OnSpinChange and OnEditKillFocus in the
  // page carry the number between the two.
  t.SetControl(STYLE_UPDOWN, UPDOWN_CLASS, IDC_PS_SYMBOL_FREQUENCY_SPIN, "", 16, 12);
  t.PosRight(IDC_PS_SYMBOL_FREQUENCY_SPIN, IDC_PS_SYMBOL_FREQUENCY, 0);
  // 10 and 11.
  const int middleWidth = t.FindExtent("Show plot shadow") + 20;
  Check(t, IDC_PS_MONOCHROME, "Monochrome plot");
  t.PosBelow(IDC_PS_MONOCHROME, IDC_PS_SYMBOL_SIZE_LABEL, 10);
  Check(t, IDC_PS_SYMBOLS_ONLY, "Plot symbols only", middleWidth);
  t.PosRight(IDC_PS_SYMBOLS_ONLY, IDC_PS_MONOCHROME, 12);
  Check(t, IDC_PS_LINE_LEGENDS, "Show line legends");
  t.PosRight(IDC_PS_LINE_LEGENDS, IDC_PS_SYMBOLS_ONLY, 12);
  Check(t, IDC_PS_MARK_POINTS, "Mark data points");
  t.PosBelow(IDC_PS_MARK_POINTS, IDC_PS_MONOCHROME, 4);
  Check(t, IDC_PS_PLOT_SHADOW, "Show plot shadow", middleWidth);
  // Hangs below the box above it instead of following "Mark data points", so the columns stay
  // aligned although the texts in the first column differ in width.
  t.PosBelow(IDC_PS_PLOT_SHADOW, IDC_PS_SYMBOLS_ONLY, 4);
  Check(t, IDC_PS_BLACK_TEXT_AXES, "Black text axes", middleWidth);
  t.PosBelow(IDC_PS_BLACK_TEXT_AXES, IDC_PS_LINE_LEGENDS, 4);
  // 12.
  Label(t, IDC_PS_PADDING_LABEL, "Auto range padding %");
  // Goes back to the first column, below the second row of boxes.
  t.PosBelow(IDC_PS_PADDING_LABEL, IDC_PS_MARK_POINTS, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PS_PADDING, "", 16, 12);
  t.PosRight(IDC_PS_PADDING, IDC_PS_PADDING_LABEL, 0);
  t.SetControl(STYLE_UPDOWN, UPDOWN_CLASS, IDC_PS_PADDING_SPIN, "", 16, 12);
  t.PosRight(IDC_PS_PADDING_SPIN, IDC_PS_PADDING, 0);
  Button(t, IDC_PS_PROCESS_OPTIONS, "Process Options...");
  t.PosRight(IDC_PS_PROCESS_OPTIONS, IDC_PS_PADDING_SPIN, 12);
  // Comes last, when the controls have their places.
  t.SetMargins(8, 6);
  return t;
}
