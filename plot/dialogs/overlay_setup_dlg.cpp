/*
 * Edits the four axis offsets and opens the colour, symbol and type grids. The template, the
 * filling and the storing all test IsTSPlot, because a TS plot gets no offset controls to fill or
 * read. Offsets wait in their edit fields until OK, while the grids work on the same setup, so
 * what they stored stays even if this dialog is then cancelled.
 */
#include "plot/dialogs/overlay_setup_dlg.h"

#include <string>

#include "platform/ui/edit_readers.h"
#include "platform/ui/help.h"
#include "plot/dialogs/line_colors_dlg.h"
#include "plot/dialogs/line_symbols_dlg.h"
#include "plot/dialogs/line_types_dlg.h"
#include "plot/dialogs/overlay_headings.h"

namespace {

constexpr int kOffsetRows = 4;

CBuildDlg BuildTemplate(const CChartViewPsu& setup) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Overlay Setup");
  // Holds the ID of the last offset field, or 0 in a TS plot, where the buttons come first and
  // have nothing to be placed under.
  int above = 0;
  if (!setup.IsTSPlot()) {
    // The four labels differ only in their digit, so the first one's width plus 8 serves them all.
    const int labelWidth = t.FindExtent((castflow::plot::AxisHeading(setup, 0) + " offset").c_str()) + 8;
    for (int i = 0; i < kOffsetRows; ++i) {
      // IDs run in step with the axis index: i = 2 gives label 304 and edit field 308. Widening
      // one range would run into the next.
      const int label = IDC_OVERLAY_LABEL_FIRST + i, edit = IDC_OVERLAY_OFFSET_FIRST + i;
      t.SetControl(STYLE_LABEL, CLASS_STATIC, label, (castflow::plot::AxisHeading(setup, i) + " offset").c_str(),
                   labelWidth, 10);
      if (i > 0) t.PosBelow(label, IDC_OVERLAY_LABEL_FIRST + i - 1, 4);
      t.SetControl(STYLE_EDIT, CLASS_EDIT, edit, "", 48, 12);
      t.PosRight(edit, label, 4);
    }
    above = IDC_OVERLAY_OFFSET_FIRST + kOffsetRows - 1;
  }
  const int buttonWidth = t.FindExtent("Line Symbols...") + 12;
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OVERLAY_COLORS, "Line Colors...", buttonWidth, 14);
  if (above != 0) {
    // PosBelow settles the height below the last edit field; SetPos then keeps that height and
    // takes x from the first label, so the buttons start at the left.
    t.PosBelow(IDC_OVERLAY_COLORS, above, 6, castflow::ui::kAlignNone);
    t.SetPos(IDC_OVERLAY_COLORS, t.GetX(IDC_OVERLAY_LABEL_FIRST), t.GetY(IDC_OVERLAY_COLORS));
  }
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OVERLAY_SYMBOLS, "Line Symbols...", buttonWidth, 14);
  t.PosBelow(IDC_OVERLAY_SYMBOLS, IDC_OVERLAY_COLORS, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OVERLAY_TYPES, "Line Types...", buttonWidth, 14);
  t.PosBelow(IDC_OVERLAY_TYPES, IDC_OVERLAY_SYMBOLS, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_OVERLAY_HELP, "Help", 40, 14);
  t.PosBelow(IDC_OVERLAY_HELP, IDC_OVERLAY_TYPES, 12);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosRight(IDOK, IDC_OVERLAY_HELP, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosRight(IDCANCEL, IDOK, 4);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

COverlaySetupDlg::COverlaySetupDlg(CChartViewPsu& setup, HWND owner)
    : CDynDlg(BuildTemplate(setup), owner), setup_(setup) {}

BOOL COverlaySetupDlg::OnInitDialog() {
  if (!setup_.IsTSPlot()) {
    for (int i = 0; i < kOffsetRows; ++i) {
      DoubleToEdit(setup_.OverlaySetup.Offset[static_cast<std::size_t>(i)], this, IDC_OVERLAY_OFFSET_FIRST + i, "%g");
    }
  }
  // Exactly one of the two buttons is enabled. With either flag set, plain is false, so symbols
  // can be edited and colours cannot.
  const bool plain = setup_.MonchromePlot == 0 && setup_.PlotSymbolsOnly == 0;
  // Colours mean nothing in black and white, symbols nothing with lines only.
  EnableWindow(IDC_OVERLAY_COLORS, plain ? TRUE : FALSE);
  EnableWindow(IDC_OVERLAY_SYMBOLS, plain ? FALSE : TRUE);
  return TRUE;
}

void COverlaySetupDlg::OnOK() {
  if (!setup_.IsTSPlot()) {
    // One at a time: a refused entry keeps the offsets stored before it.
    for (int i = 0; i < kOffsetRows; ++i) {
      EditToDouble(this, IDC_OVERLAY_OFFSET_FIRST + i, setup_.OverlaySetup.Offset[static_cast<std::size_t>(i)]);
    }
  }
  EndDialog(IDOK);
}

void COverlaySetupDlg::OnClicked(int id) {
  switch (id) {
    // The grids' results are not needed: each writes to setup_ itself, and this dialog displays
    // none of their values.
    case IDC_OVERLAY_COLORS: DoLineColorsDlg(setup_, GetSafeHwnd()); break;
    case IDC_OVERLAY_SYMBOLS: DoLineSymbolsDlg(setup_, GetSafeHwnd()); break;
    case IDC_OVERLAY_TYPES: DoLineTypesDlg(setup_, GetSafeHwnd()); break;
    case IDC_OVERLAY_HELP: castflow::ui::ShowHelpTopic(HELP_OVERLAY_SETUP); break;
    default: break;
  }
}

BOOL DoOverlaySetupDlg(CChartViewPsu& setup, HWND owner) {
  COverlaySetupDlg dialog(setup, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
