// Every instrument type converted to a .cnv, the values checked against the encoded raw
// inputs through the sensor and seawater equations.
#include <cmath>
#include <filesystem>

#include "platform/equation/seawater.h"
#include "platform/equation/sensors.h"
#include "platform/profile/private_profile.h"
#include "tests/rawdecode_converter/converter_fixture.h"
#include "tools/rawgen/instrument_samples.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow::test {
namespace {

using rawgen::Bytes;
using rawgen::HexText;
using rawgen::StoredFrequency;

// The frequency at which f reaches target (f monotonic on [low, high]).
template <class F>
double Solve(F f, double target, double low, double high) {
  const bool rising = f(high) > f(low);
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (low + high);
    if ((f(mid) < target) == rising) low = mid;
    else high = mid;
  }
  return 0.5 * (low + high);
}

double Its90(double t68) { return t68 * kIts90PerIpts68; }

// Expected salinity and conductivity of a scan from its temperature and pressure.
struct Expected {
  double t68 = 0, c = 0, p = 0, s = 0;
};

Expected FromFrequencies(const COEFF& coeff, double tf, double cf, double p) {
  Expected e;
  e.t68 = Temp68(coeff.temperature[0], tf);
  e.p = p;
  e.c = Conductivity(coeff.conductivity[0], cf, e.t68, p);
  e.s = Salinity(e.c, e.t68, p);
  return e;
}

void ExpectCtdRow(const Converted& out, std::size_t row, const Expected& e) {
  EXPECT_NEAR(out.Value(row, "t090C"), Its90(e.t68), 1.5e-4) << "row " << row;
  EXPECT_NEAR(out.Value(row, "c0S/m"), e.c, 2e-6) << "row " << row;
  EXPECT_NEAR(out.Value(row, "prDM"), e.p, 1.5e-3) << "row " << row;
  EXPECT_NEAR(out.Value(row, "sal00"), e.s, 1.5e-4) << "row " << row;
}

class InstrumentTypeTest : public ConverterTest {
 protected:
  // Writes the raw file of header and data lines, converts it and reads the .cnv back
  // (no rows when the conversion failed).
  Converted ConvertLines(const std::string& name, const std::vector<std::string>& header,
                         const std::vector<std::string>& lines) {
    std::string error;
    EXPECT_TRUE(rawgen::WriteTextFile(PathOf(name), header, lines, &error)) << error;
    if (Convert(name) != 1) {
      ADD_FAILURE() << (page.errors.empty() ? "conversion failed" : page.errors[0]);
      return Converted{};
    }
    return Read(PathOf("out.cnv"));
  }
  void AddCtdColumns() {
    AddVariable(81, 0, 6);  // t090C
    AddVariable(12, 0, 4);  // c0S/m
    AddVariable(65, 0, 3);  // prDM
    AddVariable(70, 0, 1);  // sal00
  }
};

// Deck units: frequencies, voltage words with the type's voltage range, quartz pressure.
class DeckUnitTest : public InstrumentTypeTest, public ::testing::WithParamInterface<int> {};

double DeckVolts(int type, int w, const CFG& cfg) {
  switch (type) {
    case 8: return 5.0 * (1.0 - w / 4095.0);
    case 135: return cfg.voltageRangeCode == 1099 ? 10.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
    case 254: return 10.0 * (1.0 - 2.0 * w / 4095.0);
    default: return cfg.voltageRangeCode == 670 ? 5.0 * (1.0 - w / 4095.0) : 10.0 * (1.0 - 2.0 * w / 4095.0);
  }
}

struct DeckCast {
  std::vector<std::string> lines;
  std::vector<Bytes> records;
  std::vector<Expected> expected;
  std::vector<int> firstWord;
};

DeckCast MakeDeckCast(const CFG& cfg, const COEFF& coeff, int scans) {
  DeckCast cast;
  const PRESS_TEMP_COEFF& pt = coeff.pressureTemperature;
  const int ptWord = 2400;
  const double u = pt.a0 + pt.a1 * ptWord + pt.a2 * ptWord * ptWord;
  for (int i = 0; i < scans; ++i) {
    const double p = 2.0 + 3.0 * i;
    const double tf = 3000.0 + 17.3 * i;
    const double cf = 5200.0 + 9.1 * i;
    const double pf = Solve([&](double f) { return QuartzPressure(coeff.quartzPressure, f, u); }, p, 25000.0, 40000.0);
    std::vector<double> freqs = {tf, cf, pf, tf + 1.0, cf + 1.0};
    freqs.resize(static_cast<std::size_t>(cfg.frequencyChannels));
    std::vector<int> volts(static_cast<std::size_t>(cfg.voltageChannels));
    for (std::size_t v = 0; v < volts.size(); ++v) volts[v] = (300 + 97 * i + 211 * static_cast<int>(v)) % 4096;
    const Bytes scan = rawgen::DeckUnitScan(freqs, volts, ptWord, i >= 2 ? 1 : 0, i & 0xff, cfg.bytesPerScan);
    cast.records.push_back(scan);
    cast.lines.push_back(HexText(scan));
    const double storedP = QuartzPressure(coeff.quartzPressure, StoredFrequency(pf), u);
    cast.expected.push_back(FromFrequencies(coeff, StoredFrequency(tf), StoredFrequency(cf), storedP));
    cast.firstWord.push_back(volts.empty() ? 0 : volts[0]);
  }
  return cast;
}

TEST_P(DeckUnitTest, HexScansBecomeEngineeringValues) {
  const int type = GetParam();
  WriteConfig(type);
  AddCtdColumns();
  AddVariable(89, 0, 63);  // v0
  AddVariable(72, 0, -1);  // scan
  AddVariable(84, 0, 52);  // timeS
  AddVariable(69, 0, -1);  // pumps
  const DeckCast cast = MakeDeckCast(cfg, coeff, 40);
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("cast.hex"), DeckUnitHeader(cfg, 40), cast.lines, &error)) << error;

  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_TRUE(page.errors.empty()) << page.errors[0];
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 40u);
  EXPECT_EQ(out.header.nvalues, 40);
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    ExpectCtdRow(out, i, cast.expected[i]);
    EXPECT_NEAR(out.Value(i, "v0"), DeckVolts(type, cast.firstWord[i], cfg), 1e-4);
    EXPECT_EQ(out.Value(i, "scan"), static_cast<double>(i + 1));
    EXPECT_NEAR(out.Value(i, "timeS"), i / 24.0, 1e-3);
    EXPECT_EQ(out.Value(i, "pumps"), i >= 2 ? 1.0 : 0.0);
  }
  EXPECT_EQ(out.HeaderValue("interval"), "seconds: 0.0416667");
}

INSTANTIATE_TEST_SUITE_P(Types, DeckUnitTest, ::testing::Values(8, 135, 254, 780));

TEST_F(InstrumentTypeTest, BinaryRecordsOfTheDeckUnitGiveTheSameValuesAsItsHexLines) {
  WriteConfig(8);
  AddCtdColumns();
  const DeckCast cast = MakeDeckCast(cfg, coeff, 25);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBinaryFile(PathOf("cast.dat"), DeckUnitHeader(cfg, 25), cast.records, &error)) << error;
  ASSERT_EQ(Convert("cast.dat"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 25u);
  for (std::size_t i = 0; i < out.rows.size(); ++i) ExpectCtdRow(out, i, cast.expected[i]);
}

TEST_F(InstrumentTypeTest, MooredCtdCountsBecomeFrequenciesAndStrainGaugePressure) {
  WriteConfig(136);
  AddCtdColumns();
  AddVariable(89, 1, 63);  // v1
  std::vector<std::string> lines;
  std::vector<Expected> expected;
  std::vector<int> words;
  for (int i = 0; i < 12; ++i) {
    const double tf = 3100.0 + 11.0 * i, cf = 5300.0 + 7.0 * i;
    const int tc = rawgen::MooredTemperatureCount(tf), cc = rawgen::MooredConductivityCount(cf, false);
    const int counts = 1500 + 40 * i;
    Bytes line;
    rawgen::Append16(line, tc);
    rawgen::Append16(line, cc);
    const std::vector<int> volts = {100 + i, 2000 + 5 * i, 3000, 4000};
    rawgen::AppendPacked12(line, volts);
    rawgen::Append16(line, counts);
    lines.push_back(HexText(line));
    const double t68 = Temp68(coeff.temperature[0], StoredFrequency(tc / 19.0 + 2100.0));
    const double p = StrainGaugePressure(coeff.strainPressure, counts, coeff.pressureTemperature.a0);
    const double c = Conductivity(coeff.conductivity[0], StoredFrequency(std::sqrt(cc * 2100.0 + 6250000.0)), t68, p);
    expected.push_back({t68, c, p, Salinity(c, t68, p)});
    words.push_back(volts[1]);
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("moored.hex"), RecorderHeader(cfg, 136, 12), lines, &error));
  ASSERT_EQ(Convert("moored.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 12u);
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    ExpectCtdRow(out, i, expected[i]);
    EXPECT_NEAR(out.Value(i, "v1"), words[i] * 5.0 / 4095.0, 1e-4);
  }
  EXPECT_EQ(out.HeaderValue("interval"), "seconds: 10");
}

TEST_F(InstrumentTypeTest, MooredQuartzFrequencyInFourBytesWhenTheSuiteSaysSo) {
  WriteConfig(136, "ctd.con", [](CCTD& ctd) {
    ctd.Data().pressureSensorType = 241;
    for (CSensor& sensor : ctd.Sensors())
      if (sensor.kind == SensorKind::Pressure) {
        QUARTZ_PRESSURE_SET set;
        set.pressure = PRESS_QUARTZ_COEFF{-4.6e4, -0.7, 1.3e-2, 0.037, 0.0, 30.0048, -3e-4, 4e-6, 3e-9, 0.0, 1.0, 0.0};
        set.temperature = PRESS_TEMP_COEFF{-10.0, 0.0125, 0.0};
        sensor.coefficients = set;
      }
  });
  ASSERT_TRUE(WritePrivateProfileString("Raw Decode", "TDW 76 digiquartz freq stored in", "4 bytes", "CastflowSuite.ini"));
  AddVariable(65, 0, 3);
  AddVariable(36, 2, 23);  // f2
  // Quartz frequency 33000 + 200/256 + 128/65536 Hz in four bytes.
  Bytes line;
  rawgen::Append16(line, rawgen::MooredTemperatureCount(3100.0));
  rawgen::Append16(line, rawgen::MooredConductivityCount(5300.0, false));
  line.insert(line.end(), {0x80, 0xE8, 200, 128});
  rawgen::AppendPacked12(line, {1, 2, 3, 4});
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("moored.hex"), RecorderHeader(cfg, 136, 1), {HexText(line)}, &error));
  ASSERT_EQ(Convert("moored.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 1u);
  const double q = 33000.0 + 200.0 / 256.0 + 128.0 / 65536.0;
  EXPECT_NEAR(out.Value(0, "f2"), q, 1e-3);
  EXPECT_NEAR(out.Value(0, "prDM"), QuartzPressure(coeff.quartzPressure, q, coeff.pressureTemperature.a0), 1e-3);
}

// Moored and profiling files lay a reference frame out alike: the frame kind in the first
// byte, R1 in the next three. 20 13 88 00 is R1 = 0x13 * 256 + 0x88 + 0 / 256 = 5000 Hz
// (read with the kind byte it would be 0x20 * 256 + 0x13 = 8211 Hz).
TEST_F(InstrumentTypeTest, MooredReferenceFrameIsReadLikeTheProfilingOne) {
  WriteConfig(137);
  AddCtdColumns();
  AddVariable(36, 0, 23);  // f0
  AddVariable(36, 1, 23);  // f1
  const std::vector<std::string> lines = {
      "201388000000000000008000",  // reference frame, R1 = 5000 Hz
      "000BB8000000000000008000",  // range frame, R2 = 0x0B * 256 + 0xB8 = 3000 Hz
      "4A380BB80000000000002580",  // data frame: counts 19000 and 3000, status 9600
  };
  const Converted out = ConvertLines("moored.hex", RecorderHeader(cfg, 137, 1, {"* mode = moored"}), lines);
  ASSERT_EQ(out.rows.size(), 1u);
  // Moored range values A = 2100, B = 6250000, C = 2100, D = 19:
  //   temperature channel 19000 / 19 + 2100 = 3100 Hz, conductivity sqrt(2100 * 3000 + 6250000) = 3542.598 Hz.
  // Reference transform: k = (5000^2 - 3000^2) / 95758860.5406 = 0.16708637,
  //   e = 3000^2 - k / 1.19495868e-7 = 7601739.38, f' = sqrt((f^2 - e) / k - 41634.28):
  //   3100 Hz -> 3460.8760 Hz, stored 3460.875; 3542.598 Hz -> 5438.1388 Hz, stored 5438.140625.
  EXPECT_NEAR(out.Value(0, "f0"), 3460.875, 1e-3);
  EXPECT_NEAR(out.Value(0, "f1"), 5438.141, 1e-3);
  // ITS-90 of 3460.875 Hz: x = ln(1000 / 3460.875) = -1.24152145,
  //   1 / (4.3e-3 + 6.0e-4 x + 2.3e-5 x^2 + 2.1e-6 x^3) - 273.15 = 5.67180 deg C.
  EXPECT_NEAR(out.Value(0, "t090C"), 5.67180, 1e-4);
  // Pressure word 9600 >> 3 = 1200, sensor temperature a0 = -41.1733:
  //   n = 1200 * 25 / (25 - 3e-4 * -41.1733) = 1199.40740, psi = 0.048 n - 40 = 17.57156,
  //   dbar = psi * 0.68947591 = 12.11516.
  EXPECT_NEAR(out.Value(0, "prDM"), 12.1152, 1e-3);
  // f = 5.438140625 kHz: (-4 + 0.59 f^2 - 1.2e-3 f^3 + 1.7e-4 f^4) / (10 (1 + 3.25e-6 T68 - 9.57e-8 P))
  //   = 1.34037 S/m.
  EXPECT_NEAR(out.Value(0, "c0S/m"), 1.34037, 1e-4);
}

// A frequency through the reference transform with equal references (k below 0.001).
double Untransformed(double f) { return std::sqrt(f * f - 41634.27993192709); }

TEST_F(InstrumentTypeTest, MooredStatusFramesCarryReferencesAndStrainGaugeStatusWords) {
  WriteConfig(137);
  AddCtdColumns();
  std::vector<std::string> lines;
  const Bytes noVolts(6, 0);
  lines.push_back(HexText(rawgen::ReferenceFrameInterleaved(2000.0, 0x20, noVolts, 0, false)));
  lines.push_back(HexText(rawgen::RangeFrame(0, 2000.0, noVolts, 0, false)));
  std::vector<Expected> expected;
  for (int i = 0; i < 8; ++i) {
    const int count1 = 19000 + 100 * i, count2 = 1500 + 50 * i, status = 8 * (1200 + 30 * i);
    lines.push_back(HexText(rawgen::DataFrame(count1, count2, noVolts, status, false)));
    const double t68 = Temp68(coeff.temperature[0], StoredFrequency(Untransformed(count1 / 19.0 + 2100.0)));
    const double p = StrainGaugePressure(coeff.strainPressure, status >> 3, coeff.pressureTemperature.a0);
    const double cf = StoredFrequency(Untransformed(std::sqrt(2100.0 * count2 + 6250000.0)));
    const double c = Conductivity(coeff.conductivity[0], cf, t68, p);
    expected.push_back({t68, c, p, Salinity(c, t68, p)});
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("moored.hex"), RecorderHeader(cfg, 137, 8, {"* mode = moored"}), lines,
                                    &error));
  ASSERT_EQ(Convert("moored.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 8u);
  for (std::size_t i = 0; i < out.rows.size(); ++i) ExpectCtdRow(out, i, expected[i]);
}

TEST_F(InstrumentTypeTest, InterleavedProfilingFramesAreWrittenOnceTheirReferencesArrive) {
  WriteConfig(137, "ctd.con", [](CCTD& ctd) { ctd.Data().scanRate = 1.0; });
  AddCtdColumns();
  AddVariable(72, 0, -1);
  const Bytes volts(6, 0);
  auto data = [&](int status) { return HexText(rawgen::DataFrame(30000, 2000, volts, status, false)); };
  const std::string reference = HexText(rawgen::ReferenceFrameInterleaved(3000.0, 0x20, volts, 0, false));
  const std::string range = HexText(rawgen::RangeFrame(5, 3000.0, volts, 0, false));
  const std::vector<std::string> lines = {data(1000), data(1000), data(1000), reference, range,
                                          data(1000), data(1000), data(1000), reference, range};
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("profile.hex"), RecorderHeader(cfg, 137, 6), lines, &error));
  ASSERT_EQ(Convert("profile.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  // Three frames converted with the first references, the first reference frame and three
  // frames with the second, the last reference frame at the end.
  ASSERT_EQ(out.rows.size(), 8u);
  const double tf = StoredFrequency(Untransformed(30000 / 17.0 + 1950.0));
  const double t68 = Temp68(coeff.temperature[0], tf);
  for (std::size_t i = 0; i < out.rows.size(); ++i)
    EXPECT_NEAR(out.Value(i, "t090C"), Its90(t68), 1.5e-4) << i;
}

// Every data frame between two reference pairs becomes a row, however many there are;
// the first reference frame, with no data frame before it, has no temperature or
// conductivity and so nothing computed from them.
TEST_F(InstrumentTypeTest, InterleavedFramesAreAllConvertedAndRowsWithoutCountsAreBad) {
  WriteConfig(137, "ctd.con", [](CCTD& ctd) { ctd.Data().scanRate = 1.0; });
  AddCtdColumns();
  const Bytes volts(6, 0);
  const std::string reference = HexText(rawgen::ReferenceFrameInterleaved(3000.0, 0x20, volts, 0, false));
  const std::string range = HexText(rawgen::RangeFrame(5, 3000.0, volts, 0, false));
  std::vector<std::string> lines = {reference, range};
  for (int i = 0; i < 200; ++i) lines.push_back(HexText(rawgen::DataFrame(30000, 2000, volts, 1000 + i, false)));
  lines.push_back(reference);
  lines.push_back(range);
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("profile.hex"), RecorderHeader(cfg, 137, 200), lines, &error));
  ASSERT_EQ(Convert("profile.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  // The first reference frame, the 200 data frames, the last reference frame.
  ASSERT_EQ(out.rows.size(), 202u);
  for (const char* column : {"t090C", "c0S/m", "sal00"}) EXPECT_TRUE(IsBadValue(out.Value(0, column))) << column;
  const double first = out.Value(1, "t090C");
  EXPECT_FALSE(IsBadValue(first));
  for (std::size_t i = 1; i <= 200; ++i) {
    EXPECT_EQ(out.Value(i, "t090C"), first) << i;  // equal counts, equal references
    if (i > 1) {
      EXPECT_GT(out.Value(i, "prDM"), out.Value(i - 1, "prDM")) << i;  // pressure word 1000 + i
    }
  }
}

// Six lines of the wrong length stop the conversion: the good lines after them would be
// lost, so the file fails and no partial .cnv is left.
TEST_F(InstrumentTypeTest, InterleavedFileWithTooManyDamagedLinesFails) {
  WriteConfig(137, "ctd.con", [](CCTD& ctd) { ctd.Data().scanRate = 1.0; });
  AddCtdColumns();
  const Bytes volts(6, 0);
  const std::string frame = HexText(rawgen::DataFrame(30000, 2000, volts, 1000, false));
  std::vector<std::string> lines = {HexText(rawgen::ReferenceFrameInterleaved(3000.0, 0x20, volts, 0, false)),
                                    HexText(rawgen::RangeFrame(5, 3000.0, volts, 0, false))};
  for (int i = 0; i < 19; ++i) lines.push_back(frame);
  for (int i = 0; i < 6; ++i) lines.push_back(frame + "00");  // 26 characters
  for (int i = 0; i < 81; ++i) lines.push_back(frame);
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("profile.hex"), RecorderHeader(cfg, 137, 106), lines, &error));
  EXPECT_EQ(Convert("profile.hex"), 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
  ASSERT_EQ(page.errors.size(), 7u);
  EXPECT_EQ(page.errors[0], "Error, scan length does not match .CON file 26");
  EXPECT_EQ(page.errors.back(), "Error, more than 5 scans with unexpcted scan lengths");
}

TEST_F(InstrumentTypeTest, InterleavedDowncastEndsAtTheDeepestFrame) {
  WriteConfig(137, "ctd.con", [](CCTD& ctd) { ctd.Data().scanRate = 1.0; });
  AddVariable(65, 0, 3);
  const Bytes volts(6, 0);
  // Range type 5: the status word's lower 12 bits are the pressure counts.
  auto data = [&](int counts) { return HexText(rawgen::DataFrame(30000, 2000, volts, counts, false)); };
  const std::string reference = HexText(rawgen::ReferenceFrameInterleaved(3000.0, 0x20, volts, 0, false));
  const std::string range = HexText(rawgen::RangeFrame(5, 3000.0, volts, 0, false));
  const std::vector<std::string> lines = {data(1000), data(1200), data(1400), reference, range,
                                          data(1600), data(1500), data(1300), reference, range};
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("profile.hex"), RecorderHeader(cfg, 137, 6), lines, &error));
  this->data.FromCast.value = 1;
  ASSERT_EQ(Convert("profile.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  // Three frames, the first reference frame, then the deepest frame.
  ASSERT_EQ(out.rows.size(), 5u);
  EXPECT_NEAR(out.Value(4, "prDM"), StrainGaugePressure(coeff.strainPressure, 1600, coeff.pressureTemperature.a0), 1e-3);
}

TEST_F(InstrumentTypeTest, ProfilingCtdWordsHoldPressureBeforeTheVoltages) {
  WriteConfig(139);
  AddCtdColumns();
  AddVariable(89, 0, 63);
  AddVariable(44, 0, -1);  // navg
  std::vector<std::string> lines;
  std::vector<Expected> expected;
  std::vector<int> firstVolt;
  for (int i = 0; i < 10; ++i) {
    const double tf = 3300.0 + 5.0 * i, cf = 5100.0 + 3.0 * i;
    const int pressureWord = 900 + 20 * i;
    const std::vector<int> words = {pressureWord, 111 * i + 7, 2, 3, 4, 5, 6};
    lines.push_back(rawgen::ProfilingLine(tf, cf, words, true));
    const double t68 = Temp68(coeff.temperature[0], StoredFrequency(tf));
    const double p = StrainGaugePressure(coeff.strainPressure, pressureWord, coeff.pressureTemperature.a0);
    const double c = Conductivity(coeff.conductivity[0], StoredFrequency(cf), t68, p);
    expected.push_back({t68, c, p, Salinity(c, t68, p)});
    firstVolt.push_back(words[1]);
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("drifton.hex"), RecorderHeader(cfg, 139, 10), lines, &error));
  ASSERT_EQ(Convert("drifton.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 10u);
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    ExpectCtdRow(out, i, expected[i]);
    EXPECT_NEAR(out.Value(i, "v0"), firstVolt[i] * 5.0 / 4095.0, 1e-4);
    EXPECT_EQ(out.Value(i, "navg"), 8.0);
  }
  EXPECT_EQ(out.HeaderValue("interval"), "seconds: 1");
}

TEST_F(InstrumentTypeTest, ThermosalinographCarriesItsPositionInEveryScan) {
  WriteConfig(140, "ctd.con", [](CCTD& ctd) { ctd.Data().fixedPressure = 3.0; });
  AddCtdColumns();
  AddVariable(39, 0, 21);  // latitude
  AddVariable(40, 0, 21);  // longitude
  AddVariable(43, 0, -1);  // newpos
  std::vector<std::string> lines;
  std::vector<Expected> expected;
  const double lat[3] = {54.5, -33.25, 0.01};
  const double lon[3] = {10.125, -70.5, 179.98};
  for (int i = 0; i < 3; ++i) {
    const double tf = 3200.0 + 40.0 * i, cf = 5000.0 + 30.0 * i;
    const int tc = rawgen::MooredTemperatureCount(tf), cc = rawgen::MooredConductivityCount(cf, false);
    Bytes line;
    rawgen::Append16(line, tc);
    rawgen::Append16(line, cc);
    const Bytes nav = rawgen::NavigationBytes(lat[i], lon[i], i == 1);
    line.insert(line.end(), nav.begin(), nav.end());
    lines.push_back(HexText(line));
    const double t68 = Temp68(coeff.temperature[0], StoredFrequency(tc / 19.0 + 2100.0));
    const double c = Conductivity(coeff.conductivity[0], StoredFrequency(std::sqrt(cc * 2100.0 + 6250000.0)), t68, 3.0);
    expected.push_back({t68, c, 3.0, Salinity(c, t68, 3.0)});
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("tsg.hex"), RecorderHeader(cfg, 140, 3), lines, &error));
  ASSERT_EQ(Convert("tsg.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectCtdRow(out, i, expected[i]);
    EXPECT_NEAR(out.Value(i, "latitude"), lat[i], 2e-5);
    EXPECT_NEAR(out.Value(i, "longitude"), lon[i], 2e-5);
    EXPECT_EQ(out.Value(i, "newpos"), i == 1 ? 1.0 : 0.0);
  }
}

// Types 2500, 2501 and 2503 record counts: temperature and strain-gauge pressure are
// 24-bit counts (the temperature count is its frequency times 256), conductivity a
// frequency, voltages 16-bit words (none for 2503).
class PlainHexTest : public InstrumentTypeTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlainHexTest, CountsFrequenciesAndSixteenBitVoltages) {
  const int type = GetParam();
  WriteConfig(type, "ctd.con", [](CCTD& ctd) { ctd.Data().bytesPerScan = 19; });
  AddCtdColumns();
  AddVariable(89, 2, 63);  // v2
  AddVariable(36, 0, 23);  // f0
  AddVariable(36, 1, 23);  // f1
  const std::vector<int> words = {100, 200, 20000, 300};
  const std::vector<std::string> lines = {HexText(rawgen::PlainHexScan(790000, 5400.0, 2000, 30000, words, cfg.bytesPerScan))};
  const Converted out = ConvertLines("plus.hex", RecorderHeader(cfg, type, 1), lines);
  ASSERT_EQ(out.rows.size(), 1u);
  // Temperature count 790000 = 3085.9375 Hz; x = ln(1000 / 3085.9375) = -1.12685550,
  //   1 / (4.3e-3 + 6.0e-4 x + 2.3e-5 x^2 + 2.1e-6 x^3) - 273.15 = 0.81605 deg C (ITS-90).
  EXPECT_NEAR(out.Value(0, "t090C"), 0.81605, 1e-4);
  // Sensor temperature 30000 * 5 / 65535 = 2.2888533 V -> -41.1733 + 0.028927 * 2.2888533 = -41.107090;
  //   n = 2000 * 25 / (25 - 3e-4 * -41.107090) = 1999.01392, psi = 0.048 n - 40 = 55.95267,
  //   dbar = psi * 0.68947591 = 38.57802.
  EXPECT_NEAR(out.Value(0, "prDM"), 38.5780, 1e-3);
  // 5.4 kHz: (-4 + 0.59 * 5.4^2 - 1.2e-3 * 5.4^3 + 1.7e-4 * 5.4^4) / (10 (1 + 3.25e-6 * 0.81624 - 9.57e-8 * 38.578))
  //   = 1.31600 S/m.
  EXPECT_NEAR(out.Value(0, "c0S/m"), 1.31600, 1e-4);
  EXPECT_NEAR(out.Value(0, "v2"), type == 2503 ? 0.0 : 20000 * 5.0 / 65535.0, 1e-4);
  // The frequency columns show hertz: the temperature count 790000 / 256, and the
  // conductivity channel's stored frequency.
  EXPECT_NEAR(out.Value(0, "f0"), 3085.9375, 1e-3);
  EXPECT_NEAR(out.Value(0, "f1"), 5400.0, 1e-3);
}

// A damaged line between two scans is a scan of its own: it keeps its number and time,
// nothing measured is read from it, and the scan counter goes on without a modulo error.
TEST_P(PlainHexTest, DamagedLineKeepsItsPlace) {
  const int type = GetParam();
  WriteConfig(type, "ctd.con", [](CCTD& ctd) { ctd.Data().bytesPerScan = 19; });
  AddCtdColumns();
  AddVariable(72, 0, -1);  // scan
  AddVariable(41, 0, -1);  // modError
  const std::string good = HexText(rawgen::PlainHexScan(790000, 5400.0, 2000, 30000, {100, 200, 20000, 300}, 19));
  const Converted out = ConvertLines("plus.hex", RecorderHeader(cfg, type, 3), {good, good.substr(0, 20), good});
  ASSERT_EQ(out.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out.Value(i, "scan"), i + 1.0);
    EXPECT_EQ(out.Value(i, "modError"), 0.0);
    EXPECT_EQ(IsBadValue(out.Value(i, "t090C")), i == 1) << i;
    EXPECT_EQ(IsBadValue(out.Value(i, "prDM")), i == 1) << i;
  }
  EXPECT_EQ(out.HeaderValue("rawdecode_passed_over").rfind("1 lines, first at line ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, PlainHexTest, ::testing::Values(2500, 2501, 2503));

// The generator's own samples of the counting types convert to ocean values with their
// own configuration.
TEST_P(PlainHexTest, GeneratedSampleGivesOceanValues) {
  conPath = PathOf("sample.con");
  std::string error;
  ASSERT_TRUE(rawgen::WriteInstrumentSample(GetParam(), PathOf("sample.hex"), conPath, 40, nullptr, &error)) << error;
  AddCtdColumns();
  ASSERT_EQ(Convert("sample.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 40u);
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    EXPECT_GT(out.Value(i, "t090C"), -2.0) << i;
    EXPECT_LT(out.Value(i, "t090C"), 35.0) << i;
    EXPECT_GT(out.Value(i, "prDM"), 0.0) << i;
    EXPECT_LT(out.Value(i, "prDM"), 11000.0) << i;
    EXPECT_GT(out.Value(i, "sal00"), 2.0) << i;
    EXPECT_LT(out.Value(i, "sal00"), 42.0) << i;
  }
}

TEST_F(InstrumentTypeTest, TextRecordsOfTheThermosalinographGiveTheirTaggedValues) {
  WriteConfig(2502);
  AddCtdColumns();
  AddVariable(39, 0, 21);
  AddVariable(40, 0, 21);
  AddVariable(117, 0, 64);  // timeN
  std::vector<std::string> lines;
  const double t[3] = {12.5, 13.0, 13.75}, c[3] = {3.9, 4.0, 4.1};
  for (int i = 0; i < 3; ++i)
    lines.push_back(rawgen::TextRecord(t[i], c[i], 34.5, -47.5, 8.25, 16, 12, 26, 23, 51, 17 + i));
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("tsg.hex"), RecorderHeader(cfg, 2502, 3), lines, &error));
  ASSERT_EQ(Convert("tsg.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const double t68 = t[i] * 1.00024;
    EXPECT_NEAR(out.Value(i, "t090C"), Its90(t68), 1e-4);
    EXPECT_NEAR(out.Value(i, "c0S/m"), c[i], 1e-6);
    EXPECT_NEAR(out.Value(i, "sal00"), Salinity(c[i], t68, cfg.fixedPressure), 1e-4);
    EXPECT_NEAR(out.Value(i, "latitude"), -47.5, 1e-5);
    EXPECT_NEAR(out.Value(i, "longitude"), 8.25, 1e-5);
    // 16 December 2026 23:51:17 and on, seconds since 1970.
    EXPECT_EQ(out.Value(i, "timeN"), 1797465077.0 + i);
  }
}

}  // namespace
}  // namespace castflow::test
