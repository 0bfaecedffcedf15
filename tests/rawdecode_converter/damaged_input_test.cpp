// Damaged raw, range and log files give a result and a message, never a crash or a
// half-written output.
#include <algorithm>
#include <filesystem>
#include <random>

#include "tests/rawdecode_converter/converter_fixture.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow::test {
namespace {

class DamagedInputTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    WriteConfig(8);
    AddVariable(72, 0, -1);
    AddVariable(65, 0, 3);
    AddVariable(42, 0, -1);  // mod
    AddVariable(41, 0, -1);  // modError
  }

  // A profiling CTD's cast of 40 lines (configuration in cfg) whose header states
  // `averaged` scans per line, with the extra header lines.
  void WriteProfilingCast(int averaged, std::vector<std::string> extra = {}) {
    rawgen::HeaderFields fields;
    fields.temperatureSerial = cfg.temperatureSerialNumber;
    fields.samples = 40;
    fields.averaged = averaged;
    fields.extraLines = std::move(extra);
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
      lines.push_back(rawgen::ProfilingLine(3300.0 + i, 5100.0, {900 + i, 1, 2, 3, 4, 5, 6}, true));
    std::string error;
    ASSERT_TRUE(rawgen::WriteTextFile(PathOf("drift.hex"), rawgen::HeaderLines(139, fields), lines, &error)) << error;
  }
};

TEST_F(DamagedInputTest, LinesOfTheWrongLengthOrNotHexadecimalArePassedOver) {
  WriteDeckCast("cast.hex", {1, 2, 3, 4});
  std::string text = ReadWholeFile(PathOf("cast.hex"));
  const std::size_t data = text.find("*END*\r\n") + 7;
  const std::size_t second = text.find("\r\n", data) + 2;
  // A short line, a line of odd length, a line with a letter that is no digit and a line
  // of 1000 characters between the first and second scan.
  text.insert(second, "ABCDEF0123\r\n123\r\n" + std::string(60, 'G') + "\r\n" + std::string(1000, 'A') + "\r\n");
  home.WriteFile("cast.hex", text);
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 4u);
  EXPECT_EQ(out.Value(3, "scan"), 4.0);
  EXPECT_EQ(out.Value(3, "modError"), 0.0);
  // The header says how many lines were passed over (the 3-character one is no data line)
  // and where the first one is.
  const long firstLine = static_cast<long>(std::count(text.begin(), text.begin() + second, '\n')) + 1;
  EXPECT_EQ(out.HeaderValue("rawdecode_passed_over"), "3 lines, first at line " + std::to_string(firstLine));

  // A clean file says so too.
  WriteDeckCast("clean.hex", {1, 2, 3, 4});
  ASSERT_EQ(Convert("clean.hex", "clean"), 1);
  EXPECT_EQ(Read(PathOf("clean.cnv")).HeaderValue("rawdecode_passed_over"), "0 lines");
}

TEST_F(DamagedInputTest, BinaryFileCutInsideARecordKeepsTheWholeRecords) {
  WriteDeckCast("cast.hex", {1, 2, 3});
  std::vector<rawgen::Bytes> records;
  for (int i = 0; i < 3; ++i)
    records.push_back(rawgen::DeckUnitScan({3000, 5000, 33000, 3000, 5000}, std::vector<int>(8, 0), 0, 1, i,
                                           cfg.bytesPerScan));
  records.back().resize(records.back().size() / 2);
  std::string error;
  ASSERT_TRUE(rawgen::WriteBinaryFile(PathOf("cast.dat"), DeckUnitHeader(cfg, 3), records, &error));
  ASSERT_EQ(Convert("cast.dat"), 1);
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 2u);
}

TEST_F(DamagedInputTest, ModuloGapsAreCounted) {
  WriteDeckCast("cast.hex", {1, 2, 3, 4, 5});
  std::string text = ReadWholeFile(PathOf("cast.hex"));
  // The fourth scan's modulo byte (its last two digits) becomes 9: two steps are wrong.
  std::size_t at = text.find("*END*\r\n") + 7;
  for (int i = 0; i < 3; ++i) at = text.find("\r\n", at) + 2;
  const std::size_t end = text.find("\r\n", at);
  text.replace(end - 2, 2, "09");
  home.WriteFile("cast.hex", text);
  ASSERT_EQ(Convert("cast.hex"), 1);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 5u);
  EXPECT_EQ(out.Value(2, "modError"), 0.0);
  EXPECT_EQ(out.Value(3, "modError"), 1.0);
  EXPECT_EQ(out.Value(4, "modError"), 2.0);
  EXPECT_EQ(out.Value(3, "mod"), 9.0);
  EXPECT_EQ(out.texts[3].substr(22, 11), "          9");
}

TEST_F(DamagedInputTest, RangeAndLogFilesWithGarbageGiveOnlyTheirReadableRanges) {
  WriteDeckCast("cast.hex", std::vector<double>(50, 5.0));
  data.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  std::mt19937 random(7);
  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<char>(random() % 256));
  home.WriteFile("cast.bsr", garbage + "\n99999999999999999999999, 5\n 10, 11\n");
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_EQ(Read(PathOf("out.ROS")).rows.size(), 2u);  // scans 10 and 11

  home.WriteFile("cast.bl", "cast.bl\n" + garbage + "\n1, 1, Dec\n2, 2, Dec 16 2026 23:51:17, 20, 30\n");
  data.ScanRangeSource.value = RAWDECODE_RANGES_BL;
  data.ScanRangeDuration = 0.0;
  ASSERT_EQ(Convert("cast.hex"), 1);
  EXPECT_EQ(Read(PathOf("out.ROS")).rows.size(), 1u);
}

TEST_F(DamagedInputTest, AveragingCountNoInstrumentMakesIsRefused) {
  WriteConfig(139);
  WriteProfilingCast(2147483647);
  EXPECT_EQ(Convert("drift.hex"), 0);
  EXPECT_EQ(page.errors, std::vector<std::string>{"Error, number of scans to average is 2147483647"});
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
}

TEST_F(DamagedInputTest, SkipOptionBeyondItsRangeIsRefusedNamingTheOption) {
  WriteDeckCast("cast.hex", {1, 2, 3});
  for (const char* option : {"rawdecode:skip 9223372036854775807", "rawdecode:skip 2147483648",
                             "rawdecode:skip 99999999999999999999999"}) {
    SCOPED_TRACE(option);
    page.errors.clear();
    data.ExtraOptions = option;
    EXPECT_EQ(Convert("cast.hex"), 0);
    EXPECT_EQ(page.errors, std::vector<std::string>{"Error, rawdecode:skip must be a number of scans from 0 to 2147483647"});
  }
  data.ExtraOptions = "rawdecode:skip 2";
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 1u);
}

// Scan numbers no raw file reaches and months that are none make their lines damaged
// lines, passed over like unreadable ones.
TEST_F(DamagedInputTest, BottleLinesWithNumbersBeyondTheirRangeArePassedOver) {
  WriteDeckCast("cast.hex", std::vector<double>(50, 5.0));
  data.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  data.ScanRangeDuration = 1.0;
  data.ScanRangeSource.value = RAWDECODE_RANGES_BL;
  rawgen::BottleFiring huge;
  huge.scan = 9223372036854775807L;
  std::string error;
  ASSERT_TRUE(rawgen::WriteBottleLog(PathOf("cast.BL"), {huge}, &error)) << error;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.ROS")));  // no range: no bottle file

  // The auto-fire module's file of a profiling CTD sending every scan with averaging 1.
  WriteConfig(139);
  WriteProfilingCast(1, {"* real time data transmitted at 1"});
  home.WriteFile("drift.afm",
                 "* auto-fire module\n*END*\n"
                 " 1 1 12/16/26 23:51:17.0 9223372036854775807\n"
                 " 1 1 12/16/26 23:51:17.0 -9223372036854775808\n"
                 " 1 1 -2147483648/16/26 23:51:17.0 3\n"
                 " 2 2 12/16/26 23:51:17.0 3\n");
  data.ScanRangeSource.value = RAWDECODE_RANGES_AFM;
  data.ScanRangeDuration = 0.0;
  ASSERT_EQ(Convert("drift.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_TRUE(page.questions.empty());
  const std::string log = ReadWholeFile(PathOf("drift.BL"));
  EXPECT_EQ(log.substr(0, log.find('\n')), PathOf("drift.BL"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_EQ(log.find("\n2, 2, Dec 16 2026 23:51:17, "), log.find('\n')) << log;
}

TEST_F(DamagedInputTest, DamagedConfigurationIsRefusedWithItsReason) {
  WriteDeckCast("cast.hex", {1, 2});
  home.WriteFile("bad.con", "[instrument]\nformat = castflow-con 1\ntype = 8\n");
  conPath = PathOf("bad.con");
  EXPECT_EQ(Convert("cast.hex"), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0].rfind("Error, can't open " + PathOf("bad.con") + "\n", 0), 0u) << page.errors[0];
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
}

}  // namespace
}  // namespace castflow::test
