// Which scans a conversion writes (skip, process count, downcast only, pump), stopping,
// output onto the input, and failures that leave every file as it was.
#include <filesystem>

#include "engines/RawDecodeCore/conversion_run.h"
#include "engines/RawDecodeCore/raw_decode_options.h"
#include "platform/equation/sensors.h"
#include "platform/profile/private_profile.h"
#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

// Converts casts under different run settings and checks which scans are written, how a stopped
// run ends and what stays on disk after a failure. SetUp adds the scan number and the pressure, so
// Scans can read back the numbers written and compare them with Range. Settings go through the
// fixture's data into Convert, except in the failure table, which fills its own SRawDecodeData for
// each case and calls DoRawDecode directly. The two tests at the end call the window and option
// functions without a cast.
class RunControlTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    WriteConfig(8);
    AddVariable(72, 0, -1);  // scan
    AddVariable(65, 0, 3);   // prDM
  }
  // Pressures start at 1 and rise by step, so Ramp(5, 100.0) gives 1, 101, 201, 301, 401.
  std::vector<double> Ramp(int n, double step = 1.0) {
    std::vector<double> p;
    for (int i = 0; i < n; ++i) p.push_back(1.0 + step * i);
    return p;
  }
  std::vector<double> Scans(const Converted& out) {
    std::vector<double> scans;
    for (std::size_t i = 0; i < out.rows.size(); ++i) scans.push_back(out.Value(i, "scan"));
    return scans;
  }
};

// Both ends are included: Range(11, 110) holds 100 numbers.
std::vector<double> Range(int first, int last) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TEST_F(RunControlTest, SkipAndProcessCountSelectTheScans) {
  WriteDeckCast("cast.hex", Ramp(200));
  // With this at 0 the process count applies. Skipping 10 scans and taking 100 then gives scans 11
  // to 110.
  data.ProcessScansToEnd = 0;
  data.ScansToSkip = 10;
  data.ScansToProcess = 100;
  ASSERT_EQ(Convert("cast.hex"), 1);
  Converted out = Read(PathOf("out.cnv"));
  EXPECT_EQ(Scans(out), Range(11, 110));
  EXPECT_EQ(out.HeaderValue("rawdecode_skipover"), "10");
  EXPECT_EQ(out.header.nvalues, 100);

  // The extra options' skip replaces the setup's, and processing to the end ignores the count.
  data.ProcessScansToEnd = 1;
  // The token with the layermean prefix must not disturb the parsing. Skip 25 wins over the 10
  // still set in data, so the first scan is 26.
  data.ExtraOptions = "layermean:center 2 rawdecode:skip 25";
  ASSERT_EQ(Convert("cast.hex"), 1);
  out = Read(PathOf("out.cnv"));
  EXPECT_EQ(Scans(out), Range(26, 200));
}

TEST_F(RunControlTest, DowncastOnlyEndsAtTheFirstScanOfHighestPressure) {
  // The highest pressure, 40, occurs at scans 6 and 7. The downcast ends at the first of them, so
  // scans 1 to 6 are written.
  std::vector<double> p = {1, 5, 10, 20, 30, 40, 40, 35, 20, 10, 5};
  WriteDeckCast("cast.hex", p);
  data.FromCast.value = 1;
  ASSERT_EQ(Convert("cast.hex"), 1);
  const Converted out = Read(PathOf("out.cnv"));
  EXPECT_EQ(Scans(out), Range(1, 6));
  EXPECT_NEAR(out.Value(5, "prDM"), 40.0, 1e-3);
}

TEST_F(RunControlTest, PumpOptionWritesOnlyScansWithThePumpOnKeepingTheirScanNumbers) {
  // The second list is the pump state by scan. The ones stand at scans 4, 5 and 7 to 10, and these
  // numbers are kept rather than counted anew.
  WriteDeckCast("cast.hex", Ramp(10), {0, 0, 0, 1, 1, 0, 1, 1, 1, 1});
  data.ExtraOptions = "rawdecode:pump";
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_EQ(Scans(Read(PathOf("out.cnv"))), (std::vector<double>{4, 5, 7, 8, 9, 10}));
}

// A converted file is another kind of file than the raw scans: written onto them it would
// destroy them. The file fails, the raw file stays as it was, no temporary file is left.
TEST_F(RunControlTest, OutputOntoTheRawFileIsRefusedAndTheRawFileKept) {
  WriteDeckCast("cast.hex", Ramp(1200));
  const std::string raw = ReadWholeFile(PathOf("cast.hex"));
  // Sends the output to the very file that is read.
  data.CnvPath = PathOf("cast.hex");
  EXPECT_EQ(Convert("cast.hex"), 0);
  EXPECT_EQ(ReadWholeFile(PathOf("cast.hex")), raw);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.hex", "ctd.con"}));
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0].rfind("Error, output file " + PathOf("cast.hex") + " is the input file ", 0), 0u)
      << page.errors[0];
}

TEST_F(RunControlTest, StopMidFileFinishesTheFileWithTheScansWritten) {
  WriteDeckCast("cast.hex", Ramp(3000, 0.1));
  page.on_message = [&](UINT message, WPARAM) {
    // The stop is raised from inside the run, on the third progress message.
    if (message == WM_PROGRESS_POS && page.progress.size() == 3) stop = 1;  // after scan 1000
  };
  // A stopped run still counts as a success, and nvalues must give the rows really written, not
  // the 3000 of the cast.
  ASSERT_EQ(Convert("cast.hex"), 1);
  const Converted out = Read(PathOf("out.cnv"));
  EXPECT_EQ(out.rows.size(), 1000u);
  EXPECT_EQ(out.header.nvalues, 1000);
  EXPECT_LT(page.progress.back(), 100);
}

TEST_F(RunControlTest, FailuresReportOnceAndLeaveTheOldOutputInPlace) {
  WriteDeckCast("cast.hex", Ramp(50));
  // An older result is in place beforehand, so each failing case can show that it was neither
  // replaced nor removed.
  home.WriteFile("out.cnv", "an earlier result\r\n");
  home.WriteFile("empty.hex", "* Tidewell TDW 69 Data File:\r\n*END*\r\n");

  // One way to fail: set changes an otherwise valid setup, raw names the input file, and message
  // is the start of the expected error, so a path may follow it.
  struct Case {
    const char* what;
    std::function<void(SRawDecodeData&)> set;
    const char* raw;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"calc id the converter cannot compute", [](SRawDecodeData& d) { AddVariableTo(d.CalcArray, 10, 0, 2); },
       "cast.hex", "Error --> did not know how to convert id = 10, ordinal = 0, units = 2"},
      {"variable without a name", [](SRawDecodeData& d) { AddVariableTo(d.CalcArray, 99, 0, -1); }, "cast.hex",
       "Error, unknown output variable: id = 99"},
      {"no data", [](SRawDecodeData&) {}, "empty.hex", "Error, no data in file "},
      {"missing merged header", [](SRawDecodeData& d) { d.MergeHeaderFile = 1; }, "cast.hex", "Error, can't open "},
      {"missing configuration", [&](SRawDecodeData& d) { d.InstrumentPath = PathOf("none.con"); }, "cast.hex",
       "Error, can't open "},
      {"missing raw file", [](SRawDecodeData&) {}, "none.hex", "Error, can't open "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh setup for each case keeps one case's change out of the next.
    SRawDecodeData d;
    d.stop = &stop;
    d.page = &page;
    AddVariableTo(d.CalcArray, 72, 0, -1);
    d.InputPath = PathOf(c.raw);
    d.InstrumentPath = conPath;
    d.OutputPath = PathOf("out");
    // Runs after the common values are filled in, so that a case can override them, as the missing
    // configuration does.
    c.set(d);
    page.errors.clear();
    EXPECT_EQ(DoRawDecode(&d), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0].substr(0, c.message.size()), c.message);
    EXPECT_EQ(ReadWholeFile(PathOf("out.cnv")), "an earlier result\r\n");
    // The exact list of files also shows that no temporary file stays behind.
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.hex", "ctd.con", "empty.hex", "out.cnv"}));
  }
}

TEST_F(RunControlTest, SerialNumberMismatchFailsUnlessTheCheckIsDisabled) {
  WriteDeckCast("cast.hex", Ramp(5));
  // The cast is written before this configuration, so its header keeps the earlier serial number
  // and 9999 disagrees with it.
  WriteConfig(8, "other.con", [](CCTD& ctd) { ctd.Sensors()[0].serialNumber = "9999"; });
  ASSERT_EQ(Convert("cast.hex"), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0].rfind("Error, temperature serial numbers do not match:", 0), 0u) << page.errors[0];
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));

  data.ExtraOptions = "rawdecode:nomatch";
  EXPECT_EQ(Convert("cast.hex"), 1);

  // The option has to go first, so that the profile setting alone accounts for the next success.
  data.ExtraOptions.clear();
  ASSERT_TRUE(WritePrivateProfileString("Raw Decode", "disable serial number check", "YES", "CastflowSuite.ini"));
  EXPECT_EQ(Convert("cast.hex"), 1);
}

TEST_F(RunControlTest, DescentRateAndAccelerationOfASteadyLowering) {
  // 0.5 dbar per scan at 24 scans per second is 12 m/s (a decibar taken for a metre), or
  // 39.37 ft/s, whether the configuration shows depths in metres or in feet.
  AddVariable(18, 0, 32);  // dz/dtM
  AddVariable(18, 0, 16);  // dz/dtF
  AddVariable(0, 0, 36);   // accM
  AddVariable(0, 0, 20);   // accF
  for (const bool depthInFeet : {false, true}) {
    SCOPED_TRACE(depthInFeet ? "depth in feet" : "depth in metres");
    WriteConfig(8, "ctd.con", [&](CCTD& ctd) { ctd.Data().depthInFeet = depthInFeet ? 1 : 0; });
    WriteDeckCast("cast.hex", Ramp(200, 0.5));
    ASSERT_EQ(Convert("cast.hex"), 1);
    const Converted out = Read(PathOf("out.cnv"));
    ASSERT_EQ(out.rows.size(), 200u);
    // Starts at row 60 to leave out the beginning of the cast, where a derivative window is not
    // yet filled.
    for (std::size_t i = 60; i < out.rows.size(); ++i) {
      EXPECT_NEAR(out.Value(i, "dz/dtM"), 12.0, 0.02) << i;
      // The tolerances in feet are about 3.28 times those in metres: 0.02 becomes 0.07 and, for
      // the acceleration, 0.2 becomes 0.7.
      EXPECT_NEAR(out.Value(i, "dz/dtF"), 12.0 * 3.28084, 0.07) << i;
      EXPECT_NEAR(out.Value(i, "accM"), 0.0, 0.2) << i;
      EXPECT_NEAR(out.Value(i, "accF"), 0.0, 0.7) << i;
    }
  }
}

TEST_F(RunControlTest, VoltRangeOptionAndPressureCorrectionOfTheTemperature) {
  WriteDeckCast("cast.hex", Ramp(5, 100.0));  // voltage words of 1000
  AddVariable(89, 0, 63);  // v0
  AddVariable(81, 0, 5);   // t068C
  data.ExtraOptions = "rawdecode:t0pcor 0.001";
  // The range is read from the profile, so it must be written before the conversion.
  ASSERT_TRUE(WritePrivateProfileString("Raw Decode", "TDW 6971 plus volt range", "0-10V", "CastflowSuite.ini"));
  ASSERT_EQ(Convert("cast.hex"), 1);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // The voltage falls as the word rises: 0 would give 10 V and 4095 would give 0 V, so a word of
    // 1000 gives about 7.558 V.
    EXPECT_NEAR(out.Value(i, "v0"), 10.0 * (1.0 - 1000.0 / 4095.0), 1e-4);
    // The correction takes the pressure of the scan before.
    const double previous = i == 0 ? 0.0 : out.Value(i - 1, "prDM");
    // Scan i has a temperature frequency of 3000 + i. The correction is 0 in row 0, 0.001 * 1 in
    // row 1 and 0.001 * 301 = 0.301 in row 4.
    EXPECT_NEAR(out.Value(i, "t068C"), Temp68(coeff.temperature[0], 3000.0 + i) + 0.001 * previous, 2e-4) << i;
  }
}

TEST(DerivativeWindowTest, WindowsFollowTheIntervalWithinTheirLimits) {
  // The window is the seconds divided by the interval, plus one scan: 2 / 0.5 + 1 = 5, and 2 * 24
  // + 1 = 49. An interval of 0.001 would give 2001 and is held to 350, while a window of zero
  // seconds is raised to 2.
  EXPECT_EQ(rawdecode::DerivativeWindowScans(2.0, 0.5), 5);
  EXPECT_EQ(rawdecode::DerivativeWindowScans(2.0, 1.0 / 24.0), 49);
  EXPECT_EQ(rawdecode::DerivativeWindowScans(2.0, 0.001), 350);
  EXPECT_EQ(rawdecode::DerivativeWindowScans(2.0, 0.0001), 350);
  EXPECT_EQ(rawdecode::DerivativeWindowScans(0.0, 10.0), 2);
}

TEST(RawDecodeOptionsTest, ExtraOptionTokens) {
  const rawdecode::ExtraOptions o =
      rawdecode::ParseExtraOptions("derive:pump rawdecode:t0pcor -1.5e-8 rawdecode:t1pcor 2e-8 rawdecode:skip 7");
  EXPECT_TRUE(o.hasSkip);
  EXPECT_EQ(o.skip, 7);
  EXPECT_DOUBLE_EQ(o.t0pcor, -1.5e-8);
  EXPECT_DOUBLE_EQ(o.t1pcor, 2e-8);
  // The pump token in the string has the derive prefix, so it must not switch on this converter's
  // pump option.
  EXPECT_FALSE(o.pumpOnly);
  EXPECT_FALSE(o.noMatch);
  // A skip without a number leaves hasSkip false, and the tokens after it are still read.
  const rawdecode::ExtraOptions bad = rawdecode::ParseExtraOptions("rawdecode:skip x rawdecode:pump");
  EXPECT_FALSE(bad.hasSkip);
  EXPECT_TRUE(bad.pumpOnly);
}

}  // namespace
}  // namespace castflow::test
