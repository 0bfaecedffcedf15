// The plotting module's sheet: its pages in order, the axis tabs following the plot type,
// the Plot Setup page's buttons.
#include <QTabBar>

#include "framework/pages/header_prop_page.h"
#include "plot/pages/axis_page.h"
#include "tests/chartview_module/chartview_fixture.h"

namespace castflow::test {
namespace {

using Tabs = std::vector<std::string>;

// Checks the tab texts for both single-axis families: one Y with four X pages, then one X with
// four Y pages. The texts must change as soon as the type is chosen, with the sheet still open.
TEST_F(ChartViewTest, SheetHoldsFileSetupPlotSetupFiveAxisPagesAndHeaderView) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_SINGLE_Y); });
  RunSheet([&] {
    EXPECT_EQ(TabTexts(), (Tabs{"File Setup", "Plot Setup", "Y Axis", "X Axis 1", "X Axis 2", "X Axis 3", "X Axis 4",
                                "Header View"}));
    // All eight tabs show at the sheet's own size.
    auto* tabs = Sheet().Widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // A tab that had to be scrolled to would lie partly or wholly outside the bar's own rectangle.
    for (int i = 0; i < tabs->count(); ++i) EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
    Sheet().SetActivePage(1);
    Choose(PlotSetup(), IDC_PS_PLOT_TYPE, "Single X - Multiple Y");
    EXPECT_EQ(TabTexts(), (Tabs{"File Setup", "Plot Setup", "X Axis", "Y Axis 1", "Y Axis 2", "Y Axis 3", "Y Axis 4",
                                "Header View"}));
    Sheet().PressButton(IDCANCEL);
  });
}

// Goes from five axis pages to two and back to five. The way back uses an overlay type, so the
// overlay and TS buttons can be seen to trade their enabled states.
TEST_F(ChartViewTest, TSPlotTypeKeepsTwoAxisTabsAndSwitchingBackRestoresFiveInOrder) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"});
  RunSheet([&] {
    Sheet().SetActivePage(1);
    EXPECT_TRUE(PlotSetup().IsWindowVisible(IDC_PS_TS_SETUP)) << "the cast has salinity";
    Choose(PlotSetup(), IDC_PS_PLOT_TYPE, "TS Plot");
    EXPECT_EQ(TabTexts(), (Tabs{"File Setup", "Plot Setup", "Temperature", "Salinity", "Header View"}));
    EXPECT_TRUE(PlotSetup().IsWindowEnabled(IDC_PS_TS_SETUP));
    EXPECT_FALSE(PlotSetup().IsWindowEnabled(IDC_PS_OVERLAY_SETUP));
    // The choice reaches the setup at once, before any button closes the sheet.
    EXPECT_EQ(Psu().PlotType.value, PLOT_TS);
    Choose(PlotSetup(), IDC_PS_PLOT_TYPE, "Single Y - Multiple X, Overlay");
    EXPECT_EQ(TabTexts(), (Tabs{"File Setup", "Plot Setup", "Y Axis", "X Axis 1", "X Axis 2", "X Axis 3", "X Axis 4",
                                "Header View"}));
    EXPECT_TRUE(PlotSetup().IsWindowEnabled(IDC_PS_OVERLAY_SETUP));
    EXPECT_FALSE(PlotSetup().IsWindowEnabled(IDC_PS_TS_SETUP));
    // Tab texts alone would not show a page bound to the wrong axis, so each page's own index is
    // checked too.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(File().GetAxisPage(k)->GetAxisIndex(), k);
    Sheet().PressButton(IDCANCEL);
  });
}

// The counterpart of the test above, where the cast has salinity and the TS button is visible.
// Here the button is hidden, not just disabled.
TEST_F(ChartViewTest, FirstFileWithoutSalinityOffersFourPlotTypesAndHidesTheTSButton) {
  WriteCastWithoutSalinity("casts", "ptc.cnv");
  WriteSetup("casts", {"ptc.cnv"});
  RunSheet([&] {
    Sheet().SetActivePage(1);
    EXPECT_EQ(Entries(PlotSetup(), IDC_PS_PLOT_TYPE).size(), 4u);
    EXPECT_FALSE(PlotSetup().IsWindowVisible(IDC_PS_TS_SETUP));
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
