// The scan buffer's fields and the hexadecimal text of raw lines.
#include <gtest/gtest.h>

#include "engines/RawDecodeCore/hex_text.h"
#include "engines/RawDecodeCore/scan_buffer.h"

namespace castflow {
namespace {

// Checks the byte layouts that the scan functions share, by writing values with the Put functions,
// comparing the bytes, and reading them back. The hexadecimal tests then check which text becomes
// bytes and which is refused with -1.
TEST(ScanBuffer, FrequencyIsStoredInUnitsOf1Over256Hz) {
  struct Case {
    double hz;
    unsigned char b0, b1, b2;
  } cases[] = {
      {1000.5, 0x03, 0xE8, 0x80},
      {0.0, 0, 0, 0},
      {-5.0, 0, 0, 0},                    // nothing negative reaches the bytes
      {1e9, 0xFF, 0xFF, 0xFF},            // limited, not wrapped
      {1.0 + 1.5 / 256, 0x00, 0x01, 0x01},  // exactly one half rounds down
      {1.0 + 1.6 / 256, 0x00, 0x01, 0x02},
  };
  for (const Case& c : cases) {
    unsigned char b[3];
    PutScanFrequency(b, c.hz);
    EXPECT_EQ(b[0], c.b0) << c.hz;
    EXPECT_EQ(b[1], c.b1) << c.hz;
    EXPECT_EQ(b[2], c.b2) << c.hz;
  }
  // 1000 is 0x03E8 and the half is 128/256, or 0x80, so this value survives storage exactly.
  const unsigned char stored[3] = {0x03, 0xE8, 0x80};
  EXPECT_DOUBLE_EQ(ScanFrequency(stored), 1000.5);
}

// An even word fills one byte and the high half of the next, an odd word the rest: 0xABC and 0x123
// become AB C1 23. Writing one word must leave its neighbour's half byte alone.
TEST(ScanBuffer, TwelveBitWordsPackTwoPerThreeBytes) {
  unsigned char b[6] = {};
  const int words[4] = {0xABC, 0x123, 0xFFF, 0x001};
  for (int i = 0; i < 4; ++i) Put12BitWord(b, i, words[i]);
  const unsigned char expected[6] = {0xAB, 0xC1, 0x23, 0xFF, 0xF0, 0x01};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i], expected[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Get12BitWord(b, i), words[i]);
}

TEST(ScanBuffer, LastThreeBytesHoldTemperatureStatusAndModulo) {
  ScanBuffer s;
  s.Clear(12);
  PutScanPressureTemperatureWord(s, 0x9A5);
  PutScanStatusBits(s, 3);
  PutScanModulo(s, 300);
  EXPECT_EQ(s.bytes[9], 0x9A);
  // The low digit of the temperature word, 5, shares this byte with the status bits, 3.
  EXPECT_EQ(s.bytes[10], 0x53);
  EXPECT_EQ(ScanPressureTemperatureWord(s), 0x9A5);
  EXPECT_EQ(ScanStatusBits(s), 3);
  EXPECT_EQ(ScanModulo(s), 300 - 256);
}

TEST(HexText, DecodesEitherLetterCaseAndIgnoresBit7) {
  unsigned char b[4];
  ASSERT_EQ(DecodeHexBytes("0aFf", b, sizeof b), 2);
  EXPECT_EQ(b[0], 0x0A);
  EXPECT_EQ(b[1], 0xFF);
  // With bit 7 set the character is still read as '4', so the pair gives 0x4B.
  const char high[] = {static_cast<char>('4' | 0x80), 'B', 0};
  ASSERT_EQ(DecodeHexBytes(high, b, sizeof b), 1);
  EXPECT_EQ(b[0], 0x4B);
}

TEST(HexText, RefusesOddLengthForeignCharactersAndOverflow) {
  unsigned char b[2];
  EXPECT_EQ(DecodeHexBytes("ABC", b, sizeof b), -1);
  EXPECT_EQ(DecodeHexBytes("AG", b, sizeof b), -1);
  EXPECT_EQ(DecodeHexBytes("12 4", b, sizeof b), -1);
  EXPECT_EQ(DecodeHexBytes("112233", b, sizeof b), -1);  // 3 bytes into 2
  EXPECT_EQ(TrimLineEnd("ABCD \t\r"), "ABCD");
}

}  // namespace
}  // namespace castflow
