// DoDerive: every derived column keeps its own unit, formula, limits and window, whatever
// other columns of its kind stand beside it; copied input values that are no number are
// written as the bad value. Expected values were worked out apart from the engine, from
// the published UNESCO 1983 depth and Chen-Millero sound speed and Del Grosso (1974).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/equation/bad_value.h"
#include "tests/extravars_core/derive_fixture.h"

namespace castflow::test {
namespace {

class ColumnStateTest : public DeriveTest {
 protected:
  // The name line of output column `column`.
  std::string NameLine(const CnvHeader& header, int column) {
    const std::string key = "# name " + std::to_string(column) + " = ";
    for (const std::string& line : header.lines)
      if (line.rfind(key, 0) == 0) return line;
    return "";
  }
};

// Average sound velocity: 30 scans at 1 s, pressure 1.5 i dbar, temperature 20 - 0.3 i
// deg C (IPTS-68), salinity 34 + 0.02 i, latitude 45.
TEST_F(ColumnStateTest, EachAverageSoundVelocityColumnKeepsItsOwnAverage) {
  CnvContent c;
  c.columns = Columns({"prDM", "t068C", "sal00", "flag"});
  c.interval = "seconds: 1";
  for (int i = 0; i < 30; ++i) c.rows.push_back({1.5 * i, 20.0 - 0.3 * i, 34.0 + 0.02 * i, 0.0});
  WriteInput(c);
  struct Average {
    int unitId;
    double minPressure;
    double at1, at10, at29;  // the average at scans 1, 10 and 29
  };
  const Average chenMillero{33, 0.0, 1519.555, 1515.890, 1507.504};
  const Average chenMilleroFeet{17, 0.0, 4985.416, 4973.392, 4945.881};
  const Average delGrosso{34, 0.0, 1519.556, 1515.893, 1507.497};
  const Average from20{33, 20.0, 0.0, 0.0, 1504.858};
  const std::vector<std::vector<Average>> sets = {
      {chenMillero},     {chenMillero, chenMilleroFeet}, {chenMilleroFeet, chenMillero},
      {chenMillero, delGrosso}, {delGrosso, chenMillero}, {from20, chenMillero}, {chenMillero, from20},
  };
  for (const auto& set : sets) {
    data.CalcArray.RemoveAll();
    std::string trace;
    for (const Average& a : set) {
      CCalc& calc = Derive(2, 0, a.unitId);
      calc.SetParameter(0, a.minPressure);
      calc.SetParameter(1, 0.0);
      calc.SetParameter(4, 45.0);
      trace += " unit " + std::to_string(a.unitId) + " minP " + std::to_string(a.minPressure);
    }
    SCOPED_TRACE(trace);
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto rows = OutputRows();
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t j = 0; j < set.size(); ++j) {
      // Two decimals are written.
      EXPECT_NEAR(rows[1][3 + j], set[j].at1, 0.0051) << "column " << j;
      EXPECT_NEAR(rows[10][3 + j], set[j].at10, 0.0051) << "column " << j;
      EXPECT_NEAR(rows[29][3 + j], set[j].at29, 0.0051) << "column " << j;
    }
  }
}

// Differences of two input columns in the unit the derived column names: 10.0 and
// 10.0123 deg C (ITS-90), 3.5 and 3.5017 S/m or the same in mS/cm.
TEST_F(ColumnStateTest, DifferencesAreWrittenInTheirColumnsUnit) {
  const struct {
    const char* first;
    const char* second;
    double a, b;
    int calcId, unitId;
    double expected;
  } cases[] = {
      {"t090C", "t190C", 10.0, 10.0123, 82, 6, 0.0123},                  // the input's own unit
      {"t090C", "t190C", 10.0, 10.0123, 82, 9, 0.0123 * 1.8},            // ITS-90 deg F
      {"t090C", "t190C", 10.0, 10.0123, 82, 5, 0.0123 * 1.00024},        // IPTS-68 deg C
      {"t090C", "t190C", 10.0, 10.0123, 82, 8, 0.0123 * 1.00024 * 1.8},  // IPTS-68 deg F
      {"t090F", "t190F", 50.0, 50.0221, 82, 6, 0.0221 / 1.8},            // back from deg F
      {"c0S/m", "c1S/m", 3.5, 3.5017, 13, 4, 0.0017},
      {"c0S/m", "c1S/m", 3.5, 3.5017, 13, 41, 0.017},
      {"c0S/m", "c1S/m", 3.5, 3.5017, 13, 62, 17.0},
      {"c0mS/cm", "c1mS/cm", 35.0, 35.017, 13, 4, 0.0017},
      {"c0mS/cm", "c1mS/cm", 35.0, 35.017, 13, 62, 17.0},
      {"c0S/m", "c1mS/cm", 3.5, 35.017, 13, 41, 0.017},  // two units, neither the column's
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.first) + " " + k.second + " unit " + std::to_string(k.unitId));
    CnvContent c;
    const bool temperature = k.calcId == 82;
    c.columns = temperature ? Columns({"prDM", k.first, k.second, "c0S/m", "flag"})
                            : Columns({"prDM", "t090C", k.first, k.second, "flag"});
    c.interval = "seconds: 1";
    for (int i = 0; i < 3; ++i)
      c.rows.push_back(temperature ? std::vector<double>{10.0, k.a, k.b, 3.5, 0.0}
                                   : std::vector<double>{10.0, 10.0, k.a, k.b, 0.0});
    WriteInput(c);
    data.CalcArray.RemoveAll();
    Derive(k.calcId, 0, k.unitId);
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto rows = OutputRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[1][4], k.expected, 5e-5 * (k.unitId == 62 ? 1000 : 1));
  }
}

// Two descent-rate and two acceleration columns of 2 s and 6 s windows (3 and 7 scans at
// 1 s) over pressure t^4 / 1000: least-squares slopes 4.04 and 4.28 dbar/s at t = 10,
// 13.56 and 13.92 at t = 15, accelerations 1.088 and 1.112 at t = 10; each column's name
// line states its own window.
TEST_F(ColumnStateTest, EachDescentRateAndAccelerationColumnUsesItsOwnWindow) {
  CnvContent c;
  c.columns = Columns({"prDM", "t090C", "c0S/m", "flag"});
  c.interval = "seconds: 1";
  for (int t = 0; t < 30; ++t) c.rows.push_back({t * t * t * t / 1000.0, 10.0, 3.5, 0.0});
  WriteInput(c);
  const struct {
    double window;
    int calcId;
    double at10, at15;
  } columns[] = {{2.0, 18, 4.04, 13.56}, {6.0, 18, 4.28, 13.92}, {2.0, 0, 1.088, 2.528}, {6.0, 0, 1.112, 2.552}};
  // In the order given and reversed; each alone gives the same values.
  for (const std::vector<int>& order : std::vector<std::vector<int>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {1}, {2}}) {
    data.CalcArray.RemoveAll();
    for (int i : order) Derive(columns[i].calcId, 0, columns[i].calcId == 18 ? 32 : 36).SetParameter(0, columns[i].window);
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    CnvHeader header;
    const auto rows = OutputRows(&header);
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t j = 0; j < order.size(); ++j) {
      const auto& k = columns[order[j]];
      SCOPED_TRACE("calc id " + std::to_string(k.calcId) + ", window " + std::to_string(k.window));
      EXPECT_NEAR(rows[10][3 + j], k.at10, 0.0051);  // two decimals are written
      EXPECT_NEAR(rows[15][3 + j], k.at15, 0.0051);
      const std::string line = NameLine(header, static_cast<int>(3 + j));
      EXPECT_NE(line.find(k.window == 2.0 ? ", WS = 2" : ", WS = 6"), std::string::npos) << line;
    }
  }
}

// Oxygen columns of 2 s and 6 s windows (3 and 7 scans at 1 s) side by side, of both
// sensor kinds and ordinals: each column's values are, text for text, those of a run of
// that column alone, and its name line states its own window. The signals bend, so the
// two windows' slopes differ.
TEST_F(ColumnStateTest, EachOxygenColumnUsesItsOwnWindow) {
  CnvContent c;
  c.columns = Columns({"prDM", "t090C", "c0S/m", "oxC", "oxTC", "tdwox0V", "tdwox1V", "flag"});
  c.interval = "seconds: 1";
  for (int t = 0; t < 40; ++t) {
    const double bend = std::sin(t / 3.0);
    c.rows.push_back({2.0 * t, 10.0 - 0.1 * t, 3.5, 2.0 + 0.5 * bend + t * t * t / 1e4, 8.0, 2.5 + 0.4 * bend,
                      2.4 - 0.3 * bend + t * t / 1e3, 0.0});
  }
  WriteInput(c);
  struct Oxygen {
    int calcId, ordinal, unitId;
    double window;
  };
  const Oxygen current2{51, 0, 12, 2.0}, currentMl2{51, 0, 40, 2.0}, current6{51, 0, 12, 6.0},
      currentMg6{51, 0, 37, 6.0}, currentUmol2{51, 0, 61, 2.0}, tdw6{55, 0, 12, 6.0}, tdwMl2{55, 0, 40, 2.0},
      tdwSecond2{55, 1, 40, 2.0}, tdwSecond6{55, 1, 47, 6.0};
  const std::vector<std::vector<Oxygen>> sets = {
      {current2, currentMl2, current6, currentMg6},
      {currentMg6, current6, currentMl2, current2},
      {tdw6, tdwSecond2, currentUmol2, tdwMl2, tdwSecond6},
  };
  // Each output column's value texts, and the header, of a run of `columns`.
  auto run = [&](const std::vector<Oxygen>& columns, CnvHeader* header) {
    data.CalcArray.RemoveAll();
    for (const Oxygen& o : columns) Derive(o.calcId, o.ordinal, o.unitId).SetParameter(0, o.window);
    std::vector<std::vector<std::string>> texts;
    EXPECT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    EXPECT_EQ(OutputRows(header).size(), 40u);
    std::ifstream out(data.OutputPath, std::ios::binary);
    std::string line;
    bool rows = false;
    while (std::getline(out, line)) {
      if (rows) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string f; fields >> f;) row.push_back(f);
        texts.push_back(row);
      }
      rows = rows || line.rfind("*END*", 0) == 0;
    }
    return texts;
  };
  const int first = 7;  // derived columns follow the input's seven, before the flag
  for (const auto& set : sets) {
    CnvHeader header;
    const auto together = run(set, &header);
    ASSERT_EQ(together.size(), 40u);
    const std::string docdt = set.back().window == 2.0 ? "2" : "6";  // the last window given
    EXPECT_NE(std::find(header.lines.begin(), header.lines.end(), "# derive_time_window_docdt = seconds: " + docdt),
              header.lines.end());
    for (std::size_t j = 0; j < set.size(); ++j) {
      const Oxygen& o = set[j];
      SCOPED_TRACE("calc id " + std::to_string(o.calcId) + " ordinal " + std::to_string(o.ordinal) + " unit " +
                   std::to_string(o.unitId) + " window " + std::to_string(o.window) + " in a set of " +
                   std::to_string(set.size()));
      const std::string line = NameLine(header, first + static_cast<int>(j));
      EXPECT_NE(line.find(o.window == 2.0 ? ", WS = 2" : ", WS = 6"), std::string::npos) << line;
      CnvHeader alone_header;
      const auto alone = run({o}, &alone_header);
      ASSERT_EQ(alone.size(), 40u);
      for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(together[i][first + j], alone[i][first]) << "scan " << i;
    }
  }
  // The fixture tells the windows apart: the 2 s and 6 s slopes differ.
  CnvHeader header;
  const auto slopes = run({current2, current6}, &header);
  int differing = 0;
  for (const auto& row : slopes) differing += row[first] != row[first + 1] ? 1 : 0;
  EXPECT_GT(differing, 30);
}

// An input text that is no number is not copied: the output has the bad value there, as
// every reader expects, and its span leaves it out.
TEST_F(ColumnStateTest, CopiedValuesThatAreNoNumberBecomeTheBadValue) {
  CnvContent c;
  c.columns = Columns({"prDM", "t090C", "c0S/m", "flag"});
  c.interval = "seconds: 1";
  for (int i = 0; i < 3; ++i) c.rows.push_back({10.0 + i, 10.0, 3.5, 0.0});
  std::string text = CnvText(c);
  const std::string second = Field(11.0);
  const std::size_t at = text.find(second);
  ASSERT_NE(at, std::string::npos);
  for (const char* word : {"nan", "inf", "-inf"}) {
    SCOPED_TRACE(word);
    std::string input = text;
    std::string replacement(11, ' ');
    replacement.replace(11 - std::char_traits<char>::length(word), std::string::npos, word);
    input.replace(at, 11, replacement);
    data.InputPath = home.WriteFile("in.cnv", input).string();
    data.CalcArray.RemoveAll();
    Derive(70, 0, 1);
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    CnvHeader header;
    const auto rows = OutputRows(&header);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(IsBadValue(rows[1][0])) << rows[1][0];
    EXPECT_TRUE(IsBadValue(rows[1][3])) << "salinity of no pressure";
    EXPECT_EQ(rows[2][0], 12.0);
    std::ifstream out(data.OutputPath, std::ios::binary);
    std::stringstream all;
    all << out.rdbuf();
    const std::string rows_text = all.str().substr(all.str().find("*END*"));
    EXPECT_EQ(rows_text.find(word), std::string::npos) << "copied as it was";
    for (const std::string& line : header.lines) {
      if (line.rfind("# span 0 =", 0) == 0) {
        EXPECT_NE(line.find("10.000"), std::string::npos) << line;
      }
    }
  }
}

}  // namespace
}  // namespace castflow::test
