// Line reading and reserved-line patching of the buffered .cnv reader and writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_output.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::ReadWholeFile;
using test::TempHome;

TEST(CnvInput, ReadsLinesAndTellsWhyALineIsRefused) {
  TempHome home;
  std::string text = "* one\r\n\r\n" + std::string(512, 'x') + "\r\n" + std::string(513, 'y') + "\r\nlone\nlast";
  auto path = home.WriteFile("a.cnv", text);
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  EXPECT_EQ(in.Length(), static_cast<std::int64_t>(text.size()));
  std::string_view line;
  ASSERT_EQ(in.ReadLine(line, 512), LineStatus::kLine);
  EXPECT_EQ(line, "* one");
  ASSERT_EQ(in.ReadLine(line, 512), LineStatus::kLine);
  EXPECT_EQ(line, "");
  ASSERT_EQ(in.ReadLine(line, 512), LineStatus::kLine);
  EXPECT_EQ(line.size(), 512u);
  // Too long: refused and not consumed.
  std::int64_t before = in.Tell();
  EXPECT_EQ(in.ReadLine(line, 512), LineStatus::kTooLong);
  EXPECT_EQ(in.Tell(), before);
  ASSERT_EQ(in.ReadLine(line, 1000), LineStatus::kLine);
  EXPECT_EQ(in.ReadLine(line, 512), LineStatus::kNoCrLf);
  EXPECT_EQ(line, "lone");
  EXPECT_EQ(in.ReadLine(line, 512), LineStatus::kNoCrLf);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(in.ReadLine(line, 512), LineStatus::kEnd);
}

TEST(CnvInput, LinesAndRecordsAcrossBufferRefillsAndSeeks) {
  TempHome home;
  // Well over one buffer of rows, so that lines cross the refill boundary.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "row " + std::to_string(i) + "\r\n";
  text += "ABCD";
  auto path = home.WriteFile("big.cnv", text);
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  std::string_view line;
  std::int64_t position_of_500 = 0;
  for (int i = 0; i < 100000; ++i) {
    if (i == 500) position_of_500 = in.Tell();
    ASSERT_EQ(in.ReadLine(line, 512), LineStatus::kLine);
    ASSERT_EQ(line, "row " + std::to_string(i));
  }
  std::size_t available = 9;
  EXPECT_EQ(in.ReadBytes(5, &available), nullptr);  // only four bytes left
  EXPECT_EQ(available, 4u);
  const char* p = in.ReadBytes(4);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 4), "ABCD");
  ASSERT_TRUE(in.Seek(position_of_500));
  ASSERT_EQ(in.ReadLine(line, 512), LineStatus::kLine);
  EXPECT_EQ(line, "row 500");
}

// Files of every size read the same from the start and again after a seek back: empty, a
// byte, lines without a last line end, a line longer than a read chunk after short ones.
TEST(CnvInput, FilesOfAnySizeReadAlikeAgainAfterASeek) {
  TempHome home;
  const std::string longLine(3 << 20, 'L');
  for (const std::string& text : {std::string(), std::string("x"), std::string("a\r\nb"),
                                  "a\r\n" + longLine + "\r\nend", longLine + "\n"}) {
    SCOPED_TRACE(text.size());
    CnvInput in;
    ASSERT_TRUE(in.Open(home.WriteFile("any.cnv", text)));
    auto readAll = [&in] {
      std::string lines;
      std::string_view line;
      for (LineStatus status; (status = in.ReadLine(line, 4 << 20)) != LineStatus::kEnd;)
        lines += std::string(line) + (status == LineStatus::kLine ? "|" : "?");
      return lines;
    };
    const std::string first = readAll();
    std::string expected = text;
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "|");
    if (!expected.empty() && expected.back() == '\n') expected.back() = '?';
    else if (!expected.empty() && expected.back() != '|') expected += "?";
    EXPECT_EQ(first, expected);
    ASSERT_TRUE(in.Seek(0));
    EXPECT_EQ(readAll(), first);
  }
}

// A line of a given length is taken whole only when it ends with CR LF there, and, when
// asked, only when no line feed lies anywhere inside it: at every place, for lengths around
// the sixteen and sixty-four bytes looked at together.
TEST(CnvInput, PeekedLinesOfALengthEndThereAndHoldNoLineFeed) {
  test::TempHome home;
  for (std::size_t width : {1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 66, 80, 127, 128, 129, 132, 200}) {
    SCOPED_TRACE(width);
    const std::string line(width, '7');
    auto peek = [&](const std::string& text, bool whole) {
      CnvInput in;
      EXPECT_TRUE(in.Open(home.WriteFile("p.cnv", text)));
      const char* at = whole ? in.PeekWholeLineOfLength(width) : in.PeekLineOfLength(width);
      if (at != nullptr) { EXPECT_EQ(std::string(at, width), text.substr(0, width)); }
      return at != nullptr;
    };
    EXPECT_TRUE(peek(line + "\r\n\n\n", true));
    EXPECT_TRUE(peek(line + "\r\n", false));
    EXPECT_FALSE(peek(line + "\n", false));
    EXPECT_FALSE(peek(line + "7\r\n", false));
    EXPECT_FALSE(peek(line + "\r", false));
    for (std::size_t i = 0; i < width; ++i) {
      std::string text = line + "\r\n";
      text[i] = '\n';
      EXPECT_FALSE(peek(text, true)) << i;
      EXPECT_TRUE(peek(text, false)) << i;
    }
  }
}

TEST(CnvInput, MissingFileAndDirectoryDoNotOpen) {
  TempHome home;
  CnvInput in;
  EXPECT_FALSE(in.Open(home.root() / "none.cnv"));
  EXPECT_FALSE(in.Open(home.root()));
}

TEST(CnvOutput, ReservedLinesArePatchedInPlaceKeepingTheirBlanks) {
  TempHome home;
  auto path = home.root() / "out.cnv";
  CnvOutput out;
  ASSERT_TRUE(out.Open(path));
  out.WriteLine("# nquan = 2");
  std::int64_t nvalues = out.ReserveLine(40);
  std::int64_t early = out.ReserveLine(10);
  // More than a buffer of rows, so that the patch goes to the file, not the buffer.
  std::string row(3000, 'r');
  for (int i = 0; i < 500; ++i) out.WriteLine(row);
  std::int64_t late = out.ReserveLine(10);
  EXPECT_TRUE(out.PatchLine(nvalues, "# nvalues = 1234", 40));
  EXPECT_FALSE(out.PatchLine(early, "longer than ten", 10));  // refused, line untouched
  EXPECT_TRUE(out.PatchLine(late, "late", 10));
  out.WriteLine("end");
  ASSERT_TRUE(out.Close());
  std::string text = ReadWholeFile(path);
  EXPECT_EQ(text.substr(0, 13), "# nquan = 2\r\n");
  // The nvalues line of 16 characters is followed by 24 blanks and CR LF.
  EXPECT_EQ(text.substr(13, 42), "# nvalues = 1234" + std::string(24, ' ') + "\r\n");
  EXPECT_EQ(text.substr(55, 12), std::string(10, ' ') + "\r\n");
  EXPECT_EQ(text.substr(static_cast<std::size_t>(late), 12), "late      \r\n");
  EXPECT_EQ(text.substr(text.size() - 5), "end\r\n");
}

TEST(CnvOutput, LinesBuiltInPlaceAndOversizedWritesKeepTheirOrder) {
  // Rows built in the buffer, written texts and bytes, a text and a line longer than the
  // whole buffer: the file holds them all in order, across many flushes, and Tell follows.
  TempHome home;
  auto path = home.root() / "out.cnv";
  CnvOutput out;
  ASSERT_TRUE(out.Open(path));
  std::string expected;
  const std::string huge(3 << 20, 'h');
  for (int i = 0; i < 40000; ++i) {
    const std::string row = "row " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), '.');
    switch (i % 4) {
      case 0: {
        char* line = out.LineRoom(CnvOutput::kLineRoom);
        std::memcpy(line, row.data(), row.size());
        out.EndLine(line + row.size());
        expected += row + "\r\n";
        break;
      }
      case 1:
        out.WriteLine(row);
        expected += row + "\r\n";
        break;
      case 2:
        out.Write(row);
        expected += row;
        break;
      default:
        out.WriteBytes(row.data(), row.size());
        expected += row;
        break;
    }
    if (i == 20001) {
      out.Write(huge);
      expected += huge;
    }
    if (i == 30001) {
      out.WriteLine(huge);
      expected += huge + "\r\n";
    }
    ASSERT_EQ(out.Tell(), static_cast<std::int64_t>(expected.size())) << i;
  }
  ASSERT_TRUE(out.Close());
  EXPECT_TRUE(ReadWholeFile(path) == expected);
}

}  // namespace
}  // namespace castflow
