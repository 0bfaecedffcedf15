// The generator's sample cast read back through the header checks and the deck unit's
// reader, and turned into values with its configuration's calibrations: the profile that
// was encoded comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engines/RawDecodeCore/raw_header.h"
#include "engines/RawDecodeCore/scan_reader.h"
#include "platform/equation/seawater.h"
#include "platform/equation/sensors.h"
#include "tests/rawdecode_decoding/converter_steps.h"
#include "tests/rawdecode_decoding/error_recorder.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_files.h"

namespace castflow {
namespace {

// Generates a raw cast and its configuration, reads both the way the converter does, then turns
// each scan's frequencies back into temperature, pressure, conductivity and salinity. The loop
// remembers the first, last and deepest values. These are compared with the formulas the generated
// water follows, so an error in encoding, scan layout or calibration shows up as a wrong profile.
TEST(SampleCast, DecodesToTheEncodedProfile) {
  test::TempHome home;
  test::ErrorRecorder errors;
  const std::string raw = (home.root() / "cast.hex").string();
  const std::string con = (home.root() / "cast.con").string();
  std::string error;
  ASSERT_TRUE(rawgen::WriteSampleCast(raw, con, 0, &error)) << error;

  test::ConvertedHeader read;
  ASSERT_NO_FATAL_FAILURE(test::ReadAsTheConverter(raw, con, &read));
  auto& [cfg, coeff, s, header, start, timing] = read;
  EXPECT_EQ(start.year, 2026);
  EXPECT_EQ(start.month, 11);
  EXPECT_TRUE(timing.measureAveraging);

  RawScanReader reader;
  ASSERT_TRUE(reader.Open(raw, s, header, true, cfg.bytesPerScan, 1, 1.0 / cfg.scanRate));
  EXPECT_EQ(reader.MeasureScansAveraged(1), 1);
  int scans = 0, deepest = 0, modErrors = 0, previous = -1;
  double maxP = -1.0, firstP = 0.0, lastP = 0.0, deepT = 0.0, deepS = 0.0;
  for (int first = 1; reader.ReadNextScan(first, 1, 1, 0); first = 0, ++scans) {
    const ScanBuffer& scan = reader.Scan();
    // The order matters: pressure needs the sensor's own temperature u, and conductivity needs
    // both t and p. The channels start at bytes 0, 3 and 6 for temperature, conductivity and
    // pressure.
    const double t = Temp68(coeff.temperature[0], ScanFrequency(scan.bytes));
    const double u = coeff.pressureTemperature.a0 + coeff.pressureTemperature.a1 * ScanPressureTemperatureWord(scan);
    const double p = QuartzPressure(coeff.quartzPressure, ScanFrequency(scan.bytes + 6), u);
    const double c = Conductivity(coeff.conductivity[0], ScanFrequency(scan.bytes + 3), t, p);
    if (scans == 0) firstP = p;
    lastP = p;
    if (p > maxP) {
      maxP = p;
      deepest = scans;
      deepT = t;
      deepS = Salinity(c, t, p);
    }
    // The counter is one byte, so 255 must be followed by 0. The first scan has no predecessor and
    // is skipped through previous = -1.
    if (previous >= 0 && ScanModulo(scan) != ((previous + 1) & 0xff)) ++modErrors;
    previous = ScanModulo(scan);
  }
  EXPECT_EQ(scans, 24000);
  EXPECT_EQ(reader.ScanLengthErrors(), 0);
  EXPECT_EQ(modErrors, 0);
  EXPECT_NEAR(firstP, 0.5, 0.05);
  EXPECT_NEAR(lastP, 0.5, 0.1);
  EXPECT_NEAR(maxP, 500.0, 0.1);
  // The cast goes down and comes back up, so the greatest pressure lies halfway through the 24000
  // scans.
  EXPECT_NEAR(deepest, 12000, 24);
  const rawgen::CastWater water = rawgen::WaterOfCast(raw);
  // Temp68 gives IPTS-68 degrees while the profile is written in ITS-90, hence the division before
  // comparing.
  EXPECT_NEAR(deepT / kIpts68PerIts90,
              4.0 + water.surfaceWarmth * std::exp(-500.0 / water.thermoclineDepth) + 0.05 * std::sin(500.0 / 7.0),
              0.002);
  // At 500 the last term is 0.4 * (1 - 0.0357), about 0.386, which gives 34.986 before the cast's
  // own shift.
  EXPECT_NEAR(deepS, 34.6 + water.salinityShift + 0.4 * (1.0 - std::exp(-500.0 / 150.0)), 0.002);
  EXPECT_TRUE(errors.texts.empty());
}

}  // namespace
}  // namespace castflow
