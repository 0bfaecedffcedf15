// The running average sound velocity of the converter: every column of it is averaged in
// its own unit, with its own formula and limits, whatever columns of its kind stand beside
// it; a column alone gives what it gives beside the others.
#include <cmath>

#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

class SoundVelocityAverageTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    WriteConfig(8);
  }

  struct Average {
    int unitId;
    double minPressure;
    const char* name;
  };

  void AddAverage(const Average& a) {
    CCalc& calc = AddVariable(2, 0, a.unitId);
    calc.SetParameter(0, a.minPressure);
    calc.SetParameter(1, 0.0);
    calc.SetParameter(2, 1.0);  // pressure window, decibars
    calc.SetParameter(3, 0.0);  // time window, seconds
  }

  // The column of `a` converted with the averages of `set`, as written.
  std::vector<std::string> Texts(const std::vector<Average>& set, const Average& a) {
    data.CalcArray.RemoveAll();
    AddVariable(72, 0, -1);
    for (const Average& each : set) AddAverage(each);
    EXPECT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const Converted out = Read(PathOf("out.cnv"));
    const int column = out.Column(a.name);
    std::vector<std::string> texts;
    for (const std::string& row : out.texts) texts.push_back(row.substr(11 * static_cast<std::size_t>(column), 11));
    return texts;
  }
};

TEST_F(SoundVelocityAverageTest, EachColumnKeepsItsOwnAverage) {
  std::vector<double> pressures;
  for (int i = 0; i < 120; ++i) pressures.push_back(1.0 + 1.7 * i);
  WriteDeckCast("cast.hex", pressures);
  const Average metres{33, 0.0, "avgsvCM"}, feet{17, 0.0, "avgsvCF"}, delGrosso{34, 0.0, "avgsvDM"};
  const std::vector<std::vector<Average>> pairs = {{metres, feet}, {feet, metres}, {metres, delGrosso}, {delGrosso, metres}};
  for (const auto& pair : pairs) {
    for (const Average& a : pair) {
      SCOPED_TRACE(std::string(pair[0].name) + " with " + pair[1].name + ": " + a.name);
      const std::vector<std::string> alone = Texts({a}, a);
      ASSERT_EQ(alone.size(), 120u);
      EXPECT_EQ(Texts(pair, a), alone);
    }
  }
  // The feet column is the metre column's average in feet per second (two decimals each).
  const std::vector<std::string> m = Texts({metres}, metres), f = Texts({feet}, feet);
  for (std::size_t i = 0; i < m.size(); i += 17) EXPECT_NEAR(std::stod(f[i]), std::stod(m[i]) * 3.28084, 0.0215) << i;
  EXPECT_GT(std::stod(m.back()), 1400.0);
}

// Two averages of one formula and unit with their own minimum pressures.
TEST_F(SoundVelocityAverageTest, EachColumnKeepsItsOwnMinimumPressure) {
  std::vector<double> pressures;
  for (int i = 0; i < 60; ++i) pressures.push_back(1.0 + 1.7 * i);
  WriteDeckCast("cast.hex", pressures);
  data.CalcArray.RemoveAll();
  AddVariable(72, 0, -1);
  AddAverage({33, 0.0, "avgsvCM"});
  AddAverage({33, 50.0, "avgsvCM"});
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 60u);
  for (std::size_t i = 0; i < 60; ++i) {
    EXPECT_GT(out.rows[i][1], 1400.0) << i;
    if (pressures[i] < 50.0) {
      EXPECT_EQ(out.rows[i][2], 0.0) << i;
    } else {
      EXPECT_GT(out.rows[i][2], 1400.0) << i;
    }
  }
}

}  // namespace
}  // namespace castflow::test
