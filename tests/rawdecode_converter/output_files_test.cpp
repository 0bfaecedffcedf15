// The converted data file's header and rows: merged header, navigation lines, names,
// reserved lines, sensor lines, rawdecode lines, ASCII and binary rows.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "framework/cnv/cnv_format.h"
#include "framework/pages/input_header_check.h"
#include "tests/support/answer_script.h"
#include "engines/RawDecodeCore/sensor_lines.h"
#include "tools/rawgen/raw_encoding.h"
#include "tests/rawdecode_converter/converter_fixture.h"

namespace castflow::test {
namespace {

// Converts synthetic casts and compares the written out.cnv with the expected text and values. A
// test writes a raw file, adds output variables, calls Convert and reads the result back, through
// HeaderLines where exact text or order counts and through Read where parsed rows or header values
// do. SetUp writes a configuration first, because the casts and headers are built from the
// fixture's cfg. A test that needs other settings calls WriteConfig again before it builds its
// cast.
class OutputFileTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    WriteConfig(8);
  }
  // Pressures rise by one per scan from 10, so Ramp(3) gives 10, 11, 12, and the vector's length
  // sets the number of scans in the cast.
  std::vector<double> Ramp(int n) {
    std::vector<double> p;
    for (int i = 0; i < n; ++i) p.push_back(10.0 + i);
    return p;
  }
  // Header lines of the written .cnv, in order.
  std::vector<std::string> HeaderLines(const std::string& path) {
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
      const std::size_t end = text.find("\r\n", at);
      // Text after the last CR LF is dropped, so a file without *END* yields its complete lines
      // and the loop still ends.
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
      // Stopping here keeps the data rows, which may be binary, from being split into lines. *END*
      // itself stays in as the last element.
      if (lines.back() == "*END*") break;
    }
    return lines;
  }
};

TEST_F(OutputFileTest, HeaderLinesComeInTheirOrderWithPatchedCountsAndSpans) {
  WriteDeckCast("cast.hex", Ramp(1234));
  AddVariable(65, 0, 3);   // prDM
  AddVariable(81, 0, 6);   // t090C
  AddVariable(14, 0, 7);   // cpar: its sensor is not configured, the column is bad
  CCalc& pta = AddVariable(63, 0, 6);  // pta090C
  // Parameters 0 and 1 must come back as a0 and a1 in the variable's name line.
  pta.SetParameter(0, 1.5);
  pta.SetParameter(1, 0.25);
  data.ExtraOptions = "rawdecode:t0pcor 1.5e-8";
  // Convert returns 1 on success. The first page error is printed on failure, and the empty check
  // is needed because indexing an empty vector is undefined.
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "* Tidewell TDW 69 Data File:");
  // Steps over the copied instrument lines, so the indices below count from the first # line and
  // don't depend on the length of the raw header.
  std::size_t at = 0;
  while (at < lines.size() && lines[at][0] == '*') ++at;
  ASSERT_LT(at + 8, lines.size());
  // Four variables were added and the flag column makes the fifth.
  EXPECT_EQ(lines[at], "# nquan = 5");
  // The blanks are part of the expected line: a 4-digit count and 20 blanks fill a field of 24
  // characters.
  EXPECT_EQ(lines[at + 1], "# nvalues = 1234" + std::string(20, ' '));
  EXPECT_EQ(lines[at + 2], "# units = specified");
  // Five columns take the name lines at + 3 to at + 7 and the span lines at + 8 to at + 12, which
  // puts the interval at at + 13. One more variable would move the spans by one line and
  // everything from the interval on by two.
  EXPECT_EQ(lines[at + 3].rfind("# name 0 = prDM: ", 0), 0u) << lines[at + 3];
  EXPECT_EQ(lines[at + 6].rfind("# name 3 = pta090C: ", 0), 0u);
  EXPECT_NE(lines[at + 6].find(", a0 = 1.5, a1 = 0.25"), std::string::npos) << lines[at + 6];
  EXPECT_EQ(lines[at + 7], "# name 4 = flag:  0.000e+00");
  EXPECT_EQ(lines[at + 8].substr(0, 23), "# span 0 =      9.997, ");  // the quartz counts' resolution
  // The label, an 11-character minimum and the separator take 23 characters, which leaves 17 for
  // the maximum and any padding.
  EXPECT_EQ(lines[at + 8].size(), 40u);
  EXPECT_EQ(lines[at + 10].rfind("# span 2 =", 0), 0u);  // a column without values spans 0, 0
  EXPECT_NE(lines[at + 10].find("e+00,"), std::string::npos) << lines[at + 10];
  EXPECT_EQ(lines[at + 12].rfind("# span 4 =", 0), 0u) << lines[at + 12];
  // 24 scans a second make the interval 1/24 = 0.0416667 s.
  EXPECT_EQ(lines[at + 13].rfind("# interval = seconds: 0.0416667", 0), 0u);
  EXPECT_EQ(lines[at + 13].size(), 50u);
  EXPECT_EQ(lines[at + 14], "# start_time = Dec 16 2026 23:51:17");
  EXPECT_EQ(lines[at + 15], "# bad_flag = -9.990e-29");
  EXPECT_EQ(lines[at + 16].rfind("# sensor 0 = Frequency  0, ", 0), 0u) << lines[at + 16];
  // The 1.5e-8 given in the extra options must reach the sensor line. Two blanks follow the equals
  // sign because a positive number keeps a blank in the place of its sign.
  EXPECT_NE(lines[at + 16].find(", tpcor =  1.5000e-08"), std::string::npos) << lines[at + 16];
  EXPECT_NE(lines[at + 17].find(", cpcor = -9.5700e-08"), std::string::npos) << lines[at + 17];
  EXPECT_EQ(lines[lines.size() - 2], "# file_type = ascii");
  EXPECT_EQ(lines.back(), "*END*");
  bool sawIn = false;
  // Only the presence of the line is checked, not its place: the raw file's path, one blank, then
  // the configuration's path.
  for (const std::string& line : lines) sawIn |= line == "# rawdecode_in = " + PathOf("cast.hex") + " " + conPath;
  EXPECT_TRUE(sawIn);

  // Rows: 11 characters per column and the flag text.
  const Converted out = Read(PathOf("out.cnv"));
  ASSERT_EQ(out.texts.size(), 1234u);
  EXPECT_EQ(out.texts[0].size(), 5u * 11u);
  // Column 2 starts at 2 * 11 = 22 and holds the bad flag, since cpar has no configured sensor.
  // The flag column below starts at 4 * 11 = 44.
  EXPECT_EQ(out.texts[0].substr(22, 11), " -9.990e-29");
  EXPECT_EQ(out.texts[0].substr(44), "  0.000e+00");
}

TEST_F(OutputFileTest, SensorLinesOfTheDeckUnit) {
  WriteDeckCast("cast.hex", Ramp(3));
  AddVariable(65, 0, 3);
  ASSERT_EQ(Convert("cast.hex"), 1);
  std::vector<std::string> sensors;
  for (const std::string& line : HeaderLines(PathOf("out.cnv")))
    if (line.rfind("# sensor ", 0) == 0) sensors.push_back(line);
  // Five frequencies and seven voltage sensors (the eighth channel is spare).
  ASSERT_EQ(sensors.size(), 12u);
  // Compared as a whole line: the pressure sensor's entry ends with the calibration date, with no
  // correction term after it.
  EXPECT_EQ(sensors[2], "# sensor 2 = Pressure, " + cfg.sensor[2].serialNumber + ", " +
                            cfg.sensor[2].calibrationDate);
  // The five frequencies take indices 0 to 4, so external voltage 0 comes at index 5.
  EXPECT_EQ(sensors[5].rfind("# sensor 5 = Extrnl Volt  0  Oxygen, current sensor, current, ", 0), 0u)
      << sensors[5];
  // Both texts are 11 characters long, as a minus sign and the blank before a positive number take
  // the same place.
  EXPECT_EQ(rawdecode::CorrectionText(-9.57e-8), "-9.5700e-08");
  EXPECT_EQ(rawdecode::CorrectionText(3.25e-6), " 3.2500e-06");
}

TEST_F(OutputFileTest, BinaryRowsHoldFloatsAndTheSystemTimeAsAnInteger) {
  // Binary records with 4 bytes of system time after each scan.
  std::vector<std::string> header = DeckUnitHeader(cfg, 20);
  // The declared scan length has to grow by the 4 time bytes, or header and records would disagree
  // about where each scan begins.
  for (std::string& line : header)
    if (line.rfind("* Number of Bytes Per Scan", 0) == 0) line = "* Number of Bytes Per Scan = " + std::to_string(cfg.bytesPerScan + 4);
  // Inserted before the last line, so that the entry still comes ahead of the header's end.
  header.insert(header.end() - 1, "* Append System Time to Every Scan");
  std::vector<rawgen::Bytes> records;
  for (int i = 0; i < 20; ++i) {
    rawgen::Bytes r = rawgen::DeckUnitScan({3000, 5000, 33000, 3000, 5000}, std::vector<int>(8, 0), 0, 1, i,
                                           cfg.bytesPerScan);
    const std::uint32_t seconds = 1797465077u + 2u * static_cast<std::uint32_t>(i);
    // The time goes in with its least significant byte first, by shifts of 0, 8, 16 and 24 bits.
    for (int b = 0; b < 4; ++b) r.push_back(static_cast<std::uint8_t>(seconds >> (8 * b)));
    records.push_back(r);
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteBinaryFile(PathOf("cast.dat"), header, records, &error)) << error;
  AddVariable(72, 0, -1);
  AddVariable(85, 0, 64);  // timeY
  // Format 1 selects binary rows, which the header check below confirms.
  data.OutputFormat.value = 1;
  ASSERT_EQ(Convert("cast.dat"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const Converted out = Read(PathOf("out.cnv"));
  EXPECT_TRUE(out.header.binary);
  ASSERT_EQ(out.rows.size(), 20u);
  // Scan numbers count from 1, so row 19 is scan 20. Its time is 2 * 19 = 38 seconds after the
  // first.
  EXPECT_EQ(out.Value(19, "scan"), 20.0);
  // Exact as an integer; a float32 would have rounded it to a multiple of 128.
  EXPECT_EQ(out.Value(19, "timeY"), 1797465077.0 + 38.0);
  const std::uintmax_t size = std::filesystem::file_size(PathOf("out.cnv"));
  // Scan, timeY and flag are 3 columns of 4 bytes, so 20 rows take exactly 240 bytes, with no line
  // ends or other bytes after the header.
  EXPECT_EQ(size - static_cast<std::uintmax_t>(out.header.data_start), 20u * 3u * 4u);
}

TEST_F(OutputFileTest, MergedHeaderNamesTheDataFileAndNavigationLinesFollow) {
  WriteConfig(8, "ctd.con", [](CCTD& ctd) { ctd.Data().nmeaPosition = 1; });
  WriteDeckCast("cast.hex", Ramp(4));
  // The .HDR file of the cast, and the navigation file of the output.
  std::vector<std::string> header = DeckUnitHeader(cfg, 4);
  header[1] = "* FileName = C:/cruise/cast.HDR";
  header.insert(header.end() - 1, "* Store Lat/Lon Data = Add to Header and Append to .NAV");
  std::string text;
  for (const std::string& line : header) text += line + "\r\n";
  home.WriteFile("cast.HDR", text);
  // The blank line between the two positions must not end the copying: the position after it is
  // expected in the output too.
  home.WriteFile("out.NAV", "first line\r\n54 30.00 N 10 15.00 E 12:00:00\r\n\r\n54 31.00 N 10 16.00 E 12:05:00\r\n");
  AddVariable(65, 0, 3);
  data.MergeHeaderFile = 1;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  ASSERT_GT(lines.size(), 3u);
  // The merged header names itself with .HDR, and the converted file must show .DAT in its place.
  EXPECT_EQ(lines[1], "* FileName = C:/cruise/cast.DAT");
  std::vector<std::string> nav;
  for (const std::string& line : lines)
    if (line.rfind("* 54 ", 0) == 0) nav.push_back(line);
  EXPECT_EQ(nav, (std::vector<std::string>{"* 54 30.00 N 10 15.00 E 12:00:00", "* 54 31.00 N 10 16.00 E 12:05:00"}));
}

TEST_F(OutputFileTest, OverlongRawHeaderLineIsCopiedCutSoTheFileStaysReadable) {
  WriteDeckCast("cast.hex", Ramp(3));
  std::string raw = ReadWholeFile(PathOf("cast.hex"));
  const std::string comment = "* operator's note " + std::string(2000, 'x');
  // The note goes in just ahead of the terminator, so it still counts as header. If the terminator
  // were missing, find would return npos and insert would throw.
  raw.insert(raw.find("*END*\r\n"), comment + "\r\n");
  home.WriteFile("long.hex", raw);
  AddVariable(65, 0, 3);
  ASSERT_EQ(Convert("long.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  // Whole lines are compared, so the long note is found only if it was cut at exactly
  // kMaxHeaderLine characters, neither dropped nor wrapped.
  EXPECT_NE(std::find(lines.begin(), lines.end(), comment.substr(0, kMaxHeaderLine)), lines.end());
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 3u);  // the header reader takes every line
}

// What the converter writes, the next module's input check reads (the bin averaging
// engine's tests average a file with such a line).
TEST_F(OutputFileTest, ConvertedCastWithAnOverlongRawHeaderLinePassesTheNextModulesCheck) {
  WriteDeckCast("cast.hex", Ramp(6));
  std::string raw = ReadWholeFile(PathOf("cast.hex"));
  const std::string note = "* Operator note = " + std::string(600, 'x');
  raw.insert(raw.find("*END*\r\n"), note + "\r\n");
  home.WriteFile("long.hex", raw);
  AddVariable(65, 0, 3);
  ASSERT_EQ(Convert("long.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), note.substr(0, kMaxHeaderLine)), lines.end());
  MessageBoxScript boxes;  // no box may show
  EXPECT_EQ(CheckCnvHeader(PathOf("out.cnv")), 1);
}

// A raw header line that looks like an entry of the converted file is copied as an
// instrument line, so it neither stands in for the converter's own entry nor makes the
// next module refuse the file.
TEST_F(OutputFileTest, RawHeaderLinesThatLookLikeEntriesAreCopiedAsInstrumentLines) {
  WriteDeckCast("cast.hex", Ramp(6));
  std::string raw = ReadWholeFile(PathOf("cast.hex"));
  const std::string entry = "# interval = cast.hex";
  const std::string longEntry = "# units = " + std::string(600, 'x');
  raw.insert(raw.find("*END*\r\n"), entry + "\r\n" + longEntry + "\r\n");
  home.WriteFile("entries.hex", raw);
  AddVariable(65, 0, 3);
  ASSERT_EQ(Convert("entries.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "* " + entry), lines.end());
  // The cut comes after the "* " is added, so the prefix counts towards the limit and two
  // characters fewer of the entry survive.
  EXPECT_NE(std::find(lines.begin(), lines.end(), ("* " + longEntry).substr(0, kMaxHeaderLine)), lines.end());
  MessageBoxScript boxes;  // no box may show
  EXPECT_EQ(CheckCnvHeader(PathOf("out.cnv")), 1);
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 6u);
}

TEST_F(OutputFileTest, OverlongNavigationLineIsCopiedCutSoTheFileStaysReadable) {
  WriteConfig(8, "ctd.con", [](CCTD& ctd) { ctd.Data().nmeaPosition = 1; });
  std::vector<std::string> header = DeckUnitHeader(cfg, 3);
  header.insert(header.end() - 1, "* Store Lat/Lon Data = Add to Header and Append to .NAV");
  std::string raw;
  for (const std::string& line : header) raw += line + "\r\n";
  home.WriteFile("cast.HDR", raw);
  WriteDeckCast("cast.hex", Ramp(3));
  const std::string position = "54 30.00 N 10 15.00 E 12:00:00 " + std::string(600, 'x');
  home.WriteFile("out.NAV", "first line\r\n" + position + "\r\n");
  AddVariable(65, 0, 3);
  data.MergeHeaderFile = 1;
  ASSERT_EQ(Convert("cast.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::vector<std::string> lines = HeaderLines(PathOf("out.cnv"));
  // The two characters of "* " count towards the limit, which leaves kMaxHeaderLine - 2 for the
  // position text.
  const std::string copied = "* " + position.substr(0, kMaxHeaderLine - 2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), copied), lines.end());
  EXPECT_EQ(Read(PathOf("out.cnv")).rows.size(), 3u);  // the header reader takes every line
}

// A recorder header without any time line: the file converts with the default start
// time, and the header says what was missing instead of an error box.
TEST_F(OutputFileTest, HeaderWithoutATimeLineConvertsWithTheDefaultAndSaysSo) {
  // Replaces the configuration from SetUp, because this test's header and scan lines are for a
  // different instrument type.
  WriteConfig(139);
  AddVariable(65, 0, 3);
  rawgen::HeaderFields fields;
  // The serial number has to agree with the configuration, or the conversion would fail on the
  // mismatch before the missing time mattered.
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  std::vector<std::string> header;
  // Dropping the lines that begin with "* cast" takes the start time out of the generated header.
  for (const std::string& line : rawgen::HeaderLines(139, fields))
    if (line.rfind("* cast", 0) != 0) header.push_back(line);
  std::vector<std::string> lines;
  for (int i = 0; i < 4; ++i) lines.push_back(rawgen::ProfilingLine(3300.0, 5100.0, {900 + i, 1, 2, 3, 4, 5, 6}, true));
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf("notime.hex"), header, lines, &error)) << error;
  ASSERT_EQ(Convert("notime.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_TRUE(page.errors.empty());
  const Converted out = Read(PathOf("out.cnv"));
  EXPECT_EQ(out.rows.size(), 4u);
  EXPECT_EQ(out.HeaderValue("rawdecode_notice"),
            "no start time line in the raw header, the default start time is written");
  // Only the month and day of the default are compared.
  EXPECT_EQ(out.HeaderValue("start_time").substr(0, 6), "Jan 01");
}

TEST_F(OutputFileTest, RawHeaderOfAnotherMakerIsNotCopied) {
  WriteDeckCast("cast.hex", Ramp(3));
  std::string raw = ReadWholeFile(PathOf("cast.hex"));
  // Both names have eight letters, so only the maker changes and the rest of the file keeps its
  // position.
  raw.replace(0, std::strlen("* Tidewell"), "* Othermak");
  home.WriteFile("other.hex", raw);
  AddVariable(65, 0, 3);
  ASSERT_EQ(Convert("other.hex"), 1) << (page.errors.empty() ? "" : page.errors[0]);
  // With no instrument lines copied, the converter's own first entry leads the file. It counts
  // pressure and the flag column.
  EXPECT_EQ(HeaderLines(PathOf("out.cnv")).front(), "# nquan = 2");
}

}  // namespace
}  // namespace castflow::test
