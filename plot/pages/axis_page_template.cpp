// The axis page's layout, in dialog units; "Include axis" on axes 2 to 4 only and
// "Show as Date/Time" on axis 0 only.
#include "plot/pages/axis_page.h"
#include "plot/setup/plot_names.h"

namespace {

// The two radio styles differ only in the bit 0x00020000, which is WS_GROUP among the Win32 window
// styles. Linear carries it and so opens the radio group that Log belongs to.
constexpr DWORD kFirstRadio = 0x50030009u;
constexpr DWORD kRadio = 0x50010009u;

}  // namespace

// Works as a running layout: a control is added with its size, then placed against one that
// already has its position. Moving a block therefore means keeping its anchor ahead of it.
CBuildDlg BuildAxisPageTemplate(int axisIndex) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "");
  // Width 0 means measured: the text's extent plus 8 units. A fixed width is passed where several
  // labels have to form a column.
  auto label = [&t](int id, const char* text, int width = 0) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, id, text, width > 0 ? width : t.FindExtent(text) + 8, 12);
  };
  // Same width rule as for labels, but with 20 extra units because the box stands beside the text.
  auto check = [&t](int id, const char* text, int width = 0) {
    t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, width > 0 ? width : t.FindExtent(text) + 20, 10);
  };
  // On axes 0 and 1 this box is absent, so the variable label becomes the first control and is
  // given no position of its own.
  if (axisIndex >= 2) check(IDC_AX_INCLUDE, "Include axis");
  label(IDC_AX_VARIABLE_LABEL, "Variable");
  if (axisIndex >= 2) t.PosBelow(IDC_AX_VARIABLE_LABEL, IDC_AX_INCLUDE, 6);
  t.SetControl(STYLE_SORTED_DROPLIST, CLASS_COMBOBOX, IDC_AX_VARIABLE, "", 160, 96);
  t.PosRight(IDC_AX_VARIABLE, IDC_AX_VARIABLE_LABEL, 0);
  // The text is empty at this point and cannot be measured, hence the explicit 184 units.
  // SS_NOPREFIX keeps an ampersand in the text from being taken as a mnemonic mark.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_AX_RANGE_TEXT, "", 184, 10);
  t.PosBelow(IDC_AX_RANGE_TEXT, IDC_AX_VARIABLE_LABEL, 4);
  if (axisIndex == 0) {
    check(IDC_AX_DATE_TIME, "Show as Date/Time");
    t.PosRight(IDC_AX_DATE_TIME, IDC_AX_RANGE_TEXT, 0);
  }
  check(IDC_AX_AUTO_LABEL, "Label axis with variable name");
  t.PosBelow(IDC_AX_AUTO_LABEL, IDC_AX_RANGE_TEXT, 10);
  label(IDC_AX_CUSTOM_LABEL_LABEL, "Custom label");
  t.PosBelow(IDC_AX_CUSTOM_LABEL_LABEL, IDC_AX_AUTO_LABEL, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_AX_CUSTOM_LABEL, "", 200, 12);
  t.PosRight(IDC_AX_CUSTOM_LABEL, IDC_AX_CUSTOM_LABEL_LABEL, 0);
  // Line style.
  label(IDC_AX_LINE_TYPE_LABEL, "Line type");
  t.PosBelow(IDC_AX_LINE_TYPE_LABEL, IDC_AX_CUSTOM_LABEL_LABEL, 12);
  // The list is as wide as its longest name plus 20 units, so a longer entry in the name table
  // widens it without a change here.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_AX_LINE_TYPE, "",
               t.FindMaxExtent(LINE_TYPE_NAMES, LINE_TYPE_COUNT) + 20, 112);
  t.PosRight(IDC_AX_LINE_TYPE, IDC_AX_LINE_TYPE_LABEL, 0);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_AX_LINE_COLOR, "Line Color...", t.FindExtent("Line Color...") + 12,
               12);
  t.PosBelow(IDC_AX_LINE_COLOR, IDC_AX_LINE_TYPE_LABEL, 6);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_AX_LINE_SWATCH, "", 12, 12);
  t.PosRight(IDC_AX_LINE_SWATCH, IDC_AX_LINE_COLOR, 4);
  label(IDC_AX_LINE_SYMBOL_LABEL, "Line symbol");
  t.PosRight(IDC_AX_LINE_SYMBOL_LABEL, IDC_AX_LINE_SWATCH, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_AX_LINE_SYMBOL, "",
               t.FindMaxExtent(LINE_SYMBOL_NAMES, LINE_SYMBOL_COUNT) + 20, 128);
  t.PosRight(IDC_AX_LINE_SYMBOL, IDC_AX_LINE_SYMBOL_LABEL, 0);
  // Scale.
  label(IDC_AX_SCALE_LABEL, "Scale type:");
  t.PosBelow(IDC_AX_SCALE_LABEL, IDC_AX_LINE_COLOR, 14);
  t.SetControl(kFirstRadio, CLASS_BUTTON, IDC_AX_LINEAR, "Linear ", t.FindExtent("Linear ") + 20, 10);
  t.PosRight(IDC_AX_LINEAR, IDC_AX_SCALE_LABEL, 0);
  t.SetControl(kRadio, CLASS_BUTTON, IDC_AX_LOG, "Log ", t.FindExtent("Log ") + 20, 10);
  t.PosRight(IDC_AX_LOG, IDC_AX_LINEAR, 4);
  // Range and divisions.
  const int boxes = t.FindExtent("Auto divisions") + 20;
  const int bounds = t.FindExtent("Maximum") + 8;
  // Both auto boxes get the same width, so that Minimum and Major start at the same horizontal
  // position. The shared label width then lines up the edits behind them.
  check(IDC_AX_AUTO_RANGE, "Auto range", boxes);
  t.PosBelow(IDC_AX_AUTO_RANGE, IDC_AX_SCALE_LABEL, 6);
  label(IDC_AX_MINIMUM_LABEL, "Minimum", bounds);
  t.PosRight(IDC_AX_MINIMUM_LABEL, IDC_AX_AUTO_RANGE, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_AX_MINIMUM, "", 48, 12);
  t.PosRight(IDC_AX_MINIMUM, IDC_AX_MINIMUM_LABEL, 0);
  label(IDC_AX_MAXIMUM_LABEL, "Maximum", bounds);
  t.PosRight(IDC_AX_MAXIMUM_LABEL, IDC_AX_MINIMUM, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_AX_MAXIMUM, "", 48, 12);
  t.PosRight(IDC_AX_MAXIMUM, IDC_AX_MAXIMUM_LABEL, 0);
  check(IDC_AX_AUTO_DIVISIONS, "Auto divisions", boxes);
  t.PosBelow(IDC_AX_AUTO_DIVISIONS, IDC_AX_AUTO_RANGE, 6);
  label(IDC_AX_MAJOR_LABEL, "Major", bounds);
  t.PosRight(IDC_AX_MAJOR_LABEL, IDC_AX_AUTO_DIVISIONS, 8);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_AX_MAJOR, "", 16, 12);
  t.PosRight(IDC_AX_MAJOR, IDC_AX_MAJOR_LABEL, 0);
  label(IDC_AX_MINOR_LABEL, "Minor", bounds);
  // Anchored to the Maximum label, not to the Major edit, which is only 16 units wide against 48
  // for Minimum. The gap is 4 because labels are 12 high: 12 + 4 equals the 10 + 6 of the auto
  // boxes, which keeps Minor level with Major.
  t.PosBelow(IDC_AX_MINOR_LABEL, IDC_AX_MAXIMUM_LABEL, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_AX_MINOR, "", 16, 12);
  t.PosRight(IDC_AX_MINOR, IDC_AX_MINOR_LABEL, 0);
  check(IDC_AX_REVERSE, "Reverse scale direction");
  t.PosBelow(IDC_AX_REVERSE, IDC_AX_MAJOR_LABEL, 4);
  t.SetMargins(8, 6);
  return t;
}
