// Down- and upcasts, the turn of the cast, skip-over, and edges exactly on a value.
#include "framework/cnv/cnv_format.h"
#include "tests/layermean_core/engine_harness.h"

namespace castflow::test {
namespace {

using Rows = std::vector<std::vector<double>>;

// Pressure and temperature of each row, to 1e-3 (ASCII rows carry three decimals).
void ExpectPT(const Rows& actual, const std::vector<std::pair<double, double>>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_NEAR(actual[r][0], expected[r].first, 1e-3) << "row " << r;
    EXPECT_NEAR(actual[r][1], expected[r].second, 1e-3) << "row " << r;
  }
}

// Down to 2.8 dbar and back up; temperature counts the scans.
CnvContent DownAndUp(bool binary = false) {
  CnvContent content;
  content.binary = binary;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.8, 1}, {1.2, 2}, {1.8, 3}, {2.2, 4}, {2.8, 5}, {2.4, 6}, {1.8, 7}, {1.2, 8}, {0.8, 9}});
  return content;
}

TEST_F(LayerMeanTest, CastSelectionPicksTheScansOfEachDirection) {
  WriteInput(DownAndUp());
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  struct Case {
    int cast;
    std::vector<std::pair<double, double>> rows;
  };
  const Case cases[] = {
      // Both: the bins going down, then again coming up.
      {CAST_UP_AND_DOWN, {{1.0, 1.5}, {2.0, 3.5}, {2.8, 5}, {2.1, 6.5}, {1.0, 8.5}}},
      // Down: ends at the first scan after the deepest, which is not binned.
      {CAST_DOWN, {{1.0, 1.5}, {2.0, 3.5}, {2.8, 5}}},
      // Up: starts after the deepest scan.
      {CAST_UP, {{2.1, 6.5}, {1.0, 8.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cast);
    data.CastToProcess.value = c.cast;
    ASSERT_EQ(Run(), 1);
    ExpectPT(OutputRows(), c.rows);
  }
}

TEST_F(LayerMeanTest, UpcastEdgesHoldValuesOnTheEdgeInTheBinBelowThem) {
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.CastToProcess.value = CAST_UP;
  struct Case {
    double bin_size;
    std::vector<std::pair<double, double>> scans;
    std::vector<std::pair<double, double>> rows;
  };
  const Case cases[] = {
      // Bin size 2 starts from the upper edge 19999: bins (7, 9], (5, 7]. 9.0 is on an
      // upper edge and belongs to (7, 9].
      {2, {{4, 1}, {6, 2}, {8, 3}, {10, 4}, {9, 5}, {8.5, 6}, {7.5, 7}, {6, 8}}, {{25.0 / 3, 6}, {6, 8}}},
      // Bin size 1: 1.5 is on the lower edge of (1.5, 2.5] and belongs to (0.5, 1.5].
      {1, {{3, 1}, {2.5, 2}, {2.0, 3}, {1.5, 4}}, {{2.25, 2.5}, {1.5, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bin_size);
    CnvContent content;
    content.columns = PressureTemperatureFlag();
    for (auto [p, t] : c.scans) content.rows.push_back({p, t, 0});
    WriteInput(content);
    data.BinSize = c.bin_size;
    ASSERT_EQ(Run(), 1);
    ExpectPT(OutputRows(), c.rows);
  }
}

TEST_F(LayerMeanTest, SkipOverLeavesOutTheFirstScansInBothRowForms) {
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    WriteInput(DownAndUp(binary));
    data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
    data.ScansToSkip = 2;
    data.CastToProcess.value = CAST_DOWN;
    ASSERT_EQ(Run(), 1);
    ExpectPT(OutputRows(), {{2.0, 3.5}, {2.8, 5}});
    EXPECT_NE(ReadWholeFile(data.OutputPath).find("# layermean_skipover = 2\r\n"), std::string::npos);
  }
}

TEST_F(LayerMeanTest, ScanBinsOfTheDowncastStopAtTheTurn) {
  WriteInput(DownAndUp());
  data.BinType = BIN_TYPE_SCAN_NUMBER;
  data.BinSize = 2;
  data.CastToProcess.value = CAST_DOWN;
  ASSERT_EQ(Run(), 1);
  ExpectPT(OutputRows(), {{1.0, 1.5}, {2.0, 3.5}, {2.8, 5}});
}

TEST_F(LayerMeanTest, DepthBinsUseTheDepthColumn) {
  CnvContent content;
  content.columns = {{"prDM", "Pressure, Digiquartz [db]"}, {"depSM", "Depth [salt water, m]"}, {"flag", " 0.000e+00"}};
  // Pressure runs the other way, so binning by it would give other rows.
  content.rows = {{9, 0.8, 0}, {8, 1.2, 0}, {7, 1.8, 0}, {6, 2.2, 0}};
  WriteInput(content);
  data.BinType = BIN_TYPE_DEPTH_NO_INTERPOLATION;
  ASSERT_EQ(Run(), 1);
  Rows rows = OutputRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0][1], 1.0, 1e-9);
  EXPECT_NEAR(rows[0][0], 8.5, 1e-9);
  EXPECT_NEAR(rows[1][1], 2.0, 1e-9);
  std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# layermean_bintype = meters\r\n"), std::string::npos);

  data.BinType = BIN_TYPE_DEPTH;
  ASSERT_EQ(Run(), 1);
  rows = OutputRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0][1], 1.0, 1e-9);  // the depth column holds the centre
  EXPECT_NEAR(rows[1][1], 2.0, 1e-9);
}

}  // namespace
}  // namespace castflow::test
