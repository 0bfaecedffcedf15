// The Plot Setup page's buttons 317 "Overlay Setup..." and 329 "TS Plot Setup..." open
// the overlay and TS contour dialogs on the module's setup record.
#include <QLineEdit>
#include <QWidget>

#include "tests/chartview_dialogs/dialog_driver.h"
#include "tests/chartview_module/chartview_fixture.h"

namespace castflow::test {
namespace {

TEST_F(ChartViewTest, PlotSetupButtonsOpenTheOverlayAndTSDialogsOnTheSetup) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_SINGLE_Y_OVERLAY); });
  std::vector<std::string> titles;
  RunSheet([&] {
    Sheet().SetActivePage(1);
    WhenModal([&](QWidget* overlay) {
      titles.push_back(overlay->windowTitle().toStdString());
      static_cast<QLineEdit*>(ControlById(overlay, 306))->setText("2.5");
      ClickById(overlay, IDOK);
    });
    PlotSetup().ClickButton(IDC_PS_OVERLAY_SETUP);
    EXPECT_EQ(Psu().OverlaySetup.Offset[0], 2.5);

    Choose(PlotSetup(), IDC_PS_PLOT_TYPE, "TS Plot");
    WhenModal([&](QWidget* ts) {
      titles.push_back(ts->windowTitle().toStdString());
      static_cast<QLineEdit*>(ControlById(ts, 306))->setText("0.5");
      ClickById(ts, IDOK);
    });
    PlotSetup().ClickButton(IDC_PS_TS_SETUP);
    EXPECT_EQ(Psu().TS_PlotSetup.Interval, 0.5);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"Overlay Setup", "TS Plot Setup"}));
}

}  // namespace
}  // namespace castflow::test
