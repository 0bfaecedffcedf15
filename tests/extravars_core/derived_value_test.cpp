// The derived-variable rules against published check values, and what each rule gives
// when an input is bad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engines/ExtraVarsCore/derived_value.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "tests/extravars_core/scan_builder.h"

namespace castflow::test {
namespace {

using derive::DerivedValue;

// UNESCO 1983 check point: R = 1.888091 at 40 deg C (IPTS-68) and 10000 dbar is S = 40.
ScanBuilder UnescoScan() {
  // The conductivity is the check ratio times the standard conductivity, so dividing by that
  // standard gives back R = 1.888091. The temperature goes in as t068C, already on the IPTS-68
  // scale of the check point, so no 1.00024 factor from ITS-90 shifts the expected values.
  ScanBuilder b;
  b.Add("c0S/m", 1.888091 * kStandardConductivity).Add("t068C", 40.0).Add("prDM", 10000.0).Add("flag", 0.0);
  return b;
}

TEST(DerivedValueTest, UnescoCheckValuesFromConductivity) {
  ScanBuilder b = UnescoScan();
  derive::ScanQuantities q = b.Build();
  // Depth depends on gravity and so on latitude; the expected 9712.653 m holds only for the 30
  // degrees set here.
  derive::DerivedVariable depth = Var(17, 0, 31);
  depth.latitude = 30.0;
  // The tolerance goes with each case because the expected values carry different numbers of
  // decimals, from 1e-4 for salinity to 1e-2 for sound velocity.
  struct Case {
    derive::DerivedVariable v;
    double expected;
    double tolerance;
  } cases[] = {
      {Var(70, 0, 1), 40.0000, 1e-4},    // PSS-78
      {Var(15, 0, 11), 1059.8204, 1e-4}, // EOS-80 density
      {Var(79, 0, 49), 981.3021, 1e-3},  // SVAN
      {Var(62, 0, 5), 36.8907, 1e-4},    // theta, IPTS-68
      {depth, 9712.653, 1e-3},           // salt-water depth at 30 deg
      {Var(74, 0, 33), 1731.995, 1e-2},  // Chen-Millero
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DerivedValue(c.v, q), c.expected, c.tolerance) << "calc id " << c.v.calcId;
  }
}

TEST(DerivedValueTest, SaltWaterDepthFollowsALatitudeChangedBetweenScans) {
  ScanBuilder b = UnescoScan();
  derive::ScanQuantities q = b.Build();
  // One variable, its latitude changed between calls: each value is that of its own
  // latitude, never of the one before.
  for (int unit : {31, 15}) {
    derive::DerivedVariable depth = Var(17, 0, unit);
    // Unit 15 is salt-water depth in feet and 31 the same in metres. The factor multiplies the
    // finished Depth value, and the comparison is exact, so the rule has to round in the same way
    // as this expression.
    const double feet = unit == 15 ? kFeetPerMetre : 1.0;
    // 30 comes first and last, so a value kept from an earlier latitude would show both on moving
    // away from it and on coming back to it.
    for (double latitude : {30.0, 0.0, 90.0, -45.0, 30.0}) {
      depth.latitude = latitude;
      EXPECT_EQ(DerivedValue(depth, q), Depth(1, q.P, latitude) * feet) << "unit " << unit << ", latitude " << latitude;
    }
  }
}

// At zero pressure the potential temperature equals the measured one, so sigma-t and sigma-theta
// have to agree. Unit 11 is the full density, which is the same 27.6755 plus 1000.
TEST(DerivedValueTest, DensitiesAtTheSurfaceFromASalinityColumn) {
  ScanBuilder b;
  b.Add("t068C", 5.0).Add("prDM", 0.0).Add("sal00", 35.0).Add("flag", 0.0);
  derive::ScanQuantities q = b.Build();
  // With no conductivity column, S has to come straight from sal00 rather than from a computation.
  EXPECT_FALSE(q.hasConductivity);
  EXPECT_DOUBLE_EQ(q.S, 35.0);
  EXPECT_NEAR(DerivedValue(Var(15, 0, 54), q), 27.6755, 1e-4);  // sigma-t
  EXPECT_NEAR(DerivedValue(Var(15, 0, 53), q), 27.6755, 1e-4);  // sigma-theta
  EXPECT_NEAR(DerivedValue(Var(15, 0, 11), q), 1027.6755, 1e-4);
  // Salinity 0 of a file without conductivity is the S0 column only when asked of ordinal 0.
  EXPECT_DOUBLE_EQ(DerivedValue(Var(70, 0, 1), q), 35.0);
}

// At the surface theta is the input, 10 deg C on IPTS-68, so only the unit conversion is tested.
// Unit 6 divides by 1.00024 to give 9.9976006 on ITS-90, and unit 9 turns that into Fahrenheit:
// 9.9976006 * 1.8 + 32 = 49.995681. Units 5 and 8 stay on IPTS-68.
TEST(DerivedValueTest, PotentialTemperatureUnits) {
  ScanBuilder b;
  b.Add("t068C", 10.0).Add("prDM", 0.0).Add("sal00", 35.0);
  derive::ScanQuantities q = b.Build();
  EXPECT_NEAR(DerivedValue(Var(62, 0, 5), q), 10.0, 1e-12);
  EXPECT_NEAR(DerivedValue(Var(62, 0, 6), q), 9.997600575861792, 1e-12);
  EXPECT_NEAR(DerivedValue(Var(62, 0, 8), q), 50.0, 1e-12);
  EXPECT_NEAR(DerivedValue(Var(62, 0, 9), q), 49.995681036551225, 1e-12);
}

TEST(DerivedValueTest, PsiPressureEntersTheEquationsInDecibars) {
  ScanBuilder b;
  b.Add("t068C", 10.0).Add("prDE", 100.0).Add("sal00", 35.0);
  derive::ScanQuantities q = b.Build();
  // 100 psi * 0.6894759 decibars per psi = 68.94759. The depths below are expected from this
  // converted pressure, not from the 100 in the column.
  EXPECT_DOUBLE_EQ(q.P, 68.94759086775369);
  // Units 30 and 14 are expected from Depth with 0 as its first argument, and unit 15 with 1, the
  // salt-water form. No latitude is set on these variables, and the expected values use 0.
  EXPECT_DOUBLE_EQ(DerivedValue(Var(17, 0, 30), q), Depth(0, 68.94759086775369, 0.0));
  EXPECT_DOUBLE_EQ(DerivedValue(Var(17, 0, 14), q), Depth(0, 68.94759086775369, 0.0) * 3.28084);
  EXPECT_DOUBLE_EQ(DerivedValue(Var(17, 0, 15), q), Depth(1, 68.94759086775369, 0.0) * 3.28084);
  // A unit that the depth rule does not handle gives 0, not the bad value.
  EXPECT_DOUBLE_EQ(DerivedValue(Var(17, 0, 29), q), 0.0);  // no depth unit
}

TEST(DerivedValueTest, AnomalyWithDensityUsesTheWatersSigmaTheta) {
  ScanBuilder b;
  b.Add("t068C", 5.0).Add("prDM", 0.0).Add("sal00", 35.0);
  derive::ScanQuantities q = b.Build();
  // The anomaly is theta - a0 - a1 * x, where densityChoice picks x: 1 takes sigma-theta, giving 5
  // - 1 - 2.76755 = 1.23245, and 0 takes salinity, giving 5 - 1 - 3.5 = 0.5.
  derive::DerivedVariable v = Var(63, 0, 5);
  v.a0 = 1.0;
  v.a1 = 0.1;
  v.densityChoice = 1;
  // theta 5, sigma-theta 27.6755: not fresh water's sigma of about 0.
  EXPECT_NEAR(DerivedValue(v, q), 5.0 - 1.0 - 0.1 * 27.6755, 1e-4);
  // The tolerance can be tighter for this choice: salinity 35 is exact, while 27.6755 above is
  // rounded to four decimals.
  v.densityChoice = 0;
  EXPECT_NEAR(DerivedValue(v, q), 5.0 - 1.0 - 0.1 * 35.0, 1e-12);
}

TEST(DerivedValueTest, OxygenUnitsFollowTheMlPerLitreValue) {
  ScanBuilder b;
  b.Add("t068C", 5.0).Add("prDM", 0.0).Add("sal00", 35.0).Add("tdwox0V", 2.0);
  OXY_COEFF sets[4];
  // Calc id 55 at ordinal 0 takes its coefficients from the third set. With soc 0.5 and 2 V the
  // product is 1, so the oxygen equals the saturation value OxS(5, 35), which is why unit 47 below
  // has to read 100 percent.
  sets[2].soc = 0.5;
  b.facts.oxygen = sets;
  derive::ScanQuantities q = b.Build();
  // The slope is supplied by hand because a single scan has no window to fit one over. Unit 12
  // returns this slope itself, while the ml/l value below is expected without any contribution
  // from it.
  q.slopes.oxygen = {0.25};
  const double ml = DerivedValue(Var(55, 0, 40), q);
  EXPECT_NEAR(ml, 0.5 * 2.0 * OxS(5.0, 35.0), 1e-12);
  EXPECT_NEAR(DerivedValue(Var(55, 0, 37), q), ml * 1.4291, 1e-12);
  EXPECT_NEAR(DerivedValue(Var(55, 0, 47), q), 100.0, 1e-9);
  EXPECT_NEAR(DerivedValue(Var(55, 0, 61), q), ml * 44660.0 / (27.6755 + 1000.0), 1e-4);
  EXPECT_DOUBLE_EQ(DerivedValue(Var(55, 0, 12), q), 0.25);
}

// Each row: a scan with one input bad, and a variable whose rule must give the bad value
// (never a unit factor times it).
TEST(DerivedValueTest, BadInputsGiveTheBadValue) {
  // Going through float need not give back the exact double, so a rule that looked for the bad
  // value by exact equality could miss this one.
  const float bad32 = static_cast<float>(kBadValue);  // as a binary row carries it
  struct Case {
    const char* what;
    derive::DerivedVariable v;
    const char* badColumn;
  } cases[] = {
      {"depth in feet", Var(17, 0, 14), "prDM"},
      {"salt-water depth", Var(17, 0, 31), "prDM"},
      {"theta in deg F", Var(62, 0, 8), "t090C"},
      {"theta 2 from C2", Var(62, 1, 6), "c1S/m"},
      {"salinity", Var(70, 0, 1), "c0S/m"},
      {"salinity 2", Var(70, 1, 1), "t190C"},
      {"density 2", Var(15, 1, 53), "c1S/m"},
      {"density difference, computed", Var(16, 0, 54), "c1S/m"},
      {"salinity difference, computed", Var(71, 0, 1), "t190C"},
      {"specific conductance", Var(78, 0, 62), "c0S/m"},
      {"nitrogen saturation mg/l", Var(108, 0, 37), "t090C"},
      {"oxygen saturation mg/l", Var(54, 0, 37), "t090C"},
      {"oxygen mg/l", Var(51, 0, 37), "oxC"},
      {"oxygen %", Var(51, 0, 47), "oxTC"},
      {"oxygen umol/kg", Var(51, 0, 61), "prDM"},
      {"thermosteric anomaly", Var(83, 0, 64), "t090C"},
      {"specific volume anomaly", Var(79, 0, 49), "prDM"},
      {"sound velocity ft/s", Var(74, 0, 17), "t090C"},
      {"theta anomaly", Var(63, 1, 5), "t190C"},
      {"conductivity difference", Var(13, 0, 4), "c1S/m"},
      {"temperature difference", Var(82, 0, 6), "t090C"},
  };
  // Both sensor pairs, the pressure and the oxygen inputs start out good and only the named column
  // is spoiled, so a bad result can be put down to that column. There is no salinity column, so
  // salinities and densities have to be computed from conductivity.
  for (const Case& c : cases) {
    ScanBuilder b;
    b.Add("c0S/m", 3.5).Add("t090C", 10.0).Add("c1S/m", 3.5).Add("t190C", 10.0).Add("prDM", 100.0);
    b.Add("oxC", 2.0).Add("oxTC", 10.0).Add("flag", 0.0);
    for (std::size_t i = 0; i < b.columns.size(); ++i)
      if (std::string(b.columns[i].name) == c.badColumn) b.values[i] = bad32;
    derive::ScanQuantities q = b.Build();
    EXPECT_TRUE(IsBadValue(DerivedValue(c.v, q))) << c.what << ": " << DerivedValue(c.v, q);
  }
}

TEST(DerivedValueTest, UnknownCalcIdIsBadAndSaysSo) {
  ScanBuilder b = UnescoScan();
  derive::ScanQuantities q = b.Build();
  bool unknown = false;
  EXPECT_TRUE(IsBadValue(DerivedValue(Var(99, 0, -1), q, &unknown)));
  EXPECT_TRUE(unknown);
  // Cleared by hand so that the true left by the call above cannot be mistaken for the answer
  // about a known id.
  unknown = false;
  DerivedValue(Var(70, 0, 1), q, &unknown);
  EXPECT_FALSE(unknown);
}

TEST(DerivedValueTest, NonFiniteResultsAreBad) {
  ScanBuilder b;
  b.Add("t068C", 5.0).Add("prDM", 0.0).Add("sal00", 35.0);
  derive::ScanQuantities q = b.Build();
  // All the columns are good, so the NaN slope is the only thing that can make the descent rate
  // bad.
  q.slopes.descentRates = {std::nan("")};
  EXPECT_TRUE(IsBadValue(DerivedValue(Var(18, 0, 3), q)));
}

// The rules chosen once for a file give, bit for bit, what the full rule gives: for each
// instrument type (one of them takes the secondary temperature for densities), with each
// input bad in turn, and for the unit and ordinal forms next to the short ones.
TEST(DerivedValueTest, ChosenRulesGiveTheFullRulesValues) {
  derive::DerivedVariable depth = Var(17, 0, 31);
  depth.latitude = 42.5;
  const derive::DerivedVariable variables[] = {
      Var(70, 0, 1),  Var(70, 1, 1),  Var(15, 0, 53), Var(15, 0, 54), Var(15, 1, 53), Var(62, 0, 6),
      Var(62, 0, 8),  Var(62, 1, 6),  Var(74, 0, 33), Var(74, 0, 17), Var(74, 1, 33), depth,
      Var(17, 0, 15), Var(18, 0, 32), Var(18, 0, 16), Var(79, 0, 49), Var(63, 0, 5),
  };
  const std::size_t count = std::size(variables);
  const float bad32 = static_cast<float>(kBadValue);
  for (int type : {0, 140}) {
    for (const char* badColumn : {"", "c0S/m", "t090C", "c1S/m", "t190C", "prDM"}) {
      // Without conductivity a salinity column is added after the others, which also shifts the
      // column positions. In those runs there is no c0S/m to spoil, so that combination has no bad
      // input.
      for (const bool withConductivity : {true, false}) {
        ScanBuilder b;
        if (withConductivity) b.Add("c0S/m", 3.9);
        b.Add("t090C", 12.25).Add("c1S/m", 3.8).Add("t190C", 11.5).Add("prDM", 1234.5);
        if (!withConductivity) b.Add("sal00", 34.7);
        b.Add("flag", 0.0);
        for (std::size_t i = 0; i < b.columns.size(); ++i)
          if (std::string(b.columns[i].name) == badColumn) b.values[i] = bad32;
        b.facts.instrumentType = type;
        derive::ScanQuantities q = b.Build();
        // Calc id 18 reads its value from the slopes, not from a column, so it needs one filled in
        // here.
        q.slopes.descentRates = {0.987};
        derive::Rule rules[std::size(variables)];
        // The rules depend on the variable and the file's facts, not on the scan's values, so the
        // instrument type has to be set before they are chosen.
        for (std::size_t j = 0; j < count; ++j) rules[j] = derive::RuleOf(variables[j], b.facts);
        double values[std::size(variables)];
        derive::DerivedValues(variables, rules, count, q, values);
        for (std::size_t j = 0; j < count; ++j) {
          const double full = DerivedValue(variables[j], q);
          // Comparing bytes is stricter than ==: it tells -0.0 from 0.0, and it accepts two NaNs
          // only when their bits agree.
          EXPECT_EQ(std::memcmp(&values[j], &full, sizeof full), 0)
              << "type " << type << ", bad " << badColumn << ", conductivity " << withConductivity << ", calc id "
              << variables[j].calcId << " unit " << variables[j].unitId << ": " << values[j] << " vs " << full;
        }
      }
    }
  }
  // The short rules are the ones chosen for the frequent forms.
  derive::InputFacts plain;
  EXPECT_EQ(derive::RuleOf(Var(15, 0, 53), plain), derive::Rule::kSigmaTheta);
  EXPECT_EQ(derive::RuleOf(Var(74, 0, 33), plain), derive::Rule::kChenMillero);
  derive::InputFacts secondary;
  // With this type and a secondary temperature present, the two forms that got short rules just
  // above have to fall back to the full rule.
  secondary.instrumentType = 2502;
  secondary.roles.t1 = 3;
  EXPECT_EQ(derive::RuleOf(Var(15, 0, 53), secondary), derive::Rule::kFull);
  EXPECT_EQ(derive::RuleOf(Var(74, 0, 33), secondary), derive::Rule::kFull);
}

// A group of scans worked variable by variable gives each scan, bit for bit, what the
// scan alone gives: scans unlike each other, some with a bad input, in a group of eight
// (its depths worked at once) and in a longer one.
TEST(DerivedValueTest, GroupOfScansGivesEachScanItsOwnValues) {
  derive::DerivedVariable depth = Var(17, 0, 31);
  depth.latitude = -12.5;
  const derive::DerivedVariable variables[] = {
      Var(70, 0, 1), Var(15, 0, 53), Var(62, 0, 6), Var(74, 0, 33), depth, Var(17, 0, 15), Var(18, 0, 32), Var(79, 0, 49),
  };
  const std::size_t count = std::size(variables);
  ScanBuilder b;
  b.Add("c0S/m", 3.9).Add("t090C", 12.25).Add("c1S/m", 3.8).Add("t190C", 11.5).Add("prDM", 1234.5).Add("flag", 0.0);
  // The result is dropped; what the test takes from the builder are its facts and values, read
  // below.
  b.Build();
  // Eleven is one group of eight and three scans over, so the longer run also covers scans that do
  // not fill a group.
  constexpr int kScans = 11;
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < kScans; ++i) {
    std::vector<double> row = b.values;
    // Columns 0, 1 and 4 are conductivity, temperature and pressure. Over the eleven scans they
    // run from 2.5 to 4.5 S/m, 25 down to 5 deg C and -5 to 2995 dbar, so the first scan has a
    // negative pressure.
    row[0] = 2.5 + 0.2 * i;
    row[1] = 25.0 - 2.0 * i;
    row[4] = 300.0 * i - 5.0;
    // This picks scans 1, 5 and 9 and spoils column i % 5 of each: temperature in scan 1,
    // conductivity in scan 5 and pressure in scan 9. Scan 9 is reached only by the longer group.
    if (i % 4 == 1) row[static_cast<std::size_t>(i % 5)] = static_cast<float>(kBadValue);
    rows.push_back(row);
  }
  std::vector<derive::ScanQuantities> q(kScans, derive::ScanQuantities(b.facts));
  for (int i = 0; i < kScans; ++i) {
    q[static_cast<std::size_t>(i)].Set(rows[static_cast<std::size_t>(i)].data());
    q[static_cast<std::size_t>(i)].slopes.descentRates = {0.1 * i};
  }
  derive::Rule rules[std::size(variables)];
  for (std::size_t j = 0; j < count; ++j) rules[j] = derive::RuleOf(variables[j], b.facts);
  for (int scans : {8, kScans}) {
    // The -1 filler makes a slot that the group call never writes stand out when it is compared
    // with the scan worked alone.
    std::vector<std::vector<double>> values(kScans, std::vector<double>(count, -1.0));
    double* out[kScans];
    // Each scan has its own output row, so a value written to the wrong scan shows up as a
    // mismatch.
    for (int i = 0; i < kScans; ++i) out[i] = values[static_cast<std::size_t>(i)].data();
    derive::DerivedValuesOfScans(variables, rules, count, q.data(), scans, out);
    for (int i = 0; i < scans; ++i) {
      double alone[std::size(variables)];
      derive::DerivedValues(variables, rules, count, q[static_cast<std::size_t>(i)], alone);
      for (std::size_t j = 0; j < count; ++j)
        EXPECT_EQ(std::memcmp(&out[i][j], &alone[j], sizeof alone[j]), 0)
            << scans << " scans, scan " << i << ", calc id " << variables[j].calcId << " unit " << variables[j].unitId
            << ": " << out[i][j] << " vs " << alone[j];
    }
  }
}

}  // namespace
}  // namespace castflow::test
