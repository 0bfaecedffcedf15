/*
 * Edits the contour line settings of a TS plot. The kRows table drives the template, and
 * OnInitDialog and OnOK then move values between the setup and the controls by ID. Both lists are
 * filled before their stored index is selected. Most pending values live in the controls, but the
 * colour is held in color_, because the swatch only displays it.
 */
#include "plot/dialogs/ts_plot_setup_dlg.h"

#include <string>
#include <vector>

#include "platform/ui/edit_readers.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/help.h"

namespace {

// "%s [%s]" of each contour variable's name and unit, in "Variable" order; sorted, the
// list keeps that order.
const std::vector<std::string>& VariableTexts() {
  // The selected index is stored as the Variable value, so a text added or renamed must still sort
  // into the position of its value.
  static const std::vector<std::string> texts = {"Density [Kg/m^3]", "Thermosteric Anomaly [10^-8 * m^3/Kg]"};
  return texts;
}
// A name's position is the value kept in LineType; reordering the names would change what stored
// values mean.
constexpr const char* kLineTypes[] = {"Thin", "Medium", "Thick"};
constexpr int kLineTypeCount = 3;

struct SRow {
  int label;
  const char* text;
  int control;
};
// Table order is screen order, since each row is placed below the one before it.
constexpr SRow kRows[] = {
    {201, "Contour variable", IDC_TS_VARIABLE},
    {202, "Starting contour value", IDC_TS_START},
    {203, "Contour interval", IDC_TS_INTERVAL},
    {204, "Significant digits (0 - 10)", IDC_TS_DIGITS},
    {205, "Points per line (10 - 200)", IDC_TS_POINTS},
    {206, "Label position %", IDC_TS_LABEL_POSITION},
    {207, "Label size (1 - 10)", IDC_TS_LABEL_SIZE},
    {208, "Contour line type", IDC_TS_LINE_TYPE},
};

CBuildDlg BuildTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "TS Plot Setup");
  const int labelWidth = t.FindExtent("Significant digits (0 - 10)") + 8;
  int previous = 0;
  for (const SRow& row : kRows) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, row.label, row.text, labelWidth, 10);
    if (row.control == IDC_TS_VARIABLE) {
      // The width comes from the second text, the longer of the two; a longer text added later
      // would need this index changed.
      t.SetControl(STYLE_SORTED_DROPLIST, CLASS_COMBOBOX, row.control, "", t.FindExtent(VariableTexts()[1].c_str()) + 28, 32);
    } else if (row.control == IDC_TS_LINE_TYPE) {
      t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, row.control, "", t.FindMaxExtent(kLineTypes, kLineTypeCount) + 20, 40);
    } else {
      t.SetControl(STYLE_EDIT, CLASS_EDIT, row.control, "", 48, 12);
    }
    // Rows 4 apart below the previous row's control, the label level with its control.
    if (previous != 0) {
      // PosBelow gives the label its height under the previous control, and SetPos brings x back
      // to the first label's. The row's control is placed from the label, so this has to come
      // first.
      t.PosBelow(row.label, previous, 4);
      t.SetPos(row.label, t.GetX(kRows[0].label), t.GetY(row.label));
    }
    t.PosRight(row.control, row.label, 4);
    previous = row.control;
  }
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_TS_COLOR, "Contour line color...",
               t.FindExtent("Contour line color...") + 12, 12);
  t.PosBelow(IDC_TS_COLOR, IDC_TS_LINE_TYPE, 6);
  // 208 is the label of the line type row, so the colour button starts under the labels and not
  // under the list.
  t.SetPos(IDC_TS_COLOR, t.GetX(208), t.GetY(IDC_TS_COLOR));
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_TS_SWATCH, "", 12, 12);
  t.PosRight(IDC_TS_SWATCH, IDC_TS_COLOR, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_TS_HELP, "Help", 40, 14);
  t.PosBelow(IDC_TS_HELP, IDC_TS_COLOR, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  // The gap of 12 below the colour button is the same as Help's, which puts both on one line;
  // AlignX then sets Cancel's horizontal position from the variable list.
  t.PosBelow(IDCANCEL, IDC_TS_COLOR, 12, castflow::ui::kAlignNone);
  t.AlignX(IDCANCEL, IDC_TS_VARIABLE);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

CTSPlotSetupDlg::CTSPlotSetupDlg(CChartViewPsu& setup, HWND owner) : CDynDlg(BuildTemplate(), owner), setup_(setup) {}

BOOL CTSPlotSetupDlg::OnInitDialog() {
  const CTS_PlotSetup& ts = setup_.TS_PlotSetup;
  FillCombo(this, IDC_TS_VARIABLE, VariableTexts());
  ComboSetCurSel(IDC_TS_VARIABLE, ts.Variable.value);
  DoubleToEdit(ts.Start, this, IDC_TS_START, "%g", -1, -1);
  DoubleToEdit(ts.Interval, this, IDC_TS_INTERVAL, "%g", -1, -1);
  IntToEdit(ts.SigDigits, this, IDC_TS_DIGITS);
  IntToEdit(ts.PointsPerLine, this, IDC_TS_POINTS);
  DoubleToEdit(ts.LabelPositionPct, this, IDC_TS_LABEL_POSITION, "%g", -1, -1);
  IntToEdit(ts.LabelSize, this, IDC_TS_LABEL_SIZE);
  FillCombo(this, IDC_TS_LINE_TYPE, kLineTypes, kLineTypeCount);
  ComboSetCurSel(IDC_TS_LINE_TYPE, ts.LineType.value);
  color_ = static_cast<COLORREF>(ts.Color);
  SetControlColor(IDC_TS_SWATCH, color_);
  // In a monochrome plot the colour cannot be changed, but the swatch still shows it and OK writes
  // it back unaltered.
  EnableWindow(IDC_TS_COLOR, setup_.MonchromePlot != 0 ? FALSE : TRUE);
  return TRUE;
}

void CTSPlotSetupDlg::OnOK() {
  // In this order, each stored as it passes: a refusal keeps the dialog open with the
  // values before it stored.
  CTS_PlotSetup& ts = setup_.TS_PlotSetup;
  ts.Variable.SetValue(ComboGetCurSel(IDC_TS_VARIABLE));
  EditToDouble(this, IDC_TS_START, ts.Start);
  // The test is strict, because an interval of 0 would give no step from one contour value to the
  // next.
  EditToDoubleTest(this, IDC_TS_INTERVAL, ts.Interval, nullptr, TEST_GREATER, 0.0);
  // The limits for digits, points and label size repeat those in the kRows label texts, so the two
  // must be changed together.
  EditToIntRange(this, IDC_TS_DIGITS, ts.SigDigits, 0, 10);
  EditToIntRange(this, IDC_TS_POINTS, ts.PointsPerLine, 10, 200);
  EditToDoubleRange(this, IDC_TS_LABEL_POSITION, ts.LabelPositionPct, 0.0, 100.0);
  EditToIntRange(this, IDC_TS_LABEL_SIZE, ts.LabelSize, 1, 10);
  ts.LineType.SetValue(ComboGetCurSel(IDC_TS_LINE_TYPE));
  ts.Color = static_cast<int>(color_);
  EndDialog(IDOK);
}

void CTSPlotSetupDlg::OnClicked(int id) {
  if (id == IDC_TS_COLOR) {
    // The chooser works on a copy, so cancelling it leaves color_ and the swatch in agreement.
    COLORREF color = color_;
    if (castflow::ui::ChooseColor(GetSafeHwnd(), color)) {
      color_ = color;
      SetControlColor(IDC_TS_SWATCH, color_);
    }
  } else if (id == IDC_TS_HELP) {
    castflow::ui::ShowHelpTopic(HELP_TS_PLOT_SETUP);
  }
}

// The dialog holds the caller's setup by reference, so the new values are already in place when
// this returns TRUE.
BOOL DoTSPlotSetupDlg(CChartViewPsu& setup, HWND owner) {
  CTSPlotSetupDlg dialog(setup, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
