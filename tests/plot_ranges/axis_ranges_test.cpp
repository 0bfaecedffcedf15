// Axis ranges, overlay offsets, reversal, mapping between axes and date/time X data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "plot/data/plot_data_file.h"
#include "plot/ranges/axis_ranges.h"
#include "plot/setup/chart_view_psu.h"
#include "tests/support/temp_home.h"
#include "tests/support_plot/plot_cnv_writer.h"

namespace castflow::test {
namespace {

// Marks a bad reading in float data. Where a result is a double, the tests widen this constant
// with a cast, because the rounded float need not equal a double literal with the same digits.
constexpr float kBadF = -9.990e-29f;

// Plot files of two columns (temperature, pressure), each read with float buffers.
class AxisRangesTest : public ::testing::Test {
 protected:
  // Adds a file whose temperatures run over `temperatures` and pressures over `pressures`.
  void AddFile(const std::vector<double>& temperatures, const std::vector<double>& pressures,
               const char* timeName = "timeH", const char* start = "Jan 05 2006 12:00:00") {
    PlotCnvContent content;
    content.columns = {{"t068C", "Temperature"}, {"prDM", "Pressure"}, {timeName, "Time"}};
    // The loop counts the temperatures and indexes the pressures, so both lists must have the same
    // length. Row i gets time 1.5 * i: three rows hold 0, 1.5 and 3.0, and only timeName says how
    // those numbers are to be read.
    for (std::size_t i = 0; i < temperatures.size(); ++i)
      content.rows.push_back({temperatures[i], pressures[i], 1.5 * static_cast<double>(i)});
    content.start_time = start;
    // The number of files added so far keeps the names apart: f0.cnv, then f1.cnv, so an overlay
    // test never overwrites an earlier file.
    const auto path = home_.root() / ("f" + std::to_string(files_.size()) + ".cnv");
    WritePlotCnv(path, content);
    auto file = std::make_unique<CPlotDataFile>();
    // A fatal assertion leaves only this helper. The test body would go on with this file missing
    // from files_.
    ASSERT_TRUE(file->Open(path.string(), false));
    ASSERT_TRUE(file->ReadHeader());
    for (int c = 0; c < 3; ++c) file->AllocateBuffer(c, c != 2);
    ASSERT_TRUE(file->ReadScans());
    files_.push_back(std::move(file));
  }
  // Passes plain pointers while files_ keeps ownership, so the result is usable only as long as
  // those readers and setup_ live. The position in the list is the file number that AxisData takes
  // first, and the braces give each axis its column, with none for axes 3 and 4.
  CAxisRanges Ranges(int current = 0) {
    std::vector<const CPlotDataFile*> files;
    for (const auto& f : files_) files.push_back(f.get());
    // Axis 0 time or pressure, axis 1 temperature, axis 2 pressure.
    return CAxisRanges(setup_, files, {2, 0, 1, -1, -1}, current);
  }

  TempHome home_;
  CChartViewPsu setup_;
  // Declared last, so the readers are destroyed before setup_ and home_.
  std::vector<std::unique_ptr<CPlotDataFile>> files_;
};

// Padding is a percentage of the data's width, added at both ends. Temperatures 2 to 10 are 8
// wide, so 50 adds 4 and gives -2 to 14, with the low end raised to 0. Pressures -2 to 10 are 12
// wide and get 6 on each side.
TEST_F(AxisRangesTest, AutomaticRangesArePaddedAndFloored) {
  AddFile({2, 6, 10}, {-2, 4, 10});
  setup_.PlotType.SetValue(PLOT_SINGLE_Y);
  setup_.AutoRangePadding = 50;
  const CAxisRanges ranges = Ranges();
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(1), 0.0);  // 2 - 4 would be below 0
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(1), 14.0);
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(2), -8.0);  // negative data keep their padding
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(2), 16.0);

  // The object built above is not rebuilt: it must look up the setup at each call, so changes made
  // here show in the next result.
  setup_.Axis[1].AutoRange = 0;
  setup_.Axis[1].FixedMinimum = -3.0;
  setup_.Axis[1].FixedMaximum = 30.0;
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(1), -3.0);
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(1), 30.0);
  setup_.Axis[1].LinearScale = 0;  // a log axis never goes to 0 or below
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(1), CAxisRanges::kLogFloor);
  setup_.Axis[2].LinearScale = 0;
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(2), CAxisRanges::kLogFloor);
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(2), 10.0);  // no padding, no floor
}

// The files' joint extent is widened only on the side the offset points to. Temperatures span 1 to
// 8, and -5 times 2 lowers the minimum to -9 but leaves the maximum at 8, although the shifted
// casts end lower. Offset[0] belongs to axis 1 and Offset[1] to axis 2.
TEST_F(AxisRangesTest, OverlayRangesSpanAllFilesAndTheirOffsets) {
  AddFile({2, 4}, {0, 1});
  AddFile({3, 8}, {0, 1});
  AddFile({1, 5}, {0, 1});
  setup_.PlotType.SetValue(PLOT_SINGLE_Y_OVERLAY);
  setup_.AutoRangePadding = 0;
  setup_.OverlaySetup.Offset[0] = -5.0;
  setup_.OverlaySetup.Offset[1] = 2.0;
  const CAxisRanges ranges = Ranges();
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(1), 1.0 - 10.0);  // three files: -5 x 2
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(1), 8.0);
  EXPECT_DOUBLE_EQ(ranges.GetAxisMinimum(2), 0.0);
  EXPECT_DOUBLE_EQ(ranges.GetAxisMaximum(2), 1.0 + 4.0);

  const CAxisData second = ranges.AxisData(2, 1);
  ASSERT_TRUE(second.IsFloat());
  EXPECT_FALSE(second.IsOwned());
  const CAxisData shifted = ranges.ApplyOverlayOffset(second, 1, 2);
  EXPECT_TRUE(shifted.IsOwned());
  EXPECT_TRUE(shifted.IsFloat());
  EXPECT_FLOAT_EQ(shifted.Floats()[1], 5.0f - 10.0f);
  EXPECT_FLOAT_EQ(second.Floats()[1], 5.0f);  // the reader's array is untouched
  // The first file is shifted by 0 times the offset, so the data come back without a copy.
  EXPECT_FALSE(ranges.ApplyOverlayOffset(ranges.AxisData(0, 1), 1, 0).IsOwned());

  // One file shown in an overlay type is drawn as the plain type: no offsets.
  files_.resize(1);
  // A new object is needed here, because the earlier one was given pointers to the two readers
  // just destroyed.
  EXPECT_EQ(Ranges().GetEffectivePlotType(), PLOT_SINGLE_Y);
  EXPECT_DOUBLE_EQ(Ranges().GetAxisMinimum(1), 2.0);
}

TEST_F(AxisRangesTest, TransformationsLeaveBadValuesAlone) {
  const std::vector<float> values = {1.0f, kBadF, -2.0f};
  const CAxisData data = CAxisData::OwnedFloats(values, kBadF);
  const CAxisData negated = CAxisRanges::NegateAxisData(data);
  EXPECT_EQ(std::vector<float>(negated.Floats(), negated.Floats() + 3), (std::vector<float>{-1.0f, kBadF, 2.0f}));
  const CAxisData doubles = CAxisRanges::MakeDoubleCopy(data);
  ASSERT_FALSE(doubles.IsFloat());
  EXPECT_EQ(doubles.Doubles()[2], -2.0);
  EXPECT_TRUE(doubles.IsBad(1));
}

// A value keeps its relative place on the other axis. 2.5 lies a quarter of the way along 0 to 10,
// which is 125 on 100 to 200; reversing one axis makes it 175, and reversing both cancels out.
TEST_F(AxisRangesTest, MappingBetweenAxesFollowsScalesAndReversal) {
  AddFile({0, 10}, {100, 200});
  setup_.AutoRangePadding = 0;
  const CAxisRanges ranges = Ranges();
  // Axis 1 is 0..10, axis 2 is 100..200.
  struct Case {
    bool reverse1, reverse2;
    double value, expected;
  };
  const Case cases[] = {{false, false, 2.5, 125.0}, {true, false, 2.5, 175.0}, {false, true, 2.5, 175.0},
                        {true, true, 2.5, 125.0}};
  for (const Case& c : cases) {
    setup_.Axis[1].ReverseScale = c.reverse1;
    setup_.Axis[2].ReverseScale = c.reverse2;
    EXPECT_DOUBLE_EQ(ranges.MapAxisValue(1, 2, c.value), c.expected) << c.reverse1 << c.reverse2;
  }
  setup_.Axis[1].ReverseScale = setup_.Axis[2].ReverseScale = 0;
  // Log to linear and back.
  setup_.Axis[2].AutoRange = 0;
  setup_.Axis[2].FixedMinimum = 1.0;
  setup_.Axis[2].FixedMaximum = 1000.0;
  setup_.Axis[2].LinearScale = 0;
  // On a log axis the place is measured in decades: 10 is one of the three decades from 1 to 1000,
  // hence a third of 0 to 10. Halfway back is 10 to the power 1.5. Zero has no logarithm and
  // yields the bad value.
  EXPECT_DOUBLE_EQ(ranges.MapAxisValue(2, 1, 10.0), 10.0 / 3.0);
  EXPECT_NEAR(ranges.MapAxisValue(1, 2, 5.0), std::pow(10.0, 1.5), 1e-9);
  EXPECT_EQ(ranges.MapAxisValue(2, 1, 0.0), static_cast<double>(kBadF));
  // A source range without width maps to the middle of the target.
  setup_.Axis[2].LinearScale = 1;
  setup_.Axis[2].FixedMaximum = 1.0;
  EXPECT_DOUBLE_EQ(ranges.MapAxisValue(2, 1, 1.0), 5.0);

  // Whole data: equal ranges leave the data as they are; others are re-expressed.
  setup_.Axis[1].AutoRange = 0;
  setup_.Axis[1].FixedMinimum = 0.0;
  setup_.Axis[1].FixedMaximum = 10.0;
  setup_.Axis[2] = setup_.Axis[1];
  const CAxisData pressures = ranges.AxisData(0, 2);
  EXPECT_FALSE(ranges.MapAxisData(1, 2, pressures).IsOwned());
  setup_.Axis[2].AutoRange = 1;
  // The axis order is the opposite of MapAxisValue: the target comes first, then the axis the data
  // belong to. With axis 2 automatic again at 100 to 200, the pressures 100 and 200 become 0 and
  // 10 on axis 1.
  const CAxisData mapped = ranges.MapAxisData(1, 2, pressures);
  ASSERT_TRUE(mapped.IsOwned());
  EXPECT_FLOAT_EQ(mapped.Floats()[0], 0.0f);
  EXPECT_FLOAT_EQ(mapped.Floats()[1], 10.0f);
}

TEST_F(AxisRangesTest, ElapsedTimesBecomeSerialDates) {
  AddFile({1, 2, 3}, {1, 2, 3});
  setup_.PlotType.SetValue(PLOT_SINGLE_X);
  // Axis 0 is reversed by default, and date/time display is refused on a reversed axis.
  setup_.Axis[0].ReverseScale = 0;
  setup_.Axis[0].ShowDateTime = 1;
  const CAxisRanges ranges = Ranges();
  ASSERT_TRUE(ranges.IsDateTimeOn());
  // Start 5 January 2006 12:00, elapsed 1.5 hours: 13:30.
  EXPECT_DOUBLE_EQ(ranges.ToSerialDate(1.5, 0), 38722.5625);
  const CAxisData serial = ranges.ConvertTimeAxisData(ranges.AxisData(0, 0), 0);
  // Serial dates need doubles: near 38722 neighbouring floats are 1/256 day apart, more than five
  // minutes.
  ASSERT_FALSE(serial.IsFloat());
  EXPECT_DOUBLE_EQ(serial.Doubles()[1], 38722.5625);
  EXPECT_DOUBLE_EQ(ranges.SerialDateToElapsed(38722.5625), 1.5);
  EXPECT_DOUBLE_EQ(ranges.ElapsedToSerialDate(3.0), 38722.625);

  setup_.Axis[0].ReverseScale = 1;
  EXPECT_FALSE(ranges.IsDateTimeAllowed());
  setup_.Axis[0].ReverseScale = 0;
  setup_.PlotType.SetValue(PLOT_SINGLE_Y);
  EXPECT_FALSE(ranges.IsDateTimeAllowed());
}

TEST_F(AxisRangesTest, JulianDaysCountOneAtTheFirstOfJanuary) {
  AddFile({1, 2}, {1, 2}, "timeJ", "Jun 10 2006 08:00:00");
  setup_.PlotType.SetValue(PLOT_SINGLE_X);
  const CAxisRanges ranges = Ranges();
  // Only the year of the start time counts here; its June day and hour do not enter. Day 1.0 is
  // midnight on 1 January, so 1.5 gives 38718 + 0.5, and values below 1 fall in the year before.
  EXPECT_DOUBLE_EQ(ranges.ToSerialDate(1.5, 0), 38718.5);  // 1 January 2006, 12:00
  EXPECT_DOUBLE_EQ(ranges.ToSerialDate(0.5, 0), 38717.5);  // 31 December 2005, 12:00
  EXPECT_DOUBLE_EQ(ranges.SerialDateToElapsed(38718.0), 1.0);
}

TEST_F(AxisRangesTest, SecondsSince1970KeepTheirFraction) {
  AddFile({1, 2}, {1, 2}, "timeY");
  setup_.PlotType.SetValue(PLOT_SINGLE_X);
  const CAxisRanges ranges = Ranges();
  // These times are absolute, so the file's start time plays no part. One day and half a second
  // after 1970 begins is 25569 + 1 plus 0.5 / 86400.
  EXPECT_DOUBLE_EQ(ranges.ToSerialDate(86400.5, 0), 25570.0 + 0.5 / 86400);
}

}  // namespace
}  // namespace castflow::test
