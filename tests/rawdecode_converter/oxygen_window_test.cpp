// Each oxygen sensor's derivative over the window of its own coefficients, whatever the
// window of the other oxygen sensor of the configuration.
#include <cmath>

#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

class OxygenWindowTest : public ConverterTest {
 protected:
  // The converted cast's texts of the current-sensor and the membrane-voltage oxygen
  // columns, their derivative windows `current` and `membrane` seconds.
  struct Columns {
    std::vector<std::string> current, membrane;
  };
  Columns ConvertWithWindows(double current, double membrane) {
    WriteConfig(8, "ctd.con", [&](CCTD& ctd) {
      for (int slot = 0; slot < ctd.GetSensorCount(); ++slot) {
        CSensor& sensor = ctd.GetSensor(slot);
        if (auto* c = sensor.GetCoefficients<OXY_COEFF>())
          c->window = sensor.kind == SensorKind::OxygenCurrent ? current : membrane;
      }
    });
    std::vector<double> pressures;
    for (int i = 0; i < 60; ++i) pressures.push_back(1.0 + i);
    // Slots 0 and 6 of the deck unit's voltages: the oxygen current and the membrane
    // sensor's voltage, both bending so that windows of different length give different
    // slopes; the others steady.
    WriteDeckCast("cast.hex", pressures, {}, [](std::size_t scan, int channel) {
      const double s = static_cast<double>(scan);
      if (channel == 0) return static_cast<int>(1500 + 400 * std::sin(s / 4.0));
      if (channel == 6) return static_cast<int>(2000 + 300 * std::cos(s / 5.0) + s * s / 4.0);
      return 1000;
    });
    data.CalcArray.RemoveAll();
    AddVariable(51, 0, 12);  // current sensor: doc/dt
    AddVariable(51, 0, 40);  // and ml/l
    AddVariable(55, 0, 12);  // membrane sensor: doc/dt
    AddVariable(55, 0, 37);  // and mg/l
    EXPECT_EQ(Convert("cast.hex"), 1);
    const Converted out = Read(PathOf("out.cnv"));
    Columns columns;
    for (const std::string& row : out.texts) {
      // 11 characters a value, in the order added.
      columns.current.push_back(row.substr(0, 22));
      columns.membrane.push_back(row.substr(22, 22));
    }
    EXPECT_EQ(columns.current.size(), 60u);
    return columns;
  }
};

TEST_F(OxygenWindowTest, EachSensorsDerivativeTakesItsOwnWindow) {
  // At 24 scans a second: windows of 4 and 13 scans.
  const Columns both = ConvertWithWindows(0.125, 0.5);
  const Columns shortOnly = ConvertWithWindows(0.125, 0.125);
  const Columns longOnly = ConvertWithWindows(0.5, 0.5);
  EXPECT_EQ(both.current, shortOnly.current);
  EXPECT_EQ(both.membrane, longOnly.membrane);
  // And the other way round.
  const Columns reversed = ConvertWithWindows(0.5, 0.125);
  EXPECT_EQ(reversed.current, longOnly.current);
  EXPECT_EQ(reversed.membrane, shortOnly.membrane);
  // The windows are told apart by the cast.
  EXPECT_NE(shortOnly.current, longOnly.current);
  EXPECT_NE(shortOnly.membrane, longOnly.membrane);
}

}  // namespace
}  // namespace castflow::test
