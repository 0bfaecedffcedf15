// Reading scans of every instrument type from generated raw files: what was encoded
// comes back, and lines that cannot be scans are passed over and counted.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>

#include "engines/RawDecodeCore/scan_reader.h"
#include "tests/rawdecode_decoding/error_recorder.h"
#include "tests/rawdecode_decoding/reader_fixture.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow {
namespace {

using rawgen::Bytes;
using rawgen::HexText;
using rawgen::StoredFrequency;

// Encodes scans with the rawgen functions, writes them to a scratch file through RawFileFixture,
// and compares what the reader returns with the values that went in. Settings describes the
// instrument, Header supplies matching header lines, and the scan length is handed to the fixture
// separately. Deck unit tests share one scan formula, driven by an index, between DeckScan and
// ExpectDeckScan. The other instrument tests build their lines field by field, because the reader
// has to convert those into the common scan layout before Freq and the word functions can read
// them.
double Freq(const ScanBuffer& s, int channel) { return ScanFrequency(s.bytes + 3 * channel); }

// The remaining options keep their defaults until a test sets them. Tests whose lines are
// converted by the reader pass 0 for bytesPerScan and rely on the scan length given to the
// fixture.
DecodeSettings Settings(int type, int frequencyChannels, int voltageChannels, int bytesPerScan, int pressure = 241) {
  DecodeSettings s;
  s.instrumentType = type;
  s.frequencyChannels = frequencyChannels;
  s.voltageChannels = voltageChannels;
  s.bytesPerScan = bytesPerScan;
  s.pressureSensorType = pressure;
  s.scanRate = 24.0;
  return s;
}

std::vector<std::string> Header(int type, int samples = 10) {
  rawgen::HeaderFields f;
  f.samples = samples;
  return rawgen::HeaderLines(type, f);
}

// Deck unit: 3 frequencies, 4 voltage words, 18 bytes.
Bytes DeckScan(int i, const Bytes& nav = {}) {
  // The 18 bytes are three frequencies of 3, four 12-bit words in 6, and the last 3. The first
  // word is 100 * i, so i may not exceed 40 or it no longer fits in 12 bits. For i = 2 the scan
  // holds 3002.25 Hz, 7998 Hz, word 200, temperature word 1002, status 0 and modulo 2.
  return rawgen::DeckUnitScan({3000.0 + i + 0.25, 8000.0 - i, 33000.5}, {100 * i, 4095, 0, 2048}, 1000 + i, i % 2, i,
                              18, nav);
}

void ExpectDeckScan(const ScanBuffer& s, int i) {
  EXPECT_DOUBLE_EQ(Freq(s, 0), 3000.0 + i + 0.25) << i;
  EXPECT_DOUBLE_EQ(Freq(s, 1), 8000.0 - i) << i;
  EXPECT_DOUBLE_EQ(Freq(s, 2), 33000.5) << i;
  EXPECT_EQ(Get12BitWord(s.bytes + 9, 0), 100 * i);
  EXPECT_EQ(Get12BitWord(s.bytes + 9, 1), 4095);
  EXPECT_EQ(Get12BitWord(s.bytes + 9, 3), 2048);
  EXPECT_EQ(ScanPressureTemperatureWord(s), 1000 + i);
  EXPECT_EQ(ScanStatusBits(s), i % 2);
  EXPECT_EQ(ScanModulo(s), i);
}

TEST(DeckUnitScans, HexadecimalLinesDecodeToTheEncodedScans) {
  test::RawFileFixture f;
  std::string lower = HexText(DeckScan(2));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A good line has 36 characters, two for each of 18 bytes. The line with the G has exactly that
  // length, so only its content can disqualify it. Of the eleven lines, four are good, five are
  // damaged and two are no scans at all, which leaves nine.
  const std::vector<std::string> lines = {
      HexText(DeckScan(0)),
      "# a comment line",
      HexText(DeckScan(1)),
      lower,                                   // lower-case digits are digits
      "ABCD",                                  // 4 characters: never a scan
      HexText(DeckScan(3)).substr(0, 30),      // short
      HexText(DeckScan(3)) + "0",              // odd length
      HexText(DeckScan(3)) + "00",             // long
      "0123456789ABCDEFG123456789ABCDEF0123",  // not hexadecimal
      std::string(400, 'A'),                   // longer than any line
      HexText(DeckScan(3)),
  };
  ASSERT_TRUE(f.OpenText(Settings(8, 3, 4, 18), Header(8), lines, 18));
  const std::vector<ScanBuffer> scans = f.ReadAll();
  // Each damaged line keeps its place as a damaged scan; the comment and the 4-character
  // line are no scans.
  ASSERT_EQ(scans.size(), 9u);
  for (int i = 0; i < 3; ++i) ExpectDeckScan(scans[i], i);
  for (int i = 3; i < 8; ++i) EXPECT_TRUE(scans[i].damaged) << i;
  ExpectDeckScan(scans[8], 3);
  EXPECT_FALSE(scans[8].damaged);
  // Both counters take in the five damaged lines and leave out the comment and the 4-character
  // line.
  EXPECT_EQ(f.reader().PassedOverLines(), 5);
  EXPECT_EQ(f.reader().ScanLengthErrors(), 5);
  // ReadAll passes 0 as the third argument and leaves the file open at its end. This call passes
  // 1, finds no more scans and closes it.
  EXPECT_EQ(f.reader().ReadNextScan(0, 1, 1, 0), 0);
  EXPECT_FALSE(f.reader().IsOpen());  // closed at the end when asked
}

TEST(DeckUnitScans, HeaderWithoutEndAndConfigurationThatDoesNotFit) {
  std::vector<std::string> header = Header(8);
  header.pop_back();  // no "*END*": the data begins at the first line that is not a header line
  std::vector<std::string> lines;
  for (int i = 0; i < 8; ++i) lines.push_back(HexText(DeckScan(i)));
  {
    test::RawFileFixture f;
    ASSERT_TRUE(f.OpenText(Settings(8, 3, 4, 18), header, lines, 18));
    const std::vector<ScanBuffer> scans = f.ReadAll();
    ASSERT_EQ(scans.size(), 8u);
    ExpectDeckScan(scans[7], 7);
  }
  // A configuration with two more voltage words: no line is taken for a scan of it, each
  // is a damaged one.
  test::RawFileFixture f;
  // Six words take 9 bytes, so a scan of this configuration has 9 + 9 + 3 = 21 bytes, or 42
  // characters, while the lines still have 36.
  ASSERT_TRUE(f.OpenText(Settings(8, 3, 6, 21), Header(8), lines, 21));
  const std::vector<ScanBuffer> scans = f.ReadAll();
  ASSERT_EQ(scans.size(), 8u);
  for (const ScanBuffer& scan : scans) EXPECT_TRUE(scan.damaged);
  EXPECT_EQ(f.reader().ScanLengthErrors(), 8);
}

TEST(DeckUnitScans, SkipSystemTimeAndNavigation) {
  test::RawFileFixture f;
  DecodeSettings s = Settings(8, 3, 4, 18);
  s.systemTimeAppended = 1;
  s.navigationMode = 1269;
  const Bytes nav = rawgen::NavigationBytes(-47.5, 8.25, true);
  std::vector<std::string> lines;
  // The system time is four bytes with the lowest first, so 78 56 34 12 reads as 0x12345678.
  for (int i = 0; i < 6; ++i) lines.push_back(HexText(DeckScan(i, nav)) + "78563412");
  // The length of 25 is the 18-byte scan plus 7 navigation bytes. The four time bytes are not part
  // of it.
  ASSERT_TRUE(f.OpenText(s, Header(8), lines, 25));
  // Skipping four of the six scans makes scan 4 the first one returned.
  const std::vector<ScanBuffer> scans = f.ReadAll(4);
  ASSERT_EQ(scans.size(), 2u);
  ExpectDeckScan(scans[0], 4);
  EXPECT_TRUE(scans[0].hasSystemTime);
  EXPECT_EQ(scans[0].systemTime, 0x12345678u);
  EXPECT_EQ(0, std::memcmp(scans[1].bytes + ScanNavigationOffset(scans[1]), nav.data(), 7));
}

TEST(DeckUnitScans, BinaryRecordsWithSystemTime) {
  test::RawFileFixture f;
  DecodeSettings s = Settings(8, 3, 4, 18);
  s.systemTimeAppended = 1;
  std::vector<Bytes> records;
  for (int i = 0; i < 5; ++i) {
    Bytes r = DeckScan(i);
    // The time bytes of record i are i, i+1, i+2 and i+3, lowest first, so record 3 gives
    // 0x06050403.
    for (int k = 0; k < 4; ++k) r.push_back(static_cast<std::uint8_t>(i + k));
    records.push_back(r);
  }
  // Unlike a damaged text line, an incomplete record at the end yields no scan: it is counted as a
  // length error and reading stops with five.
  records.push_back(Bytes(7, 0xEE));  // a record cut short
  ASSERT_TRUE(f.OpenBinary(s, Header(8), records, 18));
  std::vector<ScanBuffer> scans = f.ReadAll();
  ASSERT_EQ(scans.size(), 5u);
  for (int i = 0; i < 5; ++i) ExpectDeckScan(scans[i], i);
  EXPECT_EQ(scans[3].systemTime, 0x06050403u);
  EXPECT_EQ(f.reader().ScanLengthErrors(), 1);
  // Reading again with first = 1 starts over at the first record, even though the file was just
  // read to its end.
  scans = f.ReadAll(3);
  ASSERT_EQ(scans.size(), 2u);
  ExpectDeckScan(scans[0], 3);
}

// The number of averaged scans is taken from how far the modulo counter moves between scans,
// modulo 256. The first scan's step is counted from 0, so {2, 4, 5, 6} has the steps 2, 2, 1, 1
// and ties.
TEST(ScansAveraged, MostFrequentModuloStep) {
  struct Case {
    std::vector<int> modulo;
    int expected;
  } cases[] = {
      {{10, 14, 18, 22, 26}, 4},  // the first step, 10 from 0, is outvoted
      {{251, 255, 3, 7}, 4},      // 255 to 3 is a step of 4
      {{2, 4, 5, 6}, 2},          // a tie goes to the step seen first
      {{0, 0, 0}, 1},             // no step: one scan each
  };
  for (const Case& c : cases) {
    test::RawFileFixture f;
    std::vector<std::string> lines;
    // Six bytes are the smallest layout used here: one frequency and the last three bytes that
    // carry the modulo.
    for (int m : c.modulo) lines.push_back(HexText(rawgen::DeckUnitScan({3000.0}, {}, 0, 0, m, 6)));
    ASSERT_TRUE(f.OpenText(Settings(8, 1, 0, 6), Header(8), lines, 6));
    // One scan is read before measuring so that the next read can show the file position was
    // restored.
    ASSERT_EQ(f.reader().ReadNextScan(1, 1, 0, 0), 1);
    EXPECT_EQ(f.reader().MeasureScansAveraged(1), c.expected);
    ASSERT_EQ(f.reader().ReadNextScan(0, 1, 0, 0), 1);  // reading goes on where it was
    EXPECT_EQ(ScanModulo(f.reader().Scan()), c.modulo[1]);
  }
  test::RawFileFixture empty;
  // With no data lines there is nothing to measure, and for this type the answer is 8 rather than
  // 1.
  ASSERT_TRUE(empty.OpenText(Settings(139, 2, 0, 6), Header(139), {}, 13));
  EXPECT_EQ(empty.reader().MeasureScansAveraged(1), 8);
}

// Recorder period counts: frequency = count * factor / (time count + ticks - previous).
TEST(RecorderScans, PeriodCountsBecomeFrequencies) {
  struct Case {
    const char* what;
    int code;
    bool memoryModule, highResolution;
    int averaged;
  } cases[] = {
      {"firmware below 2.0", 280, false, false, 1},
      {"firmware 2.0", 279, false, false, 2},
      {"firmware 2.0, high resolution", 279, false, true, 1},
      {"77plus memory module", 0, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeSettings s = Settings(8, c.memoryModule ? 4 : 3, 2, 15);
    s.electronicsCode = c.code;
    s.memvault = !c.memoryModule;
    s.memoryModule = c.memoryModule;
    s.standardResolution = !c.highResolution;
    // The pressure time count takes two bytes in these layouts and a single byte otherwise, which
    // is why the values below are 300 and 600 or only 30 and 60.
    const bool wideP = c.code == 279 || c.memoryModule;
    // Two scans: time counts t0 then t1 per channel.
    std::vector<std::string> lines;
    const int tc[2] = {100, 700}, cc[2] = {2000, 2100};
    for (int k = 0; k < 2; ++k) {
      Bytes b = rawgen::PeriodCounts(tc[k], cc[k]);
      // Each channel gets its own offset, 5 here and 9 for the extra one, so a reader that mixed
      // up the channels' previous time counts would miss the expected frequencies.
      Bytes cond = rawgen::PeriodCounts(tc[k] + 5, cc[k] + 5);
      b.insert(b.end(), cond.begin(), cond.end());
      if (wideP) {
        rawgen::Append16(b, 300 * (k + 1));
        rawgen::Append16(b, 1375 + k);
      } else {
        b.push_back(static_cast<std::uint8_t>(30 * (k + 1)));
        rawgen::Append16(b, 1375 + k);
      }
      if (c.memoryModule) {
        const Bytes extra = rawgen::PeriodCounts(tc[k] + 9, cc[k] + 9);
        b.insert(b.end(), extra.begin(), extra.end());
      }
      const Bytes rest = {0xAB, 0xCD, 0xEF, 0x12, 0x34, static_cast<std::uint8_t>(k)};  // voltages, last three
      b.insert(b.end(), rest.begin(), rest.end());
      lines.push_back(HexText(b));
    }
    test::RawFileFixture f;
    const int length = c.memoryModule ? 18 : 15;
    ASSERT_TRUE(f.OpenText(s, Header(8), lines, length, c.averaged));
    const std::vector<ScanBuffer> scans = f.ReadAll();
    ASSERT_EQ(scans.size(), 2u);
    // One scan lasts 288000 ticks at 6912000 per second, or 1/24 second, times the scans averaged.
    // For the finer pressure counts both numbers are four times as large, so the interval is the
    // same.
    const double t = c.averaged * 288000.0;
    const double tp = (c.memoryModule || c.highResolution) ? c.averaged * 1152000.0 : t;
    const double fp = (c.memoryModule || c.highResolution) ? 27648000.0 : 6912000.0;
    for (int k = 0; k < 2; ++k) {
      // The previous time count is 0 for the first scan and the last scan's own count after that.
      // With one scan averaged, temperature is 2000 * 6912000 / 288100 = 47983.34 Hz, then 2100 *
      // 6912000 / (700 + 288000 - 100) = 50295.22 Hz.
      const int prevT = k == 0 ? 0 : tc[0];
      EXPECT_NEAR(Freq(scans[k], 0), cc[k] * 6912000.0 / (tc[k] + t - prevT), 1.0 / 256);
      EXPECT_NEAR(Freq(scans[k], 1), (cc[k] + 5) * 6912000.0 / (tc[k] + 5 + t - (k == 0 ? 0 : tc[0] + 5)), 1.0 / 256);
      const int ptc = wideP ? 300 * (k + 1) : 30 * (k + 1);
      EXPECT_NEAR(Freq(scans[k], 2), (1375 + k) * fp / (ptc + tp - (k == 0 ? 0 : (wideP ? 300 : 30))), 1.0 / 256);
      // The voltage bytes follow the frequencies at 3 bytes each: offset 9 after three channels,
      // 12 when the memory module adds a fourth.
      const int rest = c.memoryModule ? 12 : 9;
      if (c.memoryModule) {
        EXPECT_NEAR(Freq(scans[k], 3), (cc[k] + 9) * 6912000.0 / (tc[k] + 9 + t - (k == 0 ? 0 : tc[0] + 9)), 1.0 / 256);
      }
      EXPECT_EQ(scans[k].bytes[rest], 0xAB);
      EXPECT_EQ(scans[k].bytes[rest + 2], 0xEF);
      EXPECT_EQ(ScanModulo(scans[k]), k);
    }
  }
}

// With eight scans averaged the line already holds stored frequencies, so it must reach the scan
// byte for byte. The other settings match the "firmware below 2.0" case, where the period counts
// are converted.
TEST(RecorderScans, EightAveragedScansAreCopied) {
  DecodeSettings s = Settings(8, 3, 2, 15);
  s.memvault = 1;
  s.electronicsCode = 280;
  test::RawFileFixture f;
  const Bytes scan = rawgen::DeckUnitScan({3000.0, 7000.0, 33000.0}, {1, 2}, 3, 1, 9, 15);
  ASSERT_TRUE(f.OpenText(s, Header(8), {HexText(scan)}, 15, 8));
  const std::vector<ScanBuffer> scans = f.ReadAll();
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(0, std::memcmp(scans[0].bytes, scan.data(), 15));
}

TEST(MooredCtdScans, CountsAndPressureForms) {
  struct Case {
    const char* what;
    int pressure, code;
    bool narrow, fourBytes, nav;
  } cases[] = {
      {"strain gauge, sign from bit 14", 141, 0, false, false, false},
      {"strain gauge, signed counts", 141, 810, false, false, true},
      {"quartz", 241, 0, true, false, false},
      {"quartz, 4 bytes", 241, 0, false, true, false},
      {"quartz with temperature", 242, 0, false, false, true},
      {"no pressure sensor", 267, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeSettings s = Settings(136, 4, 3, 0, c.pressure);  // one extra frequency channel
    s.electronicsCode = c.code;
    s.narrowRange = c.narrow;
    s.quartzFourBytes = c.fourBytes;
    s.fixedPressure = 100.0;
    s.navigationMode = c.nav ? 1269 : 0;
    const Bytes nav = c.nav ? rawgen::NavigationBytes(12.5, -30.25, false) : Bytes{};
    Bytes b;
    rawgen::Append16(b, rawgen::MooredTemperatureCount(3100.0));
    // The count is kept because it is a whole number and cannot represent 4500 Hz exactly. In the
    // wide range 4500 Hz needs 6666.67 counts, and 6667 counts give the square root of 20250700,
    // about 4500.08 Hz.
    const int conductivityCount = rawgen::MooredConductivityCount(4500.0, c.narrow);
    rawgen::Append16(b, conductivityCount);
    if (c.pressure == 241 || c.pressure == 242) {
      rawgen::AppendFrequency(b, 32000.25);
      if (c.fourBytes) b.push_back(0x80);
    }
    rawgen::AppendFrequency(b, 12345.5);  // extra channel
    rawgen::AppendPacked12(b, {11, 22, 33});
    // The same reading in two forms: a negative 16-bit count, 65536 - 1234 = 64302, or the
    // magnitude with bit 14 set. Both must decode to the word 1234 with 1 in byte 8.
    if (c.pressure == 141) rawgen::Append16(b, c.code == 810 ? 65536 - 1234 : 0x4000 | 1234);
    if (c.pressure == 242) rawgen::Append16(b, 2048);
    b.insert(b.end(), nav.begin(), nav.end());
    std::vector<std::string> lines = {HexText(b), HexText(b)};
    test::RawFileFixture f;
    // This is the size of the decoded scan: three frequencies, the extra one, three 12-bit words
    // rounded up to 5 bytes, the last three bytes, and navigation if present. It is the same for
    // each pressure form, although the lines differ in length.
    const int length = 9 + 3 + 5 + 3 + (c.nav ? 7 : 0);
    ASSERT_TRUE(f.OpenText(s, Header(136), lines, length));
    const std::vector<ScanBuffer> scans = f.ReadAll();
    ASSERT_EQ(scans.size(), 2u);
    const ScanBuffer& scan = scans[1];
    EXPECT_NEAR(Freq(scan, 0), StoredFrequency(3100.0), 1.0 / 256);
    EXPECT_NEAR(Freq(scan, 1),
                c.narrow ? std::sqrt(conductivityCount * 244.0 + 7562500) : std::sqrt(conductivityCount * 2100.0 + 6250000),
                1.0 / 256);
    EXPECT_NEAR(Freq(scan, 1), 4500.0, 0.1);
    switch (c.pressure) {
      case 141:
        EXPECT_EQ(Get12BitWord(scan.bytes + 6, 0), 1234);
        EXPECT_EQ(scan.bytes[8], 1);
        break;
      case 241:
        // The fourth byte, 0x80, adds half of 1/256 Hz. The 3-byte field cannot hold that, so only
        // quartzFrequency carries it and Freq still gives 32000.25.
        EXPECT_DOUBLE_EQ(scan.quartzFrequency, 32000.25 + (c.fourBytes ? 0.5 / 256 : 0.0));
        EXPECT_DOUBLE_EQ(Freq(scan, 2), 32000.25);
        break;
      case 242: {
        // The count of 2048 comes to about 18.137 degrees Celsius. The stored word is (18.137 +
        // 10) * 80 = 2250.98, cut to 2250.
        const double t = (2048 * 0.001221001221001221 + 9.7917) * 23.6967 - 273.15;
        EXPECT_EQ(ScanPressureTemperatureWord(scan), static_cast<int>((t + 10) * 80));
        break;
      }
      case 267:
        // Without a sensor the fixed pressure is turned into a frequency: 100 decibars are 145.04
        // psi, 159.74 with the 14.7 added, which gives about 5652.2 Hz.
        EXPECT_NEAR(Freq(scan, 2), std::sqrt((100.0 * 1.4503770182540099 + 14.7) * 200000 + 1), 1.0 / 256);
        break;
    }
    EXPECT_DOUBLE_EQ(Freq(scan, 3), 12345.5);
    EXPECT_EQ(Get12BitWord(scan.bytes + 12, 0), 11);
    EXPECT_EQ(Get12BitWord(scan.bytes + 12, 2), 33);
    if (c.nav) {
      EXPECT_EQ(0, std::memcmp(scan.bytes + ScanNavigationOffset(scan), nav.data(), 7));
    }
    // These lines carry no counter, and both are identical here, so the modulo can only come from
    // the reader's own count.
    EXPECT_EQ(ScanModulo(scans[0]), 0);
    EXPECT_EQ(ScanModulo(scan), 1);
  }
}

TEST(MooredCtdScans, ScanLengthTooSmallForTheConfigurationIsRefused) {
  test::ErrorRecorder errors;
  test::RawFileFixture f;
  // Five frequencies alone take 15 bytes, so a length of 10 cannot hold this configuration, and
  // the open fails before a line is read.
  EXPECT_FALSE(f.OpenText(Settings(136, 5, 4, 0, 141), Header(136), {}, 10));
  EXPECT_EQ(errors.texts, std::vector<std::string>{"Error, scan length does not match .CON file"});
}

TEST(StatusFrameScans, ReferencesTurnCountsIntoFrequencies) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended status" : "plain status");
    DecodeSettings s = Settings(137, 3, 2, 0, 241);
    s.moored = 1;
    s.extendedStatus = extended;
    const Bytes volts = {1, 2, 3, 4, 5, 6};
    const double r1 = 5000.5, r2 = 3000.25;
    // The first two frames only deliver the references r1 and r2. The data frame is the one that
    // becomes a scan, which is why three lines give one.
    const std::vector<std::string> lines = {
        HexText(rawgen::ReferenceFrameInterleaved(r1, 0x20, volts, 0, extended)),
        HexText(rawgen::RangeFrame(3, r2, volts, 0, extended)),
        HexText(rawgen::DataFrame(19000, 3000, volts, 1600, extended)),
    };
    test::RawFileFixture f;
    ASSERT_TRUE(f.OpenText(s, Header(137), lines, 6 + 6 + 3));
    const std::vector<ScanBuffer> scans = f.ReadAll();
    ASSERT_EQ(scans.size(), 1u);
    const ReferenceTransform transform(r1, r2);
    // Moored: A = 2100, B = 6250000, C = 2100, D = 19 whatever range type a frame gives.
    EXPECT_NEAR(Freq(scans[0], 0), transform.Apply(19000 / 19.0 + 2100), 1.0 / 256);
    EXPECT_NEAR(Freq(scans[0], 1), transform.Apply(std::sqrt(2100.0 * 3000 + 6250000)), 1.0 / 256);
    // The six voltage bytes are copied unchanged behind the two computed frequencies.
    EXPECT_EQ(0, std::memcmp(scans[0].bytes + 6, volts.data(), 6));
    EXPECT_EQ(ScanPressureTemperatureWord(scans[0]), PressureTemperatureWordFromStatus(1600 >> 3, 0));
  }
}

TEST(StatusFrameScans, DataFramesWaitForTheFirstReference) {
  // The moored flag stays unset here, so the range type in the reference frame chooses the
  // constants, unlike in the test above.
  DecodeSettings s = Settings(137, 3, 0, 0, 141);  // profiling, strain gauge
  const Bytes none;
  const std::vector<std::string> lines = {
      HexText(rawgen::DataFrame(100, 200, none, 0, false)),
      HexText(rawgen::DataFrame(100, 200, none, 0, false)),
      HexText(rawgen::ReferenceFrameInterleaved(5000.0, 0x20, none, 0, false)),
      HexText(rawgen::RangeFrame(5, 3000.0, none, 0, false)),
      HexText(rawgen::DataFrame(19000, 3000, none, 0x4000 | 777, false)),
  };
  test::RawFileFixture f;
  ASSERT_TRUE(f.OpenText(s, Header(137), lines, 12));
  const std::vector<ScanBuffer> scans = f.ReadAll();
  // A data frame cannot be converted until the references are known. The two early ones are
  // dropped as scans but still move the counter, so that the first scan returned has modulo 2.
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(f.reader().State().framesCounted, 2);
  EXPECT_EQ(ScanModulo(scans[0]), 2);  // the waiting frames were counted as scans
  EXPECT_EQ(Get12BitWord(scans[0].bytes + 6, 0), 777);  // range 5: 12-bit word, bottle bit 14
  EXPECT_EQ(scans[0].bytes[8], 1);
  const ReferenceTransform transform(5000.0, 3000.0);
  // Range type 5 divides by 17 and adds 1950, so the count of 19000 is about 3067.6 Hz before the
  // transform.
  EXPECT_NEAR(Freq(scans[0], 0), transform.Apply(19000 / 17.0 + 1950), 1.0 / 256);
}

TEST(ProfilingCtdScans, WordsFollowTheFrequencies) {
  for (const int code : {0, 279}) {
    for (const int voltages : {2, 3}) {
      SCOPED_TRACE(std::to_string(code) + " firmware, voltages " + std::to_string(voltages));
      DecodeSettings s = Settings(139, 2, voltages, 0, 141);
      s.electronicsCode = code;
      // The pressure word comes first and is not counted among the voltages, so two voltages mean
      // three words.
      std::vector<int> words = {0x123};
      for (int v = 0; v < voltages; ++v) words.push_back(0xA00 + v);
      std::vector<std::string> lines;
      // The firmware code selects the form of the line through the last argument. Either form has
      // to decode to the same frequencies and words.
      for (int i = 0; i < 3; ++i) lines.push_back(rawgen::ProfilingLine(3000.5 + i, 7000.25, words, code == 279));
      test::RawFileFixture f;
      ASSERT_TRUE(f.OpenText(s, Header(139), lines, 16, 8));
      const std::vector<ScanBuffer> scans = f.ReadAll();
      ASSERT_EQ(scans.size(), 3u);
      EXPECT_DOUBLE_EQ(Freq(scans[2], 0), 3002.5);
      EXPECT_DOUBLE_EQ(Freq(scans[2], 1), 7000.25);
      for (std::size_t w = 0; w < words.size(); ++w) EXPECT_EQ(Get12BitWord(scans[2].bytes + 6, w), words[w]);
      // Eight scans are averaged, so the three lines are numbered 0, 8 and 16.
      EXPECT_EQ(ScanModulo(scans[2]), 16);  // the counter moves by the averaged scans
    }
  }
}

TEST(ThermosalinographScans, FrequenciesNavigationAndSurfacePar) {
  DecodeSettings s = Settings(140, 4, 2, 0, 267);
  // The settings name four frequency channels, but the line carries only three. The pressure
  // channel is filled in from this fixed value: 0 gives the square root of 14.7 * 200000 + 1,
  // about 1714.64 Hz.
  s.fixedPressure = 0.0;
  s.surfacePar = 1;
  s.navigationMode = 1269;
  const Bytes nav = rawgen::NavigationBytes(54.1, 10.2, true);
  Bytes b;
  rawgen::Append16(b, rawgen::MooredTemperatureCount(2900.0));
  rawgen::Append16(b, rawgen::MooredConductivityCount(4500.0, false));
  rawgen::AppendFrequency(b, 1234.5);
  rawgen::AppendPacked12(b, {7, 8});
  b.insert(b.end(), {0x11, 0x22, 0x33});
  b.insert(b.end(), nav.begin(), nav.end());
  test::RawFileFixture f;
  ASSERT_TRUE(f.OpenText(s, Header(140), {HexText(b)}, 12 + 3 + 7 + 3));
  const std::vector<ScanBuffer> scans = f.ReadAll();
  ASSERT_EQ(scans.size(), 1u);
  const ScanBuffer& scan = scans[0];
  EXPECT_NEAR(Freq(scan, 0), 2900.0, 1.0 / 256);
  EXPECT_NEAR(Freq(scan, 1), 4500.0, 0.1);
  EXPECT_NEAR(Freq(scan, 2), std::sqrt(14.7 * 200000 + 1), 1.0 / 256);
  EXPECT_DOUBLE_EQ(Freq(scan, 3), 1234.5);
  EXPECT_EQ(Get12BitWord(scan.bytes + 12, 1), 8);
  EXPECT_EQ(0, std::memcmp(scan.bytes + ScanNavigationOffset(scan), nav.data(), 7));
  // The three surface PAR bytes stand before the navigation bytes in the line but are stored
  // behind the scan, starting at bytes[scan.length]. Code that copies only scan.length bytes loses
  // them.
  ASSERT_EQ(scan.trailingBytes, 3);
  EXPECT_EQ(scan.bytes[scan.length + 2], 0x33);
}

TEST(PlainHexScans, LineIsTheScanAndTheCounterMovesByTheAveraging) {
  struct Case {
    int type;
    bool nav;
  } cases[] = {{2500, false}, {2501, true}, {2503, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DecodeSettings s = Settings(c.type, 3, 2, 13);
    s.navigationMode = c.nav ? 1269 : 0;
    Bytes b;
    // The values 0, 7, 14 up to 84 are all different, so a byte that is shifted or dropped cannot
    // go unnoticed.
    for (int i = 0; i < 13; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    const Bytes nav = rawgen::NavigationBytes(1.0, 2.0, false);
    if (c.nav) b.insert(b.end(), nav.begin(), nav.end());
    test::RawFileFixture f;
    // The 13 data bytes are followed by 3 more that the reader fills in, the modulo among them,
    // and by 7 for navigation when it is on.
    const int length = 16 + (c.nav ? 7 : 0);
    ASSERT_TRUE(f.OpenText(s, Header(c.type), {HexText(b), HexText(b)}, length, 4));
    const std::vector<ScanBuffer> scans = f.ReadAll();
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(0, std::memcmp(scans[1].bytes, b.data(), b.size()));
    // The second line is numbered 4 because the counter starts at 0 and moves by the four scans
    // averaged.
    EXPECT_EQ(ScanModulo(scans[1]), 4);
  }
}

TEST(ReaderOpen, MissingFileIsReported) {
  test::ErrorRecorder errors;
  RawScanReader reader;
  RawHeader header;
  EXPECT_FALSE(reader.Open("/nonexistent/cast.hex", Settings(8, 3, 4, 18), header, true, 18, 1, 1.0));
  EXPECT_EQ(errors.texts, std::vector<std::string>{"Error, can't open /nonexistent/cast.hex"});
  // After a failed open the reader has no file, and asking for a scan answers 0, the same as at
  // the end of the data.
  EXPECT_EQ(reader.ReadNextScan(1, 1, 0, 0), 0);
}

TEST(ReaderOpen, DeckUnitHexWithoutRecorderHeaderIsRealTime) {
  test::RawFileFixture f;
  ASSERT_TRUE(f.OpenText(Settings(8, 3, 4, 18), Header(8), {HexText(DeckScan(0))}, 18));
  EXPECT_TRUE(f.reader().RealTimeHex());
  // Real-time deck unit lines are read by ReadNextScan. ReadInstrumentScan gives 0 here although
  // the file does hold a good scan.
  EXPECT_EQ(f.reader().ReadInstrumentScan(1, 1, 0, 0), 0);  // no instrument reader for it
}

}  // namespace
}  // namespace castflow
