// Damaged raw, range and log files give a result and a message, never a crash or a
// half-written output.
#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/equation/bad_value.h"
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

// Each damaged line where a scan belongs is a scan of its own: its number and time are
// kept, every measured column is bad, and the scans after it keep their own numbers. Lines
// of four characters or fewer and comment lines are no scans.
TEST_F(DamagedInputTest, DamagedLinesKeepTheirPlaceInTheScanNumbering) {
  WriteDeckCast("cast.hex", {1, 2, 3, 4, 5, 6, 7});
  std::string text = ReadWholeFile(PathOf("cast.hex"));
  std::vector<std::size_t> starts = {text.find("*END*\r\n") + 7};
  for (int i = 0; i < 7; ++i) starts.push_back(text.find("\r\n", starts.back()) + 2);
  const std::size_t width = starts[1] - starts[0] - 2;  // characters of a scan line
  const std::string damaged[] = {
      text.substr(starts[1], width / 2),                    // cut short
      text.substr(starts[2], 10) + "G" + text.substr(starts[2] + 11, width - 11),  // not a digit
      std::string(1000, 'A'),                               // too long
      std::string(width, '\0'),                             // NUL bytes
  };
  // Scans 2 to 5 replaced, from the last so that the positions hold.
  for (int i = 3; i >= 0; --i) text.replace(starts[i + 1], width, damaged[i]);
  // A 3-character line and a comment line before the sixth scan.
  const std::size_t sixth = text.find("\r\n", text.find(std::string(width, '\0'))) + 2;
  text.insert(sixth, "123\r\n* note\r\n");
  home.WriteFile("cast.hex", text);
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.rows.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const bool bad = i >= 1 && i <= 4;
    EXPECT_EQ(out.Value(i, "scan"), i + 1.0);
    EXPECT_EQ(IsBadValue(out.Value(i, "prDM")), bad);
    EXPECT_EQ(IsBadValue(out.Value(i, "mod")), bad);
    if (!bad) {
      EXPECT_NEAR(out.Value(i, "prDM"), i + 1.0, 0.005);
    }
    EXPECT_EQ(out.Value(i, "modError"), 0.0);
  }
  // The header says how many lines were damaged and where the first one is.
  const long firstLine = static_cast<long>(std::count(text.begin(), text.begin() + starts[1], '\n')) + 1;
  EXPECT_EQ(out.HeaderValue("rawdecode_passed_over"), "4 lines, first at line " + std::to_string(firstLine));

  // A clean file says so too.
  WriteDeckCast("clean.hex", {1, 2, 3, 4});
  ASSERT_EQ(Convert("clean.hex", "clean"), 1);
  EXPECT_EQ(Read(PathOf("clean.cnv")).HeaderValue("rawdecode_passed_over"), "0 lines");
}

// Every line damaged (here: a configuration of another scan length) is no data at all.
TEST_F(DamagedInputTest, FileOfDamagedLinesOnlyHasNoData) {
  WriteDeckCast("cast.hex", {1, 2, 3});
  WriteConfig(8, "ctd.con", [](CCTD& ctd) { ctd.Data().bytesPerScan += 3; });
  data.ExtraOptions = "rawdecode:nomatch";
  EXPECT_EQ(Convert("cast.hex"), 0);
  EXPECT_EQ(page.errors, std::vector<std::string>{"Error, no data in file " + PathOf("cast.hex")});
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.cnv")));
}

// Bottle scan ranges name raw scans: with damaged lines before the bottles, the bottle
// file holds the very rows of the undamaged file's, so every bottle mean is the same.
TEST_F(DamagedInputTest, BottleRowsOfADamagedFileAreThoseOfTheUndamagedFile) {
  std::vector<double> pressures;
  for (int i = 0; i < 60; ++i) pressures.push_back(10.0 + 0.5 * i);
  AddVariable(84, 0, 52);  // timeS
  data.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  data.ScanRangeSource.value = RAWDECODE_RANGES_BSR;
  WriteDeckCast("clean.hex", pressures);
  home.WriteFile("clean.bsr", " 30, 35\n 50, 55\n");
  ASSERT_EQ(Convert("clean.hex", "clean"), 1) << (page.errors.empty() ? "" : page.errors[0]);

  std::string text = ReadWholeFile(PathOf("clean.hex"));
  std::size_t at = text.find("*END*\r\n") + 7;
  std::vector<std::size_t> starts;
  for (int i = 0; i < 60; ++i, at = text.find("\r\n", at) + 2) starts.push_back(at);
  const std::size_t width = starts[1] - starts[0] - 2;
  text.replace(starts[19], width, text.substr(starts[19], 20) + "XYZ" + text.substr(starts[19] + 23, width - 23));
  text.replace(starts[9], width, text.substr(starts[9], width - 6));
  home.WriteFile("damaged.hex", text);
  home.WriteFile("damaged.bsr", " 30, 35\n 50, 55\n");
  ASSERT_EQ(Convert("damaged.hex", "damaged"), 1) << (page.errors.empty() ? "" : page.errors[0]);

  const Converted clean = Read(PathOf("clean.ROS")), damaged = Read(PathOf("damaged.ROS"));
  ASSERT_EQ(clean.texts.size(), 12u);
  EXPECT_EQ(damaged.texts, clean.texts);
  const Converted cleanCnv = Read(PathOf("clean.cnv")), damagedCnv = Read(PathOf("damaged.cnv"));
  ASSERT_EQ(damagedCnv.rows.size(), 60u);
  for (std::size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(damagedCnv.Value(i, "scan"), i + 1.0);
    EXPECT_EQ(damagedCnv.Value(i, "timeS"), cleanCnv.Value(i, "timeS"));
    if (i != 9 && i != 19) {
      EXPECT_EQ(damagedCnv.texts[i], cleanCnv.texts[i]) << i;
    } else {
      EXPECT_TRUE(IsBadValue(damagedCnv.Value(i, "prDM"))) << i;
    }
  }
  EXPECT_EQ(damagedCnv.HeaderValue("rawdecode_passed_over").rfind("2 lines, ", 0), 0u);
}

// A stray line before the instrument's first header line: the header is read from its own
// first line, and a notice names the line that was not read.
TEST_F(DamagedInputTest, StrayLineBeforeTheHeaderIsNamedAndTheHeaderStillRead) {
  WriteDeckCast("clean.hex", {1, 2, 3});
  ASSERT_EQ(Convert("clean.hex", "clean"), 1);
  const Converted clean = Read(PathOf("clean.cnv"));
  const std::string text = ReadWholeFile(PathOf("clean.hex"));
  for (const std::string stray : {"garbage\r\n", "* stray\r\n", "x\r\n* two stray lines\r\n"}) {
    SCOPED_TRACE(stray);
    home.WriteFile("cast.hex", stray + text);
    ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const Converted out = Read(PathOf("out.cnv"));
    EXPECT_EQ(out.texts, clean.texts);
    EXPECT_EQ(out.HeaderValue("start_time"), clean.HeaderValue("start_time"));
    EXPECT_EQ(out.header.lines.front(), clean.header.lines.front());  // the instrument's first line
    const bool two = std::count(stray.begin(), stray.end(), '\n') == 2;
    EXPECT_EQ(out.HeaderValue("rawdecode_notice"),
              (two ? "lines 1 to 2 of " : "line 1 of ") + PathOf("cast.hex") +
                  ", before the instrument's first header line, not read");
  }
  EXPECT_EQ(clean.HeaderValue("rawdecode_notice"), "");
}

// Header lines are copied so that every reader takes them: a NUL byte of a raw header line
// is left out, and a line end inside a copied text (a raw file whose name holds one) is
// written as '?', so that each entry stays one line.
TEST_F(DamagedInputTest, NulBytesAndLineEndsInCopiedHeaderTextsKeepTheHeaderReadable) {
  WriteDeckCast("clean.hex", {1, 2, 3});
  std::string text = ReadWholeFile(PathOf("clean.hex"));
  const std::size_t second = text.find("\r\n") + 2;
  text.insert(second, std::string("* note \0with a NUL\0\r\n", 22));
  const std::string name = "cast\nleg\r2.hex";
  home.WriteFile(name, text);
  ASSERT_EQ(Convert(name), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  const std::vector<std::string>& lines = out.header.lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "* note with a NUL"), lines.end());
  EXPECT_EQ(out.HeaderValue("rawdecode_in").rfind(PathOf("cast?leg?2.hex") + " ", 0), 0u)
      << out.HeaderValue("rawdecode_in");
  EXPECT_FALSE(out.rows.empty());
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
