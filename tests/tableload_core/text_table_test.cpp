// The line reader and tokenizer that the column count and the engine share: line ends,
// the byte-order mark, separators, lines longer than the limit, numbers.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace castflow::tableload
