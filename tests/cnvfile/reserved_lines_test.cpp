// Reserved header lines: their blanks, and the text patched over them.
#include <gtest/gtest.h>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/reserved_lines.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::ReadWholeFile;
using test::TempHome;

TEST(ReservedLines, PatchedLinesKeepTheRestOfTheirBlanks) {
  TempHome home;
  auto path = home.root() / "r.cnv";
  CnvOutput out;
  ASSERT_TRUE(out.Open(path));
  // All five lines are reserved before any is patched, so their order in the file follows these
  // calls, and each patch finds its line through the value its reservation returned.
  auto nvalues = ReserveNvaluesLine(out);
  auto span0 = ReserveSpanLine(out);
  auto span1 = ReserveSpanLine(out);
  auto span2 = ReserveSpanLine(out);
  auto interval = ReserveIntervalLine(out);
  ASSERT_TRUE(PatchNvaluesLine(out, nvalues, 1234));
  ASSERT_TRUE(PatchSpanLine(out, span0, 0, 65, 3, 1.5, 1000.25));
  ASSERT_TRUE(PatchSpanLine(out, span1, 1, 81, 6, kSpanStartMinimum, kSpanStartMaximum));  // never written
  // With -1 digits the zeros come out in exponent form, as 0.0000e+00, while span 0 with 3 digits
  // gets fixed decimals. Both forms fill 10 characters, so each span line stays 40 characters long
  // before its line end.
  ASSERT_TRUE(PatchSpanLine(out, span2, 2, 20, -1, 0.0, 0.0));
  ASSERT_TRUE(PatchIntervalLine(out, interval, "seconds", 1.0 / 24));
  ASSERT_TRUE(out.Close());
  std::string expected =
      // A 16-character nvalues line keeps 20 of its 36 reserved characters as blanks.
      "# nvalues = 1234" + std::string("                    ") + "\r\n" +
      "# span 0 =      1.500,   1000.250       \r\n"
      "# span 1 =     0.0000,     0.0000       \r\n"
      "# span 2 = 0.0000e+00, 0.0000e+00       \r\n"
      "# interval = seconds: 0.0416667" + std::string(19, ' ') + "\r\n";
  EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(ReservedLines, BlankNvaluesLineIsTwoTabsAndBlanks) {
  TempHome home;
  auto path = home.root() / "r.cnv";
  CnvOutput out;
  ASSERT_TRUE(out.Open(path));
  ReserveNvaluesLine(out);
  ASSERT_TRUE(out.Close());
  // Two tabs and 34 blanks make 36 characters, the same length as the patched line above: 16 of
  // text and 20 blanks.
  EXPECT_EQ(ReadWholeFile(path), "\t\t" + std::string(34, ' ') + "\r\n");
}

}  // namespace
}  // namespace castflow
