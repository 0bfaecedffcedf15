// TS charts: the contour box, the range check shown once after the build, and the TS
// zoom with its hooks.
#include "plot/builder/contours.h"
#include "tests/plot_builder/builder_fixture.h"

namespace castflow::test {
namespace {

constexpr std::array<int, 5> kTsColumns = {kTemperature, kSalinity, -1, -1, -1};

class TsPlotTest : public ChartBuilderTest {
 protected:
  void SetUp() override {
    Casts(1);
    working_.PlotType.SetValue(PLOT_TS);
    working_.TS_PlotSetup.Start = 20.0;
    working_.TS_PlotSetup.Interval = 0.5;
    setup_ = working_;
    Builder(kTsColumns);
  }
};

TEST_F(TsPlotTest, ContoursCrossTheBoxOfTheAxisRanges) {
  ASSERT_TRUE(builder_->BuildChart(0));
  const chart::ChartModel& model = Model();
  EXPECT_EQ(model.family, chart::ChartFamily::SingleY);
  EXPECT_TRUE(model.show_annotations);
  ASSERT_FALSE(model.annotations.empty());
  EXPECT_EQ(model.annotation_text_percent, (8 + 9) * 5);
  const plot::ContourBox& box = state_.contourBox;
  EXPECT_DOUBLE_EQ(box.temperature_low, ranges_->GetAxisMinimum(0));
  EXPECT_DOUBLE_EQ(box.salinity_high, ranges_->GetAxisMaximum(1));
  EXPECT_EQ(state_.TakeRangeMessage(), "");
  // TS axes are linear and unreversed whatever the record holds.
  working_.TS_PlotSetup.Axis[0].ReverseScale = 1;
  working_.TS_PlotSetup.Axis[1].LinearScale = 0;
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_FALSE(Model().axes[0].reversed);
  EXPECT_FALSE(Model().axes[1].log);
  EXPECT_GT(Model().series[0].y[0], 0.0);
}

TEST_F(TsPlotTest, BoxOutsideTheEquationsGivesItsMessageOnceAndNoContours) {
  working_.TS_PlotSetup.Axis[0].AutoRange = 0;
  working_.TS_PlotSetup.Axis[0].FixedMinimum = -12;
  working_.TS_PlotSetup.Axis[0].FixedMaximum = 30;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_FALSE(Model().show_annotations);
  EXPECT_TRUE(Model().annotations.empty());
  EXPECT_EQ(state_.TakeRangeMessage(),
            files_[0]->GetDisplayName(kTemperature) + " must lie within a range of -10.00 to 50.00.");
  EXPECT_EQ(state_.TakeRangeMessage(), "");  // once per build
}

TEST_F(TsPlotTest, ZoomSequenceRunsThePlotAgainAndRestoresTheSetup) {
  ASSERT_TRUE(builder_->BuildChart(0));
  calls_.clear();
  const CAxis saved_temperature = setup_.TS_PlotSetup.Axis[0];
  builder_->ApplyTsZoom(5, 15, 34.3, 34.9);
  EXPECT_EQ(calls_, (std::vector<std::string>{"refresh page 2", "refresh page 3", "start plot run"}));
  EXPECT_EQ(setup_.TS_PlotSetup.Axis[0].AutoRange, 0);
  EXPECT_EQ(setup_.TS_PlotSetup.Axis[0].FixedMinimum, 5);
  EXPECT_EQ(setup_.TS_PlotSetup.Axis[1].FixedMaximum, 34.9);
  EXPECT_FALSE(state_.chartCreatedBefore);
  EXPECT_TRUE(state_.tsZoom.restorePending);
  EXPECT_FALSE(state_.tsZoom.saveNeeded);

  // The run needs no new reading: the setup is copied into the working copy and the chart
  // rebuilt with the zoomed box; its contours give the setup its ranges back.
  calls_.clear();
  working_ = setup_;
  state_.refresh[0] = true;
  ASSERT_TRUE(builder_->BuildChart(0));
  EXPECT_DOUBLE_EQ(state_.contourBox.temperature_low, 5);
  EXPECT_DOUBLE_EQ(state_.contourBox.salinity_high, 34.9);
  EXPECT_FALSE(Model().annotations.empty());
  EXPECT_EQ(calls_, (std::vector<std::string>{"refresh page 2", "refresh page 3"}));
  EXPECT_EQ(setup_.TS_PlotSetup.Axis[0].AutoRange, saved_temperature.AutoRange);
  EXPECT_EQ(setup_.TS_PlotSetup.Axis[0].FixedMinimum, saved_temperature.FixedMinimum);
  EXPECT_FALSE(state_.tsZoom.restorePending);

  // Another file is shown: the working copy gets the saved ranges back once.
  builder_->RestoreTsRanges();
  EXPECT_EQ(working_.TS_PlotSetup.Axis[0].AutoRange, saved_temperature.AutoRange);
  EXPECT_TRUE(state_.tsZoom.saveNeeded);

  calls_.clear();
  builder_->UndoTsZoom();
  EXPECT_EQ(calls_, (std::vector<std::string>{"start plot run"}));
  EXPECT_TRUE(state_.tsZoom.saveNeeded);
}

}  // namespace
}  // namespace castflow::test
