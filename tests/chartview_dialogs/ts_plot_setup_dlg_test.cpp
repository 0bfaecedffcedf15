// The TS Plot Setup dialog: what it shows, the checks of OK in their order, the colour.
#include <QWidget>

#include <gtest/gtest.h>

#include "plot/dialogs/ts_plot_setup_dlg.h"
#include "tests/chartview_dialogs/dialog_driver.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Only the variable, start and line type are set here. The interval of 1, 2 digits, 40 points,
// label position 5 and label size 8 expected below are the values SetupOfType leaves in the setup.
TEST(TSPlotSetupDlgTest, OpensWithTheContourSettings) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_TS);
  setup.TS_PlotSetup.Variable.value = 1;
  setup.TS_PlotSetup.Start = 20.5;
  setup.TS_PlotSetup.LineType.value = 2;
  CTSPlotSetupDlg dialog(setup);
  RunDialog(dialog, [&] {
    EXPECT_EQ(dialog.GetWindowText(), "TS Plot Setup");
    EXPECT_EQ(dialog.ComboGetLBText(IDC_TS_VARIABLE, 0), "Density [Kg/m^3]");
    EXPECT_EQ(dialog.ComboGetLBText(IDC_TS_VARIABLE, 1), "Thermosteric Anomaly [10^-8 * m^3/Kg]");
    EXPECT_EQ(dialog.ComboGetCurSel(IDC_TS_VARIABLE), 1) << "sorted, the index stays the variable";
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_START), "20.5");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_INTERVAL), "1");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_DIGITS), "2");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_POINTS), "40");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_LABEL_POSITION), "5");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TS_LABEL_SIZE), "8");
    EXPECT_EQ(dialog.ComboGetLBText(IDC_TS_LINE_TYPE, 2), "Thick");
    EXPECT_EQ(dialog.ComboGetCurSel(IDC_TS_LINE_TYPE), 2);
    // The colour button is enabled because this setup is not monochrome; the last test covers the
    // greyed state.
    EXPECT_TRUE(dialog.IsWindowEnabled(IDC_TS_COLOR));
    dialog.ClickButton(IDCANCEL);
  });
}

// One entry is changed per case and OK is clicked, then the setup is read to see how far storing
// got before the dialog accepted or refused the entry.
TEST(TSPlotSetupDlgTest, EntriesAreCheckedInOrderAndStoredUpToARefusal) {
  EnsureTestApplication();
  struct Case {
    int edit;
    const char* text;
    bool accepted;
  };
  // The entries sit on both sides of the limits: points per line takes 10 and 200 but not 9 or
  // 201, label size takes 1 and 10 but not 0 or 11, and an interval of 0 is refused while 0.001
  // passes.
  const Case cases[] = {
      {IDC_TS_INTERVAL, "0", false},      {IDC_TS_INTERVAL, "-1", false},   {IDC_TS_INTERVAL, "0.001", true},
      {IDC_TS_DIGITS, "11", false},       {IDC_TS_DIGITS, "0", true},       {IDC_TS_DIGITS, "10", true},
      {IDC_TS_POINTS, "9", false},        {IDC_TS_POINTS, "10", true},      {IDC_TS_POINTS, "200", true},
      {IDC_TS_POINTS, "201", false},      {IDC_TS_LABEL_POSITION, "100", true},
      {IDC_TS_LABEL_POSITION, "100.5", false},
      {IDC_TS_LABEL_SIZE, "0", false},    {IDC_TS_LABEL_SIZE, "1", true},   {IDC_TS_LABEL_SIZE, "10", true},
      {IDC_TS_LABEL_SIZE, "11", false},   {IDC_TS_START, "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edit) + " " + c.text);
    // A new setup and dialog per case keep values stored by one case out of the next.
    CChartViewPsu setup = SetupOfType(PLOT_TS);
    CTSPlotSetupDlg dialog(setup);
    MessageBoxScript boxes;
    if (!c.accepted) boxes.ExpectContaining("Invalid Entry", "");
    bool openAfterOk = false;
    const int result = RunDialog(dialog, [&] {
      dialog.ComboSetCurSel(IDC_TS_VARIABLE, 1);
      dialog.ComboSetCurSel(IDC_TS_LINE_TYPE, 1);
      // A start of 21 shows whether the start was stored when a later edit is refused. The start
      // case skips it, as its own text goes into that edit.
      if (c.edit != IDC_TS_START) dialog.SetDlgItemText(IDC_TS_START, "21");
      dialog.SetDlgItemText(c.edit, c.text);
      dialog.ClickButton(IDOK);
      // IsCreated is asked first so that the widget is not touched once OK has closed the dialog.
      openAfterOk = dialog.IsCreated() && dialog.Widget()->isVisible();
      // A refused OK leaves the dialog up, so Cancel has to end it. That is why a refused case
      // returns IDCANCEL.
      if (openAfterOk) dialog.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
    EXPECT_EQ(openAfterOk, !c.accepted);
    EXPECT_TRUE(boxes.AllAnswered());
    // The dialog writes straight into this setup, so what was stored before a refusal stays there
    // even though the dialog ends with Cancel.
    const CTS_PlotSetup& ts = setup.TS_PlotSetup;
    EXPECT_EQ(ts.Variable.value, 1) << "the list is stored first";
    if (c.edit != IDC_TS_START) { EXPECT_EQ(ts.Start, 21.0) << "stored before any later refusal"; }
    EXPECT_EQ(ts.LineType.value, c.accepted ? 1 : 0) << "the line type comes after the edits";
    if (c.accepted) {
      const double value = std::stod(c.text);
      // The start needs no branch, because its one case in the table is refused.
      switch (c.edit) {
        case IDC_TS_INTERVAL: EXPECT_EQ(ts.Interval, value); break;
        case IDC_TS_DIGITS: EXPECT_EQ(ts.SigDigits, value); break;
        case IDC_TS_POINTS: EXPECT_EQ(ts.PointsPerLine, value); break;
        case IDC_TS_LABEL_POSITION: EXPECT_EQ(ts.LabelPositionPct, value); break;
        case IDC_TS_LABEL_SIZE: EXPECT_EQ(ts.LabelSize, value); break;
        default: break;
      }
    }
  }
}

TEST(TSPlotSetupDlgTest, ContourColourThroughTheColourDialogAndGreyedInMonochrome) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_TS);
  {
    CTSPlotSetupDlg dialog(setup);
    FileDialogScript colors;
    // The two colours are used up in order: the first goes to the dialog that is cancelled, the
    // second to the one closed with OK.
    colors.ChooseColor(0x0000FF).ChooseColor(0x00FF00);
    RunDialog(dialog, [&] {
      dialog.ClickButton(IDC_TS_COLOR);
      EXPECT_EQ(dialog.PendingColor(), 0x0000FFu);
      dialog.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(setup.TS_PlotSetup.Color, 0x800000) << "Cancel stores nothing";
    CTSPlotSetupDlg again(setup);
    RunDialog(again, [&] {
      again.ClickButton(IDC_TS_COLOR);
      again.ClickButton(IDOK);
    });
    EXPECT_EQ(setup.TS_PlotSetup.Color, 0x00FF00);
  }
  // The flag is set before the dialog is made, and the colour script above has already gone out of
  // scope, so no colour answer is waiting here.
  setup.MonchromePlot = 1;
  CTSPlotSetupDlg mono(setup);
  RunDialog(mono, [&] {
    EXPECT_FALSE(mono.IsWindowEnabled(IDC_TS_COLOR));
    mono.ClickButton(IDC_TS_COLOR);  // greyed: nothing opens
    mono.ClickButton(IDOK);
  });
  EXPECT_EQ(setup.TS_PlotSetup.Color, 0x00FF00) << "kept";
}

}  // namespace
}  // namespace castflow::test
