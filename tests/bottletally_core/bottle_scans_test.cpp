// Scans into bottles: grouping, bad values, large values, progress and stopping.
#include "tests/bottletally_core/ros_fixture.h"

namespace castflow::test {
namespace {

constexpr std::size_t kLead = 22;
constexpr const char* kBadText = " -9.990e-29";

TEST_F(BottleTallyTest, ScansGroupByBottleCountAndNoBottleIsEmpty) {
  // The first scan belongs to bottle 3: it starts the first bottle. Each bottle is named
  // by its own number.
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "nbf", "flag"};
  c.rows = {{10, 5, 35, 3, 0}, {12, 5, 35, 3, 0}, {20, 5, 35, 4, 0}, {30, 5, 35, 6, 0}, {32, 5, 35, 6, 0}};
  WriteInput(c);
  Average(c.names, {"prDM"});
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2].substr(0, 7), "      3");
  EXPECT_EQ(ValueAt(lines[2], kLead, 0), 11.0);
  EXPECT_EQ(lines[4].substr(0, 7), "      4");
  EXPECT_EQ(ValueAt(lines[4], kLead, 0), 20.0);
  EXPECT_EQ(lines[6].substr(0, 7), "      6");
  EXPECT_EQ(ValueAt(lines[6], kLead, 0), 31.0);
}

TEST_F(BottleTallyTest, BadValuesArePassedOverAndABottleWithoutGoodValuesShowsTheBadValue) {
  RosContent c;
  c.names = {"prDM", "t090C", "c0S/m", "nbf", "flag"};
  c.rows = {{100, 10, 3.8, 1, 0},    {kBad, 12, 3.8, 1, 0}, {102, kBad, 3.8, 1, 0},
            {200, kBad, 3.6, 2, 0},  {202, kBad, 3.6, 2, 0}};
  WriteInput(c);
  Average(c.names, {"prDM", "t090C"});
  Derive(70, 0, 1);
  data.OutputMinMaxValues = 1;
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 10u);
  // Bottle 1: pressure of two scans, temperature of two scans.
  EXPECT_EQ(ValueAt(lines[2], kLead, 1), 101.0);
  EXPECT_EQ(ValueAt(lines[2], kLead, 2), 11.0);
  EXPECT_NEAR(ValueAt(lines[3], kLead, 1), 1.414, 1e-3);
  EXPECT_EQ(ValueAt(lines[4], kLead, 1), 100.0);
  EXPECT_EQ(ValueAt(lines[5], kLead, 1), 102.0);
  EXPECT_GT(ValueAt(lines[2], kLead, 0), 30.0);
  // Bottle 2: no good temperature, so no salinity either.
  const std::string bottle2 = lines[6];
  EXPECT_EQ(bottle2.substr(kLead, 11), kBadText);
  EXPECT_EQ(bottle2.substr(kLead + 22, 11), kBadText);
  for (int line : {7, 8, 9}) EXPECT_EQ(lines[line].substr(44, 11), kBadText) << line;
}

TEST_F(BottleTallyTest, StandardDeviationOfLargeValuesKeepsItsDigits) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "timeY", "nbf", "flag"};
  for (int k = 0; k < 5; ++k) c.rows.push_back({10, 5, 35, 1.7e9 + 7 * k, 1, 0});
  WriteInput(c);
  Average(c.names, {"timeY"});
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ValueAt(lines[3], kLead, 0), 11.0);  // 7 times the sample deviation of 0 to 4, 1.58
}

TEST_F(BottleTallyTest, ProgressGoesOutEveryHundredScans) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "nbf", "flag"};
  for (int k = 0; k < 250; ++k) c.rows.push_back({10, 5, 35, 1, 0});
  WriteInput(c);
  ASSERT_EQ(Run(), 1);
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages[0], WM_PROGRESS_RANGE);
  EXPECT_EQ(page.params[0], (std::pair<WPARAM, LPARAM>{0, 100}));
  EXPECT_EQ(std::count(page.messages.begin(), page.messages.end(), WM_PROGRESS_POS), 2);
}

TEST_F(BottleTallyTest, AStopKeepsTheBottlesWritten) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "nbf", "flag"};
  for (int k = 0; k < 300; ++k) c.rows.push_back({10.0 + k, 5, 35, 1.0 + k / 50, 0});
  page.on_message = [this](UINT message) {
    if (message == WM_PROGRESS_POS) stop = 1;
  };
  WriteInput(c);
  Average(c.names, {"prDM"});

  // To another file: bottles 1 and 2 complete, the stop ends the run in the scan loop.
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(BottleLines().size(), 6u);
}

// A bottle summary is another kind of file than the .ros it is made from: onto its input
// (by another spelling of its path) the file fails and the input stays as it was.
TEST_F(BottleTallyTest, OutputOntoItsInputIsRefusedAndTheInputKept) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "nbf", "flag"};
  c.rows = {{10, 5, 35, 1, 0}};
  auto input = WriteInput(c);
  const std::string before = ReadWholeFile(input);
  data.OutputPath = (home.root() / "." / "cast1.ros").string();
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, output file " + data.OutputPath + " is the input file " + data.InputPath);
  EXPECT_EQ(ReadWholeFile(input), before);
}

}  // namespace
}  // namespace castflow::test
