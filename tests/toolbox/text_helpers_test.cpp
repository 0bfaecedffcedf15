#include "platform/toolbox/text_helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

TEST(TextHelpers, ScanBufForSZFindsBytesWithinTheLength) {
  const char buffer[] = "\x01\x00\x00\x00\x09Lag Shift\x05/data";
  const int length = sizeof buffer - 1;
  EXPECT_TRUE(ScanBufForSZ(buffer, length, "Lag Shift"));  // after zeros
  EXPECT_FALSE(ScanBufForSZ(buffer, 12, "Lag Shift"));     // cut off by the length
  EXPECT_FALSE(ScanBufForSZ(buffer, length, "Lag shift"));
  EXPECT_FALSE(ScanBufForSZ(buffer, length, ""));
  EXPECT_FALSE(ScanBufForSZ(nullptr, 0, "x"));
}

TEST(TextHelpers, StringToDoubleReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},   {" -2e3 ", true, -2000.0}, {"+0.25", true, 0.25}, {".5", true, 0.5},
      {"45", true, 45.0},   {"1,5", false, 0},         {"1.5x", false, 0},    {"", false, 0},
      {"inf", false, 0},    {"nan", false, 0},         {"1e999", false, 0},   {"+-1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 99.0;
    EXPECT_EQ(StringToDouble(c.text, value), c.ok ? 1 : 0);
    EXPECT_EQ(value, c.ok ? c.value : 99.0);
  }
}

TEST(TextHelpers, FindItemGivesTheExactIndex) {
  const char* const names[] = {"Solid", "Dash", "Dot"};
  EXPECT_EQ(FindItem("Dash", names, 3), 1);
  EXPECT_EQ(FindItem("dash", names, 3), -1);
  EXPECT_EQ(FindItem("Dot", names, 2), -1);
  EXPECT_EQ(FindItem(std::string("Dot"), std::vector<std::string>{"Solid", "Dash", "Dot"}), 2);
}

// Header bytes shown as written: UTF-8 stays, every other byte is its Latin-1 character.
TEST(TextHelpers, Utf8OrLatin1ShowsEveryByteAsWritten) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"# name 3 = sigma-\xe9" "00", "# name 3 = sigma-\xc3\xa9" "00"},  // a single-byte e acute
      {"sigma-\xc3\xa9", "sigma-\xc3\xa9"},                        // already UTF-8
      {"\xb0" "C \xe2\x82\xac", "\xc2\xb0" "C \xe2\x82\xac"},       // degree sign, then a euro sign in UTF-8
      {"\xc3", "\xc3\x83"},                                          // a lead byte at the end
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                             // an overlong form
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},               // a surrogate
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},  // past U+10FFFF
      {"\xf0\x9f\x8c\x8a", "\xf0\x9f\x8c\x8a"},                  // four bytes
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8OrLatin1(c.bytes), c.shown) << c.bytes;
}

}  // namespace

TEST(ShortenedForMessageTest, LongTextsKeepTheirStartAndSayHowLongTheyWere) {
  struct Case {
    std::string text;
    std::size_t kept;
    std::string shown;
  };
  const Case cases[] = {
      {"short", 200, "short"},
      {std::string(200, 'a'), 200, std::string(200, 'a')},
      {std::string(201, 'a'), 200, std::string(200, 'a') + "... (201 characters in all)"},
      {std::string(10 << 20, 'b'), 8, "bbbbbbbb... (10485760 characters in all)"},
      // Never half a character: the cut moves back to the start of "é" (two bytes).
      {"abc\xc3\xa9xyz", 4, "abc... (8 characters in all)"},
      {"abc\xc3\xa9xyz", 5, "abc\xc3\xa9... (8 characters in all)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenedForMessage(c.text, c.kept), c.shown) << c.text.substr(0, 20);
}
