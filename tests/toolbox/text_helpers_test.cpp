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

}  // namespace
