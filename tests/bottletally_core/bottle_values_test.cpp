// Derived values of a bottle: which averages go into which equation.
#include <cmath>

#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/bottletally_core/ros_fixture.h"

namespace castflow::test {
namespace {

// A bottle line without log or serial numbers: values begin after 22 characters.
constexpr std::size_t kLead = 22;

class BottleValuesTest : public BottleTallyTest {
 protected:
  // One bottle of the given columns and rows; the derived values of its average line.
  std::vector<double> DerivedOfOneBottle(const RosContent& content) {
    WriteInput(content);
    Average(content.names, {});
    EXPECT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    auto lines = BottleLines();
    std::vector<double> values;
    if (lines.size() < 3) return values;
    for (int i = 0; i < data.DeriveCalcArray.GetSize(); ++i) values.push_back(ValueAt(lines[2], kLead, i));
    return values;
  }
  std::string AverageLine() {
    auto lines = BottleLines();
    return lines.size() > 2 ? lines[2] : "";
  }
};

TEST_F(BottleValuesTest, PsiPressureEntersTheEquationsInDecibars) {
  RosContent dbar;
  dbar.names = {"prDM", "t090C", "c0S/m", "nbf", "flag"};
  dbar.rows = {{68.94759086775369, 10.0, 3.8, 1, 0}};
  Derive(70, 0, 1);
  Derive(62, 0, 5);
  auto in_dbar = DerivedOfOneBottle(dbar);

  RosContent psi = dbar;
  psi.names[0] = "prDE";
  psi.rows[0][0] = 100.0;
  auto in_psi = DerivedOfOneBottle(psi);
  ASSERT_EQ(in_psi.size(), 2u);
  EXPECT_EQ(in_psi, in_dbar);
  EXPECT_NE(Salinity(3.8, 10.0 * 1.00024, 100.0), Salinity(3.8, 10.0 * 1.00024, 68.94759086775369));
}

TEST_F(BottleValuesTest, DensityMatchesTheUnesco1983CheckValues) {
  RosContent c;
  c.names = {"prDM", "t068C", "sal00", "nbf", "flag"};
  c.rows = {{0.0, 5.0, 35.0, 1, 0}};
  Derive(15, 0, 54);  // sigma-t
  DerivedOfOneBottle(c);
  EXPECT_EQ(AverageLine().substr(kLead, 11), "    27.6755");

  Empty(data.DeriveCalcArray);
  c.rows = {{10000.0, 25.0, 35.0, 1, 0}};
  Derive(15, 0, 11);  // density
  DerivedOfOneBottle(c);
  EXPECT_EQ(AverageLine().substr(kLead, 11), "  1062.5382");
}

TEST_F(BottleValuesTest, SecondaryDensityAndSoundVelocityWithoutSecondaryCellUseTheBottleSalinity) {
  // Secondary temperature and a salinity column, no secondary conductivity: the
  // secondary rows equal the primary ones when both temperatures agree (not fresh water).
  RosContent c;
  c.names = {"prDM", "t090C", "t190C", "sal00", "nbf", "flag"};
  c.rows = {{500.0, 6.0, 6.0, 34.7, 1, 0}};
  Derive(15, 0, 54);
  Derive(15, 1, 54);
  Derive(74, 0, 33);
  Derive(74, 1, 33);
  Derive(62, 1, 6);
  auto v = DerivedOfOneBottle(c);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_GT(v[0], 27.0);
  EXPECT_EQ(v[1], v[0]);
  EXPECT_EQ(v[3], v[2]);
  EXPECT_NEAR(v[4], 6.0, 0.1);
}

TEST_F(BottleValuesTest, InstrumentTypes140And2502TakeTheSecondaryTemperatureForDensity) {
  RosContent c;
  c.names = {"prDM", "t090C", "t190C", "sal00", "nbf", "flag"};
  c.rows = {{0.0, 20.0, 5.0 / 1.00024, 35.0, 1, 0}};
  Derive(15, 0, 54);
  auto on_2500 = DerivedOfOneBottle(c);
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(con.string(), 2502, &error)) << error;
  auto on_2502 = DerivedOfOneBottle(c);
  ASSERT_EQ(on_2502.size(), 1u);
  EXPECT_LT(on_2500[0], 25.0);
  EXPECT_NEAR(on_2502[0], 27.6755, 1e-4);
}

TEST_F(BottleValuesTest, SecondarySalinityOfABottleWithSalinityZeroIsZero) {
  RosContent c;
  c.names = {"prDM", "t090C", "c0S/m", "t190C", "c1S/m", "nbf", "flag"};
  c.rows = {{10.0, 10.0, 0.0, 10.0, 3.8, 1, 0}};
  Derive(70, 1, 1);
  auto zero = DerivedOfOneBottle(c);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0], 0.0);
  c.rows[0][2] = 3.8;
  auto fresh = DerivedOfOneBottle(c);
  EXPECT_GT(fresh[0], 30.0);
}

// Oxygen current rising 0.001 uA a second for the bottle's first 1439 scans, then flat:
// the slope is that of the first scans, the averages take every scan.
TEST_F(BottleValuesTest, OxygenUsesTheFirst1439ScansAndAveragesUseAll) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "oxC", "oxTC", "t190C", "nbf", "flag"};
  for (int k = 0; k < 2000; ++k) {
    double current = 2.0 + 0.001 * 0.25 * std::min(k, 1438);
    c.rows.push_back({100.0, 10.0, 35.0, current, 10.0, k / 1000.0, 1, 0});
  }
  // A configuration with a current-sensor oxygen of ordinal 0.
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(con.string(), 8, &error)) << error;
  Derive(51, 0, 12);
  Derive(51, 0, 40);
  Derive(51, 0, 37);
  auto v = DerivedOfOneBottle(c);
  Average(c.names, {"t190C"});
  ASSERT_EQ(Run(), 1);
  auto lines = BottleLines();
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0], 0.001, 5e-7);
  EXPECT_NEAR(ValueAt(lines[2], kLead, 3), 0.9995, 1e-9);  // all 2000 scans
  EXPECT_GT(v[1], 0.0);
  EXPECT_NEAR(v[2], v[1] * 1.4291, 1e-3);
}

TEST_F(BottleValuesTest, OxygenOfOneScanHasNoSlope) {
  RosContent c;
  c.names = {"prDM", "t090C", "sal00", "tdwox0V", "nbf", "flag"};
  c.rows = {{100.0, 10.0, 35.0, 2.5, 1, 0}};
  Derive(55, 0, 12);
  auto v = DerivedOfOneBottle(c);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], 0.0);
}

}  // namespace
}  // namespace castflow::test
