// The bottle file (.ros) with its scan ranges from each source.
#include <filesystem>

#include "engines/RawDecodeCore/bottle_ranges.h"
#include "platform/rigsetup/instrument_types.h"
#include "tests/rawdecode_converter/converter_fixture.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow::test {
namespace {

class BottleFileTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    WriteConfig(8);
    AddVariable(65, 0, 3);  // prDM
    data.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  }
  void WriteCast(int scans, const std::vector<int>& status = {}) {
    std::vector<double> p;
    for (int i = 0; i < scans; ++i) p.push_back(1.0 + i * 0.5);
    WriteDeckCast("cast.hex", p, status);
  }
  // (scan, nbf) of every .ros row.
  std::vector<std::pair<int, int>> RosRows() {
    const Converted ros = Read(PathOf("out.ROS"));
    std::vector<std::pair<int, int>> rows;
    for (std::size_t i = 0; i < ros.rows.size(); ++i)
      rows.emplace_back(static_cast<int>(ros.Value(i, "scan")), static_cast<int>(ros.Value(i, "nbf")));
    return rows;
  }
};

std::vector<std::pair<int, int>> Rows(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<std::pair<int, int>> rows;
  int bottle = 0;
  for (auto [first, last] : ranges) {
    ++bottle;
    for (int s = first; s <= last; ++s) rows.emplace_back(s, bottle);
  }
  return rows;
}

TEST_F(BottleFileTest, ScanRangeFileGivesItsRangesAndTheHeaderNamesItsColumns) {
  WriteCast(300);
  home.WriteFile("cast.bsr", " 120, 125\r\nnot a range\r\n 200, 202\r\n");
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(RosRows(), Rows({{120, 125}, {200, 202}}));
  const Converted ros = Read(PathOf("out.ROS"));
  EXPECT_EQ(ros.header.nquan, 4);
  EXPECT_EQ(ros.header.nvalues, 9);
  EXPECT_EQ(ros.HeaderValue("name 1"), "scan: scan number");
  EXPECT_EQ(ros.HeaderValue("name 2"), "nbf: number of bottles fired");
  EXPECT_EQ(ros.HeaderValue("name 3"), "flag:  0.000e+00");
  EXPECT_EQ(ros.HeaderValue("rawdecode_bottle_scan_range_source"), PathOf("cast.bsr"));
  ASSERT_FALSE(ros.texts.empty());
  EXPECT_EQ(ros.texts[0].substr(11), "        120          1  0.000e+00");
  // Every scan still goes to the .cnv.
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 300u);
}

TEST_F(BottleFileTest, OverlappingRangesAreCutAtTheNextBegin) {
  WriteCast(300);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleScanRanges(PathOf("cast.bsr"), {{100, 110}, {105, 115}}, &error)) << error;
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_EQ(RosRows(), Rows({{100, 105}, {106, 115}}));

  std::vector<rawdecode::ScanRange> ranges = {{100, 200}, {150, 250}, {300, 290}};
  rawdecode::TrimRanges(ranges);
  EXPECT_EQ(ranges[0].end, 150);
  EXPECT_EQ(ranges[1].end, 250);
  EXPECT_EQ(ranges[2].end, 300);
}

TEST_F(BottleFileTest, BottleLogRangesStartAtTheOffsetAndLastTheDuration) {
  WriteCast(300);
  // Interval 1/24 s: offset 0.25 s is 6 scans, duration 0.5 s 12 scans.
  rawgen::BottleFiring first, reset, second;
  first.scan = 40;
  first.endScan = 52;
  reset.bottle = 0;  // a "RESET" line
  second.bottle = second.position = 2;
  second.minute = 52;
  second.scan = 100;
  second.endScan = 112;
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleLog(PathOf("cast.BL"), {first, reset, second}, &error)) << error;
  data.ScanRangeSource.value = RAWDECODE_RANGES_BL;
  data.ScanRangeOffset = 0.25;
  data.ScanRangeDuration = 0.5;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(RosRows(), Rows({{46, 58}, {106, 118}}));
  EXPECT_EQ(Read(PathOf("out.ROS")).HeaderValue("rawdecode_bottle_scan_range_source"), "BL file");
}

TEST_F(BottleFileTest, ConfirmBitRunsStartRanges) {
  std::vector<int> status(300, 1);
  for (int s = 50; s <= 60; ++s) status[s - 1] = 3;
  for (int s = 200; s <= 203; ++s) status[s - 1] = 3;
  WriteCast(300, status);
  data.ScanRangeSource.value = RAWDECODE_RANGES_CONFIRM_BIT;
  data.ScanRangeDuration = 2.0 / 24.0;  // two scans
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(RosRows(), Rows({{50, 52}, {200, 202}}));
  EXPECT_EQ(Read(PathOf("out.ROS")).HeaderValue("rawdecode_bottle_scan_range_source"),
            "scans marked with bottle confirm bit, 0, 0.0833333");
}

TEST_F(BottleFileTest, ConfirmBitOfInterleavedFramesWithoutAStrainGauge) {
  WriteConfig(137, "ctd.con", [](CCTD& ctd) {
    ctd.Data().scanRate = 1.0;
    ctd.Data().pressureSensorType = kPressureQuartz;
    for (CSensor& sensor : ctd.Sensors())
      if (sensor.kind == SensorKind::Pressure) sensor.coefficients = QUARTZ_PRESSURE_SET{};
  });
  // No strain gauge: 3 more voltage bytes; range type 5 makes bit 14 the bottle-fire bit.
  const rawgen::Bytes volts(9, 0);
  auto frame = [&](bool fired) {
    return rawgen::HexText(rawgen::DataFrame(30000, 2000, volts, (fired ? 0x4000 : 0) | 1000, false));
  };
  const std::string reference = rawgen::HexText(rawgen::ReferenceFrameInterleaved(3000.0, 0x20, volts, 0, false));
  const std::string range = rawgen::HexText(rawgen::RangeFrame(5, 3000.0, volts, 0, false));
  // Written as scans 1-3, reference 4, 5-7, reference 8, 9-11, reference 12: fired at
  // scans 6 and 7, and 10.
  const std::vector<std::string> lines = {frame(false), frame(false), frame(false), reference, range,
                                          frame(false), frame(true),  frame(true),  reference, range,
                                          frame(false), frame(true),  frame(false), reference, range};
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("profile.hex"), RecorderHeader(cfg, 137, 9), lines, &error));
  data.ScanRangeSource.value = RAWDECODE_RANGES_CONFIRM_BIT;
  data.ScanRangeDuration = 1.0;  // one scan
  ASSERT_EQ(Convert("profile.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 12u);
  EXPECT_EQ(RosRows(), Rows({{6, 7}, {10, 11}}));
}

TEST_F(BottleFileTest, AutoFireFileOfAPlusRecorderBecomesABottleLog) {
  WriteConfig(2500, "ctd.con", [](CCTD& ctd) { ctd.Data().bytesPerScan = 19; });
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i)
    lines.push_back(rawgen::HexText(rawgen::PlainHexScan(790000 + i, 5400.0, 2000, 30000, {}, cfg.bytesPerScan)));
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("plus.hex"), RecorderHeader(cfg, 2500, 300), lines, &error));
  // Bottles 1 and 2 fired at the instrument's scans 75 and 256 (the record's own scan field
  // is not what counts for this type), each record followed by copies of four scans.
  rawgen::AutoFireRecord first, second;
  first.firing.second = 17.6;
  first.firing.scan = 77;
  first.instrumentScan = 75;
  first.copies.assign(lines.begin() + 75, lines.begin() + 79);
  second.firing.bottle = second.firing.position = 2;
  second.firing.minute = 52;
  second.firing.second = 17.2;
  second.firing.scan = 99;
  second.instrumentScan = 256;
  second.copies.assign(lines.begin() + 256, lines.begin() + 260);
  ASSERT_TRUE(rawgen::WriteAutoFireFile(PathOf("plus.afm"), {first, second}, &error)) << error;
  data.ScanRangeSource.value = RAWDECODE_RANGES_AFM;
  data.ScanRangeOffset = 0.0;
  data.ScanRangeDuration = 1.0;  // interval 0.25 s: 4 scans
  ASSERT_EQ(Convert("plus.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(RosRows(), Rows({{75, 79}, {256, 260}}));
  EXPECT_EQ(ReadWholeFile(PathOf("plus.BL")),
            PathOf("plus.BL") + "\n1, 1, Dec 16 2026 23:51:18, 75, 79\n2, 2, Dec 16 2026 23:52:17, 256, 260\n");
  // The bottle log gets the mode of the converter's other outputs.
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(PathOf("plus.BL")).permissions(), fs::status(PathOf("out.ROS")).permissions());
}

TEST_F(BottleFileTest, AutoFireFileOfTheProfilingCtdIsCheckedAgainstTheRawScans) {
  WriteConfig(139);
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(rawgen::ProfilingLine(3300.0 + i, 5100.0, {900 + i, 1, 2, 3, 4, 5, 6}, true));
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("drift.hex"), RecorderHeader(cfg, 139, 40, {"* real time data transmitted at 8"}),
                                    lines, &error));
  data.ScanRangeSource.value = RAWDECODE_RANGES_AFM;
  data.ScanRangeDuration = 2.0;  // interval 1 s
  // Bottle 1 fired at instrument scan 80: raw line 10; its copies are lines 10 and 11.
  auto afm = [&](const std::string& copy) {
    rawgen::AutoFireRecord record;
    record.firing.scan = 80;
    record.copies = {copy, lines[10]};
    ASSERT_TRUE(rawgen::WriteAutoFireFile(PathOf("drift.afm"), {record}, &error)) << error;
  };

  afm(lines[9]);
  ASSERT_EQ(Convert("drift.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_TRUE(page.questions.empty());
  EXPECT_EQ(RosRows(), Rows({{10, 12}}));

  // Copies that the raw file does not hold: the user is asked.
  afm("0123456789ABCDEF0123456789ABCDEF01");
  page.questionAnswer = ANSWER_NO;
  std::filesystem::remove(PathOf("out.cnv"));
  std::filesystem::remove(PathOf("out.ROS"));
  EXPECT_EQ(Convert("drift.hex"), 0);
  ASSERT_EQ(page.questions.size(), 1u);
  EXPECT_EQ(page.questions[0], "Scans do not match in " + PathOf("drift.afm") + " and " + PathOf("drift.hex") +
                                   "\nContinue processing anyway?");
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
  page.questionAnswer = ANSWER_YES;
  EXPECT_EQ(Convert("drift.hex"), 1);
  EXPECT_EQ(page.questions.size(), 2u);
}

// A scan is a bottle's scan only inside its range, and every bottle keeps its own number
// however the scans before it were left out and whatever order the ranges were given in.
TEST_F(BottleFileTest, RowsBelongToTheirOwnRangeAndBottle) {
  struct Case {
    const char* what;
    long skip;
    bool pumpGap;  // scans 101 and 102 with the pump off, converted with "rawdecode:pump"
    std::vector<std::pair<long, long>> ranges;
    std::vector<std::pair<int, int>> rows;  // (scan, bottle) of the .ros
  };
  // Bottle 1: 50-52, bottle 2: 100-103, bottle 3: 150-151 of a 300-scan cast.
  const std::vector<Case> cases = {
      {"all scans", 0, false, {{50, 52}, {100, 103}, {150, 151}},
       {{50, 1}, {51, 1}, {52, 1}, {100, 2}, {101, 2}, {102, 2}, {103, 2}, {150, 3}, {151, 3}}},
      {"first bottle skipped", 60, false, {{50, 52}, {100, 103}, {150, 151}},
       {{100, 2}, {101, 2}, {102, 2}, {103, 2}, {150, 3}, {151, 3}}},
      {"skip ends inside a range", 101, false, {{50, 52}, {100, 103}, {150, 151}},
       {{102, 2}, {103, 2}, {150, 3}, {151, 3}}},
      {"ranges out of order", 0, false, {{150, 151}, {50, 52}, {100, 103}},
       {{50, 1}, {51, 1}, {52, 1}, {100, 2}, {101, 2}, {102, 2}, {103, 2}, {150, 3}, {151, 3}}},
      {"pump off inside a range", 0, true, {{50, 52}, {100, 103}, {150, 151}},
       {{50, 1}, {51, 1}, {52, 1}, {100, 2}, {103, 2}, {150, 3}, {151, 3}}},
      {"range past the data", 60, false, {{400, 410}, {150, 151}, {100, 103}},
       {{100, 1}, {101, 1}, {102, 1}, {103, 1}, {150, 2}, {151, 2}}},
  };
  std::vector<int> status(300, 1);
  status[100] = status[101] = 0;  // scans 101 and 102
  WriteCast(300, status);
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    ASSERT_TRUE(rawgen::WriteBottleScanRanges(PathOf("cast.bsr"), c.ranges, &error)) << error;
    data.ScansToSkip = static_cast<int>(c.skip);
    data.ExtraOptions = c.pumpGap ? "rawdecode:pump" : "";
    ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
    EXPECT_EQ(RosRows(), c.rows);
  }
}

// The cast of 2,400 scans with four bottles, converted from scan 1001 on: bottle 1 was
// fired before it and leaves no rows; the end of bottle 2's range is still in the data.
TEST_F(BottleFileTest, SkippedBottlesLeaveNoRowsAndTheirNumbers) {
  WriteCast(2400);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleScanRanges(PathOf("cast.bsr"),
                                            {{480, 528}, {960, 1008}, {1440, 1488}, {1920, 1968}}, &error));
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  data.ExtraOptions = "rawdecode:skip 1000";
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::pair<int, int>> rows = RosRows();
  ASSERT_EQ(rows.size(), 8u + 49u + 49u);
  EXPECT_EQ(rows[0], std::make_pair(1001, 2));
  EXPECT_EQ(rows[7], std::make_pair(1008, 2));
  EXPECT_EQ(rows[8], std::make_pair(1440, 3));
  EXPECT_EQ(rows.back(), std::make_pair(1968, 4));
  // Pressure 1 + 0.5 per scan: scan 1440 is at 720.5 dbar.
  EXPECT_NEAR(Read(PathOf("out.ROS")).Value(8, "prDM"), 720.5, 0.01);
}

// Ranges that all lie past the data give no bottle file: the .cnv says why; asked for
// the bottle file alone, the conversion fails with the reason.
TEST_F(BottleFileTest, RangesPastTheDataLeaveNoBottleFileAndSaySo) {
  WriteCast(100);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleScanRanges(PathOf("cast.bsr"), {{400, 410}}, &error));
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.ROS")));
  EXPECT_EQ(Read(PathOf("out.cnv")).HeaderValue("rawdecode_bottle_file"),
            "none, no bottle scan range within the data");

  data.CreateFile.value = RAWDECODE_ROS_ONLY;
  EXPECT_EQ(Convert("cast.hex", "alone"), 0);
  EXPECT_EQ(page.errors.back(), "Error, no bottle scan range lies within the data of " + PathOf("cast.hex"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("alone.ROS")));
}

TEST_F(BottleFileTest, NoRangeLeavesNoBottleFile) {
  WriteCast(100);
  home.WriteFile("out.ROS", "a bottle file of an earlier conversion\r\n");
  data.ScanRangeSource.value = RAWDECODE_RANGES_CONFIRM_BIT;
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.ROS")));
  EXPECT_TRUE(std::filesystem::exists(PathOf("out.cnv")));

  // Asked for the bottle file alone, a run that finds no range has written nothing: it fails.
  data.CreateFile.value = RAWDECODE_ROS_ONLY;
  EXPECT_EQ(Convert("cast.hex", "alone"), 0);
  EXPECT_EQ(page.errors.back(),
            "Error, no bottle scan range found (scan range source: bottle confirm bit) for " + PathOf("cast.hex"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("alone.ROS")));
}

TEST_F(BottleFileTest, MissingRangeFileFailsBeforeAnyFileIsWritten) {
  WriteCast(100);
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  EXPECT_EQ(Convert("cast.hex"), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, can't open " + PathOf("cast.BSR"));
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.hex", "ctd.con"}));
}

TEST_F(BottleFileTest, RosOnlyWithScanAndBottleColumnsChosenAsVariables) {
  WriteCast(200);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleScanRanges(PathOf("cast.bsr"), {{10, 12}}, &error)) << error;
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  data.CreateFile.value = RAWDECODE_ROS_ONLY;
  AddVariable(72, 0, -1);
  AddVariable(8, 0, -1);
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
  const Converted ros = Read(PathOf("out.ROS"));
  EXPECT_EQ(ros.header.nquan, 4);  // prDM, scan, nbf, flag
  ASSERT_EQ(ros.rows.size(), 3u);
  EXPECT_EQ(ros.Value(2, "scan"), 12.0);
  EXPECT_EQ(ros.Value(2, "nbf"), 1.0);
}

}  // namespace
}  // namespace castflow::test
