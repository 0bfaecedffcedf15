// Temperature scales, the contour function's solvers and the search for one isoline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/builder/contours.h"
#include "platform/quantity/calc.h"

namespace castflow::plot {
namespace {

TEST(ContourTemperatureScales, ConvertBothWaysForEveryUnit) {
  struct Case {
    int unit;
    double axis_value;
    double celsius90;
  };
  const Case cases[] = {
      {kUnitCelsiusIpts68, 20.0048, 20.0},
      {kUnitFahrenheitIpts68, 32.0 + 20.0 * 1.00024 * 1.8, 20.0},
      {kUnitFahrenheitIts90, 122.0, 50.0},
      {kUnitFahrenheitIts90, 14.0, -10.0},
      {1, 12.5, 12.5},  // any other unit is deg C ITS-90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_NEAR(ToITS90Celsius(c.axis_value, c.unit), c.celsius90, 1e-9);
    EXPECT_NEAR(FromITS90Celsius(c.celsius90, c.unit), c.axis_value, 1e-9);
  }
  CCalc temperature(81);
  temperature.SetUnitID(kUnitCelsiusIpts68);
  EXPECT_NEAR(ToITS90Celsius(20.0048, temperature), 20.0, 1e-9);
  EXPECT_NEAR(FromITS90Celsius(20.0, temperature), 20.0048, 1e-9);
}

TEST(ContourSolvers, ReachTheValueOnBothVariables) {
  for (int variable : {0, 1}) {
    for (double t : {-2.0, 5.0, 20.0, 35.0}) {
      for (double s : {5.0, 30.0, 38.0}) {
        const double value = ContourFunction(s, t, variable);
        EXPECT_NEAR(SolveSalinityOnContour(t, value, variable), s, 1e-6) << variable << " " << t << " " << s;
        if (t > 5.0) {  // the temperature is unique away from the density maximum
          EXPECT_NEAR(SolveTemperatureOnContour(s, value, variable), t, 1e-6) << variable << " " << t << " " << s;
        }
      }
    }
  }
}

TEST(ContourLine, EveryPointLiesOnItsValue) {
  struct Box {
    double t_low, t_high, s_low, s_high;
  };
  // Boxes clear of the density maximum of fresh and brackish water below 4 deg C, where
  // the function folds over, and of salinity 0, below which the function is flat and the
  // secant solver stalls.
  const Box boxes[] = {{0, 25, 30, 36}, {-2, 30, 25, 40}, {10, 12, 34.5, 35.0}, {5, 50, 2, 50}};
  for (int variable : {0, 1}) {
    for (const Box& box : boxes) {
      const ContourLineFinder finder(box.t_low, box.t_high, box.s_low, box.s_high, variable);
      // Values spread over the box's corners.
      const double corners[] = {ContourFunction(box.s_low, box.t_low, variable), ContourFunction(box.s_high, box.t_low, variable),
                                ContourFunction(box.s_low, box.t_high, variable), ContourFunction(box.s_high, box.t_high, variable)};
      const double lowest = *std::min_element(std::begin(corners), std::end(corners));
      const double highest = *std::max_element(std::begin(corners), std::end(corners));
      int lines = 0;
      for (int step = 1; step < 10; ++step) {
        const double value = lowest + (highest - lowest) * step / 10.0;
        std::vector<double> t(40), s(40);
        const int count = finder.FindLine(value, 40, t.data(), s.data());
        std::vector<double> t_slow(40), s_slow(40);
        EXPECT_EQ(FindContourLine(value, box.t_low, box.t_high, box.s_low, box.s_high, 40, t_slow.data(), s_slow.data(), variable),
                  count);
        if (count == 0) continue;
        ++lines;
        EXPECT_EQ(count, 40);
        for (int p = 0; p < count; ++p) {
          EXPECT_NEAR(ContourFunction(s[p], t[p], variable), value, 1e-6) << "variable " << variable << " point " << p;
          EXPECT_EQ(t[p], t_slow[p]);
          EXPECT_EQ(s[p], s_slow[p]);
        }
      }
      EXPECT_GT(lines, 0);
    }
  }
}

TEST(ContourLine, MissesAndDegenerateCounts) {
  std::vector<double> t(5, -1.0), s(5, -1.0);
  // Far outside the box's values.
  EXPECT_EQ(FindContourLine(80.0, 0, 25, 30, 36, 5, t.data(), s.data(), 0), 0);
  EXPECT_EQ(FindContourLine(-30.0, 0, 25, 30, 36, 5, t.data(), s.data(), 0), 0);
  // A box without width has no edges to cross.
  EXPECT_EQ(FindContourLine(25.0, 10, 10, 35, 35, 5, t.data(), s.data(), 0), 0);
  // Counts of 0 and below come back as they are.
  EXPECT_EQ(FindContourLine(25.0, 0, 25, 30, 36, 0, t.data(), s.data(), 0), 0);
  EXPECT_EQ(FindContourLine(25.0, 0, 25, 30, 36, -3, t.data(), s.data(), 0), -3);
  // A count of 1 gives the line's start instead of dividing by zero.
  const double value = ContourFunction(33.0, 0.0, 0);  // crosses the bottom edge
  ASSERT_EQ(FindContourLine(value, 0, 25, 30, 36, 1, t.data(), s.data(), 0), 1);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_NEAR(s[0], 33.0, 1e-6);
}

TEST(ContourLine, LineFromTheRightEdgeUpToTheTop) {
  // Below its density maximum fresh water grows denser as it warms, so in this box an
  // isoline enters through the right edge and leaves through the top.
  const double s_low = 0.0, s_high = 2.0, t_low = 0.0, t_high = 3.0;
  const double value = (ContourFunction(s_high, t_low, 0) + ContourFunction(s_high, t_high, 0)) / 2;
  std::vector<double> t(10), s(10);
  ASSERT_EQ(FindContourLine(value, t_low, t_high, s_low, s_high, 10, t.data(), s.data(), 0), 10);
  EXPECT_NEAR(t[0], SolveTemperatureOnContour(s_high, value, 0), 1e-12);
  EXPECT_EQ(t[9], t_high);
  for (int p = 0; p < 10; ++p) EXPECT_NEAR(ContourFunction(s[p], t[p], 0), value, 1e-6);
}

TEST(ContourRangeCheck, NamesTheAxisOutsideTheEquationRange) {
  // deg F ITS-90 up to 130: 54.4 deg C is too warm; the limits come in deg F.
  EXPECT_EQ(ContourRangeMessage(40, 130, kUnitFahrenheitIts90, 30, 36, "Temperature [ITS-90, deg F]", "Salinity"),
            "Temperature [ITS-90, deg F] must lie within a range of 14.00 to 122.00.");
  // Both out of range: only the temperature is named.
  EXPECT_EQ(ContourRangeMessage(-12, 30, 1, -1, 40, "Temperature", "Salinity"),
            "Temperature must lie within a range of -10.00 to 50.00.");
  EXPECT_EQ(ContourRangeMessage(0, 30, 1, -1, 40, "Temperature", "Salinity"),
            "Salinity must lie within a range of 0.00 to 50.00.");
  EXPECT_EQ(ContourRangeMessage(-10, 50, 1, 0, 50, "Temperature", "Salinity"), "");
  // IPTS-68: 50.01 deg C is just below 50 deg C ITS-90, still inside.
  EXPECT_EQ(ContourRangeMessage(0, 50.01, kUnitCelsiusIpts68, 0, 50, "T", "S"), "");
}

}  // namespace
}  // namespace castflow::plot
