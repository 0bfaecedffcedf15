// Damaged raw, range and log files give a result and a message, never a crash or a
// half-written output.
#include <filesystem>
#include <random>

#include "tests/rawdecode_converter/converter_fixture.h"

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
