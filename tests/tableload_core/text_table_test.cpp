// The line reader and tokenizer that the column count and the engine share: line ends,
// the byte-order mark, separators, lines longer than the limit, numbers.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engines/TableLoadCore/text_table.h"
#include "tests/support/temp_home.h"

namespace castflow::tableload {
namespace {

std::vector<std::string> Lines(const std::string& content) {
  test::TempHome home;
  const auto path = home.WriteFile("t.asc", content);
  TextLineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string_view line;
  TextLineReader::Status status;
  while ((status = reader.Next(&line)) == TextLineReader::Status::kLine) lines.emplace_back(line);
  EXPECT_EQ(status, TextLineReader::Status::kEnd);
  return lines;
}

TEST(TextTable, LineEndsAndByteOrderMark) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines("a\nb\n"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\rb\r"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\r\n\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(Lines("\xEF\xBB\xBF" "1 2\n"), (V{"1 2"}));
  EXPECT_EQ(Lines(""), (V{}));
}

// The reader takes the file in large pieces: a line end falling on the last byte of a
// piece (a CR whose LF comes with the next) or just around it must split the lines the
// same way as anywhere else.
TEST(TextTable, LineEndsAroundTheEndOfAReadPiece) {
  using V = std::vector<std::string>;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (const char* end : {"\r\n", "\r", "\n"}) {
    for (std::size_t length = kPiece - 4; length <= kPiece; ++length) {
      SCOPED_TRACE(std::to_string(length) + (end[0] == '\n' ? " LF" : end[1] == '\n' ? " CR LF" : " CR"));
      const std::string first(length, '5');
      // A lone CR followed by an LF is one line end; any other LF ends an empty line.
      const V want = end[0] == '\r' && end[1] == '\0' ? V{first, "1 2", "3 4"} : V{first, "1 2", "", "3 4"};
      EXPECT_EQ(Lines(first + end + "1 2" + end + "\n3 4"), want);
    }
  }
  // Many short lines (none empty, so that no CR and LF pair up) over several pieces, every
  // kind of line end.
  std::string text;
  V want;
  const char* const ends[] = {"\n", "\r\n", "\r"};
  for (int i = 0; text.size() < 3 * kPiece + 100; ++i) {
    want.push_back(std::string(static_cast<std::size_t>(1 + i % 37), 'a' + i % 26));
    text += want.back() + ends[i % 3];
  }
  EXPECT_EQ(Lines(text), want);
}

// Lines of lengths around the stretches a line end is searched in (a kilobyte and two),
// each kind of line end after them, and a line ended by a CR alone before a long one whose
// LF lies a stretch or more further on.
TEST(TextTable, LineEndsOfLinesOfAnyLength) {
  using V = std::vector<std::string>;
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const std::size_t base : {std::size_t{1024}, std::size_t{2048}}) {
      for (std::size_t length = base - 3; length <= base + 3; ++length) {
        SCOPED_TRACE(std::to_string(length) + (end[0] == '\n' ? " LF" : end[1] == '\n' ? " CR LF" : " CR"));
        const std::string line(length, '5');
        EXPECT_EQ(Lines(line + end + "1 2" + end + line), (V{line, "1 2", line}));
        EXPECT_EQ(Lines("7\r" + line + end), (V{"7", line}));
      }
    }
  }
}

TEST(TextTable, LongLinesUpToTheLimitAndBeyond) {
  test::TempHome home;
  const std::string longest(kMaxTextLine, '7');
  const auto path = home.WriteFile("t.asc", "1\n" + longest + "\r\n" + longest + "8\n");
  TextLineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::string_view line;
  ASSERT_EQ(reader.Next(&line), TextLineReader::Status::kLine);
  ASSERT_EQ(reader.Next(&line), TextLineReader::Status::kLine);
  EXPECT_EQ(line.size(), kMaxTextLine);
  EXPECT_EQ(reader.Next(&line), TextLineReader::Status::kTooLong);
  EXPECT_EQ(reader.LineNumber(), 2);
}

TEST(TextTable, TokensAndNumbers) {
  std::vector<std::string_view> tokens;
  SplitTokens("  1.5,\t-2;3:4\f5 ,, x ", &tokens);
  EXPECT_EQ(tokens, (std::vector<std::string_view>{"1.5", "-2", "3", "4", "5", "x"}));
  EXPECT_FALSE(IsDataLine(tokens));
  SplitTokens("03/15/2004 .5 +7 -.25", &tokens);
  EXPECT_TRUE(IsDataLine(tokens));
  SplitTokens(" \t ", &tokens);
  EXPECT_FALSE(IsDataLine(tokens));
  for (const char* text : {"PrDM", "-", ".", "inf", "nan", "Info", "-x"}) EXPECT_FALSE(BeginsWithNumber(text)) << text;

  double v = 0;
  EXPECT_TRUE(ReadNumber("+1.25e2", &v));
  EXPECT_EQ(v, 125.0);
  EXPECT_TRUE(ReadNumber("-.5", &v));
  EXPECT_EQ(v, -0.5);
  for (const char* text : {"03/15/2004", "1e999", "1.2.3", "12abc", "", "+"}) EXPECT_FALSE(ReadNumber(text, &v)) << text;
}

// Lines of every mix of separators and token bytes, of lengths around the sixteen bytes
// looked at together: the tokens are those of a plain byte-by-byte split, in order.
TEST(TextTable, TokensOfAnyLineAsSplitByteByByte) {
  auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == ':' || c == '\f'; };
  auto plainSplit = [&](std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && isSeparator(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !isSeparator(line[i])) ++i;
      if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
  };
  const std::string alphabet = std::string(" \t,;:\f1-.eXA\0\r", 16);
  std::uint64_t seed = 99;
  std::vector<std::string_view> tokens;
  for (int n = 0; n < 20000; ++n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::size_t length = (seed >> 33) % 70;
    // Some lines mostly separators, some mostly token bytes.
    const unsigned bias = static_cast<unsigned>(seed >> 20) % 3;
    std::string line;
    for (std::size_t i = 0; i < length; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      const unsigned pick = static_cast<unsigned>(seed >> 40);
      line += bias == 0 ? alphabet[pick % 6] : bias == 1 ? alphabet[6 + pick % 10] : alphabet[pick % 16];
    }
    SplitTokens(line, &tokens);
    ASSERT_EQ(tokens, plainSplit(line)) << "'" << line << "'";
  }
  // A long line of one token, and tokens ending exactly at the line's end.
  const std::string wide(1000, '7');
  SplitTokens(wide, &tokens);
  EXPECT_EQ(tokens, (std::vector<std::string_view>{wide}));
  SplitTokens("1234567890123456,7", &tokens);
  EXPECT_EQ(tokens, (std::vector<std::string_view>{"1234567890123456", "7"}));
}

// A token reads to the double from_chars gives for it (a '+' in front allowed), and only
// when that is a finite number that takes the whole token.
TEST(TextTable, NumbersReadAsFromCharsGivesThem) {
  auto expected = [](std::string_view token, double* value) {
    const char* p = token.data();
    const char* end = p + token.size();
    if (p < end && *p == '+') ++p;
    if (p == end) return false;
    const auto [ptr, ec] = std::from_chars(p, end, *value);
    return ec == std::errc() && ptr == end && std::isfinite(*value);
  };
  RowValueReader reader;
  for (const char* token :
       {"12.5", "-0.000", "-0", "+-1", "++1", "-+1", "1e5", "1E+05", "1.5e-3", "1.", ".5", "-.5", "1.5e", "1e+",
        "0.1234567890123456789", "123456789012345678901234567890123", "1e22", "1e23", "1e-400", "4.9e-324", "1e308",
        "1e309", "nan", "-inf", "infinity", "0x1p3", "1,5", "12-3", "00012.50", "9007199254740993", "-9.990e-29",
        "1e0005", "5e-05", "1.7976931348623157e308", "2.2250738585072011e-308"}) {
    double got = 0, want = 0;
    const bool reads = expected(token, &want);
    ASSERT_EQ(ReadNumber(token, &got), reads) << token;
    if (reads) { EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << token << ": " << got << " against " << want; }
    // The same token in a column whose layout the tokens before it have set.
    ASSERT_EQ(ReadColumnNumber(token, 1, reader, &got), reads) << token;
    if (reads) { EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << token << ": " << got << " against " << want; }
  }
  // Tokens of every length up to a field's and beyond, each after one of another layout.
  std::uint64_t seed = 7;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    char text[64];
    const double value = (seed & 1 ? -1.0 : 1.0) * static_cast<double>(seed >> 20) / 1e6 *
                         std::pow(10.0, static_cast<int>(seed >> 8 & 15) - 8);
    std::snprintf(text, sizeof text, seed & 2 ? "%.*f" : "%.*e", static_cast<int>(seed >> 4 & 7), value);
    double got = 0, want = 0;
    const bool reads = expected(text, &want);
    ASSERT_EQ(ReadColumnNumber(text, 2, reader, &got), reads) << text;
    if (reads) { ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text << ": " << got << " against " << want; }
  }
}

}  // namespace
}  // namespace castflow::tableload
