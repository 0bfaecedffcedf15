// Writing and reading .con files gives back exactly the configuration written.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/instrument_types.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

TEST(ConRoundTrip, EveryInstrumentTypeReadsBackEqual) {
  test::TempHome home;
  int count = 0;
  const InstrumentTypeInfo* types = InstrumentTypeTable(&count);
  // The table size is pinned, so adding an instrument type means raising this number.
  ASSERT_EQ(count, 12);
  for (int i = 0; i < count; ++i) {
    const int type = types[i].type;
    const std::string path = (home.root() / ("type" + std::to_string(type) + ".con")).string();
    std::string error;
    ASSERT_TRUE(WriteSampleConFile(path, type, &error)) << error;
    std::unique_ptr<CCTD> read = ReadConFile(path, &error);
    ASSERT_NE(read, nullptr) << type << ": " << error;
    EXPECT_TRUE(*read == *MakeSampleCTD(type)) << type;
    EXPECT_EQ(read->IsTarrowFamily(), types[i].tarrowFamily) << type;
    // Written again, the file is the same byte for byte.
    EXPECT_EQ(FormatConText(*read), test::ReadWholeFile(path)) << type;
  }
}

TEST(ConRoundTrip, NumbersAndTextsSurviveExactlyInAnyLocale) {
  // The application object sets the user's locale; a decimal comma must not leak in.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  // The first locale installed on the machine wins. If none is, the locale stays as it was and the
  // test still checks the values, but no longer against a decimal comma.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(2501);
  static_cast<CTarrowFamilyCTD&>(*ctd).SetMoored(1);
  TEMP_COEFF& t = *ctd->GetSensor(0).GetCoefficients<TEMP_COEFF>();
  // 0.1 and 1/3 have no exact binary form and need up to 17 significant digits to read back as the
  // same double. The others sit at the edges: the smallest subnormal, the largest negative
  // magnitude, a negative zero and large exponents.
  t.g = 0.1;
  t.h = 1.0 / 3.0;
  t.i = std::numeric_limits<double>::denorm_min();
  t.j = -std::numeric_limits<double>::max();
  t.f0 = -0.0;
  t.slope = 6.02214076e23;
  t.offset = -1.2345678901234567e-300;
  ctd->Data().latitude = -47.5;
  ctd->Data().longitude = 359.999999999;
  ctd->GetSensor(1).serialNumber = "C-1234 w";
  // The value holds an equals sign itself, so the reader has to split the line at the first one
  // only.
  ctd->GetSensor(1).calibrationDate = "12 März 2024 = recal";
  std::string error;
  std::unique_ptr<CCTD> read = ParseConText(FormatConText(*ctd), &error);
  // The locale goes back before the first assertion, since a failing ASSERT leaves the test at
  // once and would pass the changed locale on to later tests.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_NE(read, nullptr) << error;
  EXPECT_TRUE(*read == *ctd);
  const TEMP_COEFF& back = *read->GetSensor(0).GetCoefficients<TEMP_COEFF>();
  // -0.0 == 0.0 holds, so a comparison of values with == cannot see a lost sign.
  EXPECT_TRUE(std::signbit(back.f0));
  EXPECT_EQ(back.i, std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(read->GetSensor(1).calibrationDate, "12 März 2024 = recal");
}

TEST(ConRoundTrip, ReaderAcceptsCrLfCommentsAndBlanks) {
  std::string text = FormatConText(*MakeSampleCTD(140));
  std::string edited;
  for (char c : text) {
    // Each line end becomes three blanks, CR and LF, so the reader has to strip both before it
    // compares keys or values.
    if (c == '\n') edited += "   \r\n";
    else edited += c;
  }
  edited = "; written by hand\r\n\r\n" + edited;
  std::string error;
  std::unique_ptr<CCTD> read = ParseConText(edited, &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_TRUE(*read == *MakeSampleCTD(140));
}

TEST(ConRoundTrip, WriterKeepsTheOldFileWhenItRefuses) {
  test::TempHome home;
  const std::string path = (home.root() / "cast.con").string();
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(path, 137, &error)) << error;
  const std::string before = test::ReadWholeFile(path);

  std::unique_ptr<CCTD> bad = MakeSampleCTD(137);
  // An infinite coefficient is refused with the path, the sensor and the coefficient named, and
  // the file on disk keeps its bytes.
  bad->GetSensor(0).GetCoefficients<TEMP_COEFF>()->g = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(WriteConFile(path, *bad, &error));
  EXPECT_EQ(error, path + " was not written: sensor 0 (temperature): coefficient g is not a finite number");
  EXPECT_EQ(test::ReadWholeFile(path), before);

  EXPECT_FALSE(WriteConFile((home.root() / "no such dir" / "x.con").string(), *MakeSampleCTD(137), &error));
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
}

TEST(ConRoundTrip, SampleCalibrationsGiveOceanValues) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  const TEMP_COEFF& t = *ctd->GetSensor(0).GetCoefficients<TEMP_COEFF>();
  const COND_COEFF& c = *ctd->GetSensor(1).GetCoefficients<COND_COEFF>();
  // The lower frequency is held to the lower limit and the higher one to the upper limit.
  EXPECT_GT(Temp90(t, 3000.0), -2.0);
  EXPECT_LT(Temp90(t, 6000.0), 35.0);
  EXPECT_NEAR(Conductivity(c, 2600.0, 20.0, 0.0), 0.0, 0.05);
  const double seawater = Conductivity(c, 8000.0, 15.0, 0.0);
  EXPECT_GT(seawater, 3.0);
  EXPECT_LT(seawater, 6.0);
}

}  // namespace
}  // namespace castflow
