// Derived values of a bottle: which averages go into which equation.
#include <cmath>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "engines/ExtraVarsCore/derive.h"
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
  // The derived-variables engine's values of these variables (calc id, unit id) for a
  // .cnv of one scan; empty when it refuses the file.
  std::vector<double> DeriveOneScan(const std::vector<std::string>& names, const std::vector<double>& row,
                                    const std::vector<std::pair<int, int>>& variables) {
    CnvContent cnv;
    for (const std::string& name : names) cnv.columns.push_back({name, "a"});
    cnv.rows = {row};
    SDeriveData d;
    RecordingPage derive_page;
    d.stop = &stop;
    d.answer = &answer;
    d.page = &derive_page;
    d.InputPath = home.WriteFile("derive_in.cnv", CnvText(cnv)).string();
    d.OutputPath = (home.root() / "derive_out.cnv").string();
    d.InstrumentPath = con.string();
    for (auto [calc, unit] : variables) d.CalcArray.Add(MakeCalc(calc, 0, unit));
    std::vector<double> values;
    if (DoDerive(&d) != 1) return values;
    CnvInput in;
    CnvHeader header;
    std::string error;
    if (!in.Open(d.OutputPath) || !ReadCnvHeader(in, &header, &error)) return values;
    std::vector<double> out(static_cast<std::size_t>(header.nquan));
    if (GetValues(out.data(), header.variables.data(), header.nquan, CNV_TEXT_ROWS, in) != 1) return values;
    // The derived columns stand before the flag.
    values.assign(out.end() - 1 - static_cast<long>(variables.size()), out.end() - 1);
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

// Which salinity a bottle's primary density and sound velocity take, by the columns the
// file has. Each must be the value the derived-variables engine gives for the same scan;
// where that engine has no primary salinity to take (a secondary salinity alone), the
// bottle takes the salinity it has.
TEST_F(BottleValuesTest, PrimaryDensityTakesTheSalinityDeriveTakes) {
  constexpr double kT = 10.0, kP = 100.0;
  const double t68 = kT * 1.00024;
  const double c_of_33 = 3.5;  // a conductivity, S/m
  const struct {
    const char* what;
    std::vector<std::string> columns;  // besides prDM, nbf and flag
    std::vector<double> values;
    double salinity;  // the salinity both densities must rest on
    bool derive_takes_it;
  } cases[] = {
      {"primary cell only", {"t090C", "c0S/m"}, {kT, c_of_33}, Salinity(c_of_33, t68, kP), true},
      {"secondary cell only", {"t190C", "c1S/m"}, {kT, c_of_33}, Salinity(c_of_33, t68, kP), true},
      {"sal00 then sal11, no cell", {"t090C", "sal00", "sal11"}, {kT, 35.0, 30.0}, 35.0, true},
      {"sal11 then sal00, no cell", {"t090C", "sal11", "sal00"}, {kT, 30.0, 35.0}, 35.0, true},
      {"sal11 alone", {"t090C", "sal11"}, {kT, 30.0}, 30.0, false},
  };
  Derive(15, 0, 53);
  Derive(74, 0, 33);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RosContent ros;
    ros.names = {"prDM"};
    ros.names.insert(ros.names.end(), c.columns.begin(), c.columns.end());
    ros.names.insert(ros.names.end(), {"nbf", "flag"});
    std::vector<double> row = {kP};
    row.insert(row.end(), c.values.begin(), c.values.end());
    row.insert(row.end(), {1.0, 0.0});
    ros.rows = {row};
    const auto bottle = DerivedOfOneBottle(ros);
    ASSERT_EQ(bottle.size(), 2u);
    EXPECT_NEAR(bottle[0], Density(c.salinity, PoTemp(c.salinity, t68, kP, 0.0), 0.0), 1e-4);
    EXPECT_NEAR(bottle[1], SndVelC(c.salinity, t68, kP), 1e-2);

    std::vector<std::string> cnv_columns(ros.names.begin(), ros.names.end());
    cnv_columns.erase(cnv_columns.end() - 2);  // a .cnv has no nbf
    std::vector<double> cnv_row(row);
    cnv_row.erase(cnv_row.end() - 2);
    const auto derived = DeriveOneScan(cnv_columns, cnv_row, {{15, 53}, {74, 33}});
    if (!c.derive_takes_it) {
      EXPECT_TRUE(derived.empty()) << "the derived-variables engine has no primary salinity here";
      continue;
    }
    ASSERT_EQ(derived.size(), 2u);
    EXPECT_NEAR(bottle[0], derived[0], 1e-4);
    EXPECT_NEAR(bottle[1], derived[1], 1e-2);
  }
}

// Two bottles of the same water, the second with one more scan that has the bad value in
// one column: every value of the second bottle's lines equals the first's, that is, the
// bottle without that scan. Oxygen of both sensors (values, slopes) and salinity, density
// and the averages of every column are compared.
TEST_F(BottleValuesTest, ABadScanCountsForNothing) {
  const std::vector<std::string> names = {"prDM", "t090C", "c0S/m", "oxC", "oxTC", "tdwox0V", "nbf", "flag"};
  const std::vector<double> water = {500.0, 4.0, 3.3, 0.5, 4.0, 2.5};
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(con.string(), 8, &error)) << error;  // both oxygen sensors
  for (auto [calc, unit] : {std::pair{51, 40}, {51, 12}, {51, 47}, {55, 40}, {55, 12}, {70, 1}, {15, 53}})
    Derive(calc, 0, unit);
  for (std::size_t bad_column = 1; bad_column < water.size(); ++bad_column) {
    SCOPED_TRACE(names[bad_column]);
    RosContent c;
    c.names = names;
    auto scan = [&](double bottle) {
      std::vector<double> row = water;
      row.insert(row.end(), {bottle, 0.0});
      return row;
    };
    for (int k = 0; k < 4; ++k) c.rows.push_back(scan(1));
    for (int k = 0; k < 5; ++k) c.rows.push_back(scan(2));
    c.rows[6][bad_column] = kBad;  // the third scan of bottle 2
    WriteInput(c);
    Average(names, {"prDM", "t090C", "c0S/m", "oxC", "oxTC", "tdwox0V"});
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto lines = BottleLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4].substr(kLead), lines[2].substr(kLead)) << "averages";
    EXPECT_EQ(lines[5].substr(kLead), lines[3].substr(kLead)) << "deviations";
    EXPECT_GT(ValueAt(lines[2], kLead, 0), 1.0) << "current-sensor oxygen in ml/l";
    EXPECT_GT(ValueAt(lines[2], kLead, 3), 1.0) << "voltage-sensor oxygen in ml/l";
  }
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
