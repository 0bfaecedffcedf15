// Bin membership, averages, interpolation to the bin centre, empty bins, the surface bin
// and the scan and time bins.
#include "framework/cnv/cnv_format.h"
#include "tests/layermean_core/engine_harness.h"

namespace castflow::test {
namespace {

using Rows = std::vector<std::vector<double>>;

void ExpectRows(const Rows& actual, const Rows& expected, double tolerance = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    ASSERT_EQ(actual[r].size(), expected[r].size()) << "row " << r;
    for (std::size_t c = 0; c < expected[r].size(); ++c) {
      if (IsBadValue(expected[r][c]))
        EXPECT_TRUE(IsBadValue(actual[r][c])) << "row " << r << " column " << c << ": " << actual[r][c];
      else
        EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "row " << r << " column " << c;
    }
  }
}

TEST_F(LayerMeanTest, InterpolationPutsEachRowAtItsBinCentre) {
  // Temperature is 2 x pressure; bin averages lie off the centres, the rows on them.
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.7, 1.4}, {0.9, 1.8}, {1.7, 3.4}, {1.9, 3.8}, {2.7, 5.4}, {2.9, 5.8}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE;
  data.IncludeNumberScans = 1;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1, 2, 2, 0}, {2, 4, 2, 0}, {3, 6, 2, 0}}, 1e-4);
}

TEST_F(LayerMeanTest, PassedBinsGiveBadRowsOnlyWhenInterpolating) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.9, 10}, {1.1, 10}, {3.9, 40}, {4.1, 40}});
  WriteInput(content);
  data.IncludeNumberScans = 1;
  data.BinType = BIN_TYPE_PRESSURE;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1, 10, 2, 0}, {2, kBad, 0, kBad}, {3, kBad, 0, kBad}, {4, 40, 2, 0}}, 1e-4);

  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1, 10, 2, 0}, {4, 40, 2, 0}}, 1e-4);
}

TEST_F(LayerMeanTest, OneBinOfDataGivesARowOnlyWithoutInterpolation) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.8, 10}, {1.2, 12}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE;
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(OutputRows().empty());
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# nvalues = 0 "), std::string::npos);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1, 11, 0}});
}

TEST_F(LayerMeanTest, SurfaceBinCollectsTheScansAboveTheFirstBin) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.1, 5}, {0.3, 7}, {0.8, 10}, {1.2, 12}});
  content.rows[0][2] = kBad;  // surface scans take flag 0 ... when they are usable at all
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.ExcludeMarkedBad = 0;

  // Without a surface bin the shallow scans go nowhere.
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1.0, 11, 0}});

  data.IncludeSurfaceBin = 1;
  data.SurfaceBinMinVal = 0.0;
  data.SurfaceBinMaxVal = 0.5;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{0.2, 6, 0}, {1.0, 11, 0}});

  // Interpolating: the surface row sits at the surface bin value.
  content.rows.push_back({1.8, 18, 0});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE;
  data.SurfaceBinVal = 0.25;
  ASSERT_EQ(Run(), 1);
  // Surface bin: p 0.2, t 6; bin 1: p 1.0, t 11; bin 2: p 1.8, t 18.
  // Surface row at 0.25: 6 + (11 - 6) * (0.25 - 0.2) / 0.8.
  ExpectRows(OutputRows(), {{0.25, 6.3125, 0}, {1.0, 11, 0}, {2.0, 11 + 7 * (1.0 / 0.8), 0}}, 1e-4);
}

TEST_F(LayerMeanTest, SurfaceBinOfBothCastsClosesEachEnd) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.2, 2}, {0.4, 4}, {0.8, 8}, {1.2, 12}, {1.8, 18}, {1.2, 12}, {0.8, 8}, {0.4, 4}, {0.3, 3}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.IncludeSurfaceBin = 1;
  data.SurfaceBinMaxVal = 0.5;
  ASSERT_EQ(Run(), 1);
  // Down: surface, bins 1 and 2; up: bin 1 again, then the scans near the surface.
  ExpectRows(OutputRows(), {{0.3, 3, 0}, {1.0, 10, 0}, {1.8, 18, 0}, {1.0, 10, 0}, {0.35, 3.5, 0}}, 1e-4);
}

TEST_F(LayerMeanTest, MarkedBadScansAreDroppedOrAveragedAsAsked) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.8, 10}, {1.0, 100}, {1.2, 12}, {1.8, 20}});
  content.rows[1][2] = kBad;
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.IncludeNumberScans = 1;
  data.ExcludeMarkedBad = 1;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1.0, 11, 2, 0}, {1.8, 20, 1, 0}});
  data.ExcludeMarkedBad = 0;
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{1.0, 40.666666666666664, 3, 0}, {1.8, 20, 1, 0}}, 1e-4);
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# layermean_excl_bad_scans = no\r\n"), std::string::npos);
}

TEST_F(LayerMeanTest, BadValuesAreLeftOutOfTheirColumnsAverage) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.8, 10}, {1.0, kBad}, {1.2, 14}, {1.6, kBad}, {kBad, 99}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.IncludeNumberScans = 1;
  ASSERT_EQ(Run(), 1);
  // A scan whose bin value is bad is not binned at all; a bin with no temperature gets bad.
  ExpectRows(OutputRows(), {{1.0, 12, 3, 0}, {1.6, kBad, 1, 0}});
}

TEST_F(LayerMeanTest, ScanAndTimeBinsCountScans) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.interval = "seconds: 1800";
  content.rows = Scans({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  content.rows[1][2] = kBad;
  WriteInput(content);
  data.IncludeNumberScans = 1;
  struct Case {
    int type;
    double size;
    Rows rows;
  };
  const Case cases[] = {
      // Scan bins skip marked scans entirely: (1, 3), (4, 5).
      {BIN_TYPE_SCAN_NUMBER, 2, {{2, 2, 2, 0}, {4.5, 4.5, 2, 0}}},
      // A fractional length: a bin is complete once its count reaches 1.5.
      {BIN_TYPE_SCAN_NUMBER, 1.5, {{2, 2, 2, 0}, {4.5, 4.5, 2, 0}}},
      // Time bins count marked scans toward their length but leave them out: (1, [2]), (3, 4), (5).
      {BIN_TYPE_TIME_SECONDS, 3600, {{1, 1, 1, 0}, {3.5, 3.5, 2, 0}, {5, 5, 1, 0}}},
      {BIN_TYPE_TIME_HOURS, 1, {{1, 1, 1, 0}, {3.5, 3.5, 2, 0}, {5, 5, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    data.BinType = c.type;
    data.BinSize = c.size;
    ASSERT_EQ(Run(), 1);
    CnvHeader header;
    ExpectRows(OutputRows(&header), c.rows);
  }
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# interval = hours: 1 "), std::string::npos);
}

TEST_F(LayerMeanTest, CenterOptionShiftsThePressureGrid) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{0.7, 7}, {0.8, 8}, {1.0, 10}, {1.75, 17.5}, {1.8, 18}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.ExtraOptions = "rawdecode:skip layermean:center  1.25";
  ASSERT_EQ(Run(), 1);
  // The first bin is (0.75, 1.75], centred on 1.25; the scan above it is dropped.
  ExpectRows(OutputRows(), {{(0.8 + 1.0 + 1.75) / 3, (8 + 10 + 17.5) / 3, 0}, {1.8, 18, 0}}, 1e-3);
  // Without a number the option does nothing.
  data.ExtraOptions = "layermean:center";
  ASSERT_EQ(Run(), 1);
  ExpectRows(OutputRows(), {{(0.7 + 0.8 + 1.0) / 3, (7 + 8 + 10) / 3.0, 0}, {1.775, 17.75, 0}}, 1e-3);
}

}  // namespace
}  // namespace castflow::test
