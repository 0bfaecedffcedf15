// The Plot Setup page and the axis pages: enabling rules, up-down edits, the variable
// lists, the range check, shared line styles and "Include axis".
#include "plot/pages/axis_page.h"
#include "tests/chartview_module/chartview_fixture.h"
#include "tests/support_plot/plot_cnv_writer.h"
#include "platform/quantity/calc_array.h"

#include <algorithm>

namespace castflow::test {
namespace {

constexpr int kFirstAxisPage = 2;

TEST_F(ChartViewTest, PlotSetupPageControlsFollowTheirChoices) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.SymbolFrequency = 4; });
  RunSheet([&] {
    Sheet().SetActivePage(1);
    CPlotSetupPage& page = PlotSetup();
    // Typing 12 into the symbol frequency edit and leaving it: the up-down's value again.
    page.SetDlgItemText(IDC_PS_SYMBOL_FREQUENCY, "12");
    page.OnEditKillFocus(IDC_PS_SYMBOL_FREQUENCY, IDC_PS_TITLE);
    EXPECT_EQ(page.GetDlgItemText(IDC_PS_SYMBOL_FREQUENCY), "4");
    page.SetDlgItemText(IDC_PS_PADDING, "20");
    page.OnEditKillFocus(IDC_PS_PADDING, IDC_PS_TITLE);
    EXPECT_EQ(page.GetSpinPos(IDC_PS_PADDING_SPIN), 20);
    // Grid lines "None" greys the grid style and "Grid in front".
    Choose(page, IDC_PS_GRID_LINES, "None");
    EXPECT_FALSE(page.IsWindowEnabled(IDC_PS_GRID_STYLE));
    EXPECT_FALSE(page.IsWindowEnabled(IDC_PS_GRID_IN_FRONT));
    Choose(page, IDC_PS_GRID_LINES, "Vertical");
    EXPECT_TRUE(page.IsWindowEnabled(IDC_PS_GRID_STYLE));
    // Monochrome: no colour buttons, symbols and their frequency.
    page.ClickButton(IDC_PS_MONOCHROME);
    EXPECT_EQ(Psu().MonchromePlot, 1) << "stored at once";
    EXPECT_FALSE(page.IsWindowEnabled(IDC_PS_TITLE_COLOR));
    EXPECT_TRUE(page.IsWindowEnabled(IDC_PS_SYMBOL_SIZE));
    EXPECT_TRUE(page.IsWindowEnabled(IDC_PS_SYMBOL_FREQUENCY));
    page.ClickButton(IDC_PS_SYMBOLS_ONLY);
    EXPECT_FALSE(page.IsWindowEnabled(IDC_PS_SYMBOL_FREQUENCY));
    EXPECT_FALSE(page.IsWindowEnabled(IDC_PS_MARK_POINTS));
    // A colour chosen in the colour dialog is stored when the page is left.
    page.ClickButton(IDC_PS_MONOCHROME);
    dialogs_.ChooseColor(0x00FF00);
    page.ClickButton(IDC_PS_INSIDE_COLOR);
    page.SetDlgItemText(IDC_PS_TITLE, "Station 7");
    EXPECT_TRUE(Sheet().SetActivePage(0));
    EXPECT_EQ(Psu().InsideBackColor, 0x00FF00);
    EXPECT_EQ(Psu().Title, "Station 7");
    EXPECT_EQ(Psu().SymbolFrequency, 4);
    EXPECT_EQ(Psu().AutoRangePadding, 20);
    EXPECT_EQ(Psu().GridLine.value, 2);
    Sheet().PressButton(IDCANCEL);
  });
}

// A stored face that is not installed shows an installed one in the list (the face the
// desktop draws with), but the setup keeps the stored face until the user picks another.
TEST_F(ChartViewTest, AStoredFaceThatIsNotInstalledSelectsAnInstalledOne) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.FontType = "No Such Face At All"; });
  RunSheet([&] {
    Sheet().SetActivePage(1);
    const int count = PlotSetup().ComboGetCount(IDC_PS_FONT_TYPE);
    if (count > 0) { EXPECT_GE(PlotSetup().ComboGetCurSel(IDC_PS_FONT_TYPE), 0); }
    Sheet().SetActivePage(0);
    EXPECT_EQ(Psu().FontType, "No Such Face At All");
    if (count > 0) {
      Sheet().SetActivePage(1);
      const std::string picked = PlotSetup().ComboGetLBText(IDC_PS_FONT_TYPE, count - 1);
      Choose(PlotSetup(), IDC_PS_FONT_TYPE, picked);
      Sheet().SetActivePage(0);
      EXPECT_EQ(Psu().FontType, picked);
    }
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ChartViewTest, AxisPagesEnableAndStoreByTheirRules) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_SINGLE_Y); });
  RunSheet([&] {
    // Log scale forces auto divisions and an unreversed scale, greyed.
    Sheet().SetActivePage(kFirstAxisPage + 1);
    CAxisPage& axis1 = *File().GetAxisPage(1);
    axis1.CheckRadioButton(IDC_AX_LINEAR, IDC_AX_LOG, IDC_AX_LOG);
    axis1.ClickButton(IDC_AX_LOG);
    EXPECT_TRUE(axis1.IsDlgButtonChecked(IDC_AX_AUTO_DIVISIONS));
    EXPECT_FALSE(axis1.IsWindowEnabled(IDC_AX_AUTO_DIVISIONS));
    EXPECT_FALSE(axis1.IsWindowEnabled(IDC_AX_REVERSE));
    EXPECT_FALSE(axis1.IsDlgButtonChecked(IDC_AX_REVERSE));
    axis1.CheckRadioButton(IDC_AX_LINEAR, IDC_AX_LOG, IDC_AX_LINEAR);
    axis1.ClickButton(IDC_AX_LINEAR);
    EXPECT_TRUE(axis1.IsWindowEnabled(IDC_AX_REVERSE));
    // Equal minimum and maximum are refused.
    axis1.CheckDlgButton(IDC_AX_AUTO_RANGE, 0);
    axis1.ClickButton(IDC_AX_AUTO_RANGE);
    axis1.CheckDlgButton(IDC_AX_AUTO_RANGE, 0);
    axis1.SetDlgItemText(IDC_AX_MINIMUM, "5");
    axis1.SetDlgItemText(IDC_AX_MAXIMUM, "5");
    boxes_.Expect("Input Error", "Minimum is greater than maximum.");
    EXPECT_FALSE(Sheet().SetActivePage(0));
    EXPECT_FALSE(File().m_DataSetupValid);
    axis1.SetDlgItemText(IDC_AX_MAXIMUM, "25");
    // The line colour of axis 1 becomes axis 0's too.
    dialogs_.ChooseColor(0x0000FF);
    axis1.ClickButton(IDC_AX_LINE_COLOR);
    EXPECT_TRUE(Sheet().SetActivePage(0));
    EXPECT_TRUE(File().m_DataSetupValid);
    EXPECT_EQ(Psu().Axis[1].FixedMaximum, 25.0);
    EXPECT_EQ(Psu().Axis[1].LineColor, 0x0000FF);
    EXPECT_EQ(Psu().Axis[0].LineColor, 0x0000FF);
    // Including axis 4 includes 2 to 4; excluding 3 excludes 3 and 4.
    Sheet().SetActivePage(kFirstAxisPage + 4);
    File().GetAxisPage(4)->ClickButton(IDC_AX_INCLUDE);
    EXPECT_EQ(Psu().Axis[2].IncludeAxis + Psu().Axis[3].IncludeAxis + Psu().Axis[4].IncludeAxis, 3);
    Sheet().SetActivePage(kFirstAxisPage + 3);
    File().GetAxisPage(3)->ClickButton(IDC_AX_INCLUDE);
    EXPECT_EQ(Psu().Axis[2].IncludeAxis, 1);
    EXPECT_EQ(Psu().Axis[3].IncludeAxis, 0);
    EXPECT_EQ(Psu().Axis[4].IncludeAxis, 0);
    EXPECT_FALSE(File().GetAxisPage(4)->IsDlgButtonChecked(IDC_AX_INCLUDE));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ChartViewTest, AxisVariableListsShowTheFirstFilesColumns) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_SINGLE_X); });
  RunSheet([&] {
    Sheet().SetActivePage(kFirstAxisPage);
    CAxisPage& axis0 = *File().GetAxisPage(0);
    const std::vector<std::string> names = Entries(axis0, IDC_AX_VARIABLE);
    EXPECT_GE(names.size(), 7u);
    const auto lower = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + 8,
                               [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); }))
        << "the file's own columns in name order";
    EXPECT_EQ(axis0.GetDlgItemText(IDC_AX_RANGE_TEXT).rfind("Variable range is from ", 0), 0u);
    // "Show as Date/Time" only for a time variable on a linear, auto-divided, unreversed axis.
    EXPECT_TRUE(axis0.IsWindowVisible(IDC_AX_DATE_TIME));
    EXPECT_FALSE(axis0.IsWindowEnabled(IDC_AX_DATE_TIME)) << "pressure is not a time";
    for (const std::string& name : names)
      if (name.find("Elapsed") != std::string::npos) Choose(axis0, IDC_AX_VARIABLE, name);
    EXPECT_FALSE(axis0.IsWindowEnabled(IDC_AX_DATE_TIME)) << "the axis is reversed";
    axis0.ClickButton(IDC_AX_REVERSE);
    EXPECT_TRUE(axis0.IsWindowEnabled(IDC_AX_DATE_TIME));
    EXPECT_TRUE(Sheet().SetActivePage(0));
    EXPECT_EQ(Psu().Axis[0].CalcID, 84);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ChartViewTest, AnAxisVariableMissingFromANewFirstFileExcludesItAndTheAxesAfterIt) {
  WriteCast("casts", "cast01.cnv");
  WriteCastWithoutSalinity("plain", "ptc.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) {
    for (int k = 2; k <= 4; ++k) s.Axis[static_cast<std::size_t>(k)].IncludeAxis = 1;
  });
  RunSheet([&] {
    // Axis 2 shows pressure, which both files have; axis 3 salinity, which the new file lacks.
    CChartViewPsu& s = Psu();
    s.Axis[2] = s.Axis[0];
    s.Axis[2].IncludeAxis = 1;
    s.Axis[3] = s.Axis[1];
    for (int c = 0; c < File().GetPlotDataFile(0)->GetColumnCount(); ++c) {
      const CCalc* calc = File().GetPlotDataFile(0)->GetColumn(c);
      if (calc->GetCalcID() != 70) continue;
      std::unique_ptr<CCalc> copy;
      CopyCalcObject(copy, *calc);
      s.Axis[3].SetCalc(std::move(copy));
      break;
    }
    s.Axis[3].IncludeAxis = 1;
    dialogs_.Choose("Select One or More Input Files", std::vector<std::string>{Dir("plain") + "/ptc.cnv"});
    boxes_.Expect("Input Directory Has Changed", "Do you want to change the output directory to " + Dir("plain") + "?",
                  IDNO);
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(s.Axis[2].IncludeAxis, 1);
    EXPECT_EQ(s.Axis[3].IncludeAxis, 0);
    EXPECT_EQ(s.Axis[4].IncludeAxis, 0);
    Sheet().PressButton(IDCANCEL);
  });
}

// A first file without pressure, elapsed time or scan count: axis 0 takes the scan count
// the reader makes for it.
TEST_F(ChartViewTest, AxisZeroFallsBackToTheSyntheticScanCount) {
  PlotCnvContent content;
  content.columns = {{"t090C", "Temperature [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"}};
  content.interval = "decibars: 1";  // no elapsed time either
  for (int i = 0; i < 10; ++i) content.rows.push_back({10.0 - 0.1 * i, 3.5});
  WritePlotCnv(Dir("tc") + "/tc.cnv", content);
  WriteSetup("tc", {"tc.cnv"});
  RunSheet([&] {
    EXPECT_EQ(Psu().Axis[0].CalcID, 72);
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
