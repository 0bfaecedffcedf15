// The scan marking engine: scan mark files read line by line, the ranges it writes and
// their order, and the files and settings it refuses.
#include <filesystem>
#include <limits>

#include "engines/FlagPickCore/flag_pick.h"
#include "engines/FlagPickCore/scan_marks.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

// The engine runs on files in a temporary home. Run writes the marks as cast.mrk and Bsr reads
// back out.bsr, both in the same directory, so a test can call Run repeatedly. Messages collect in
// page.errors across runs until a test clears them.
class FlagPickTest : public EngineTest<SFlagPickData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data.OutputPath = (home.root() / "out.bsr").string();
  }
  // Overwrites cast.mrk on each call and returns the engine's own result, which the tests expect
  // to be 1 for a finished run and 0 for a refused one.
  int Run(const std::string& marks) {
    data.InputPath = home.WriteFile("cast.mrk", marks).string();
    return DoFlagPick(&data);
  }
  std::string Bsr() { return ReadWholeFile(data.OutputPath); }
};

// A range begins at scan plus offset and ends duration scans later: mark 1200 with -5 and 10 gives
// 1195 to 1205. The end is worked out from the unclamped begin, so mark 3 gives -2 to 8 and is
// written as 1, 8, not 1, 11.
TEST_F(FlagPickTest, MarkFilesIntoRanges) {
  struct Case {
    const char* what;
    std::string marks;
    int offset, duration;
    std::string bsr;
  };
  const std::vector<Case> cases = {
      {"defaults, commas, time and pressure after the scan", "1, 1200, 10:32:05, 151.2\r\n2, 2404, 10:35:05\r\n", -5,
       10, " 1195, 1205\r\n 2399, 2409\r\n"},
      {"blanks and tabs", "1 100\n2\t200\n3 ,\t 300\n", 0, 2, " 100, 102\r\n 200, 202\r\n 300, 302\r\n"},
      {"comments and blank lines", "* marks of cast 1\n# mark, scan\n\n   \n1,50\n", 0, 1, " 50, 51\r\n"},
      {"unsorted marks, equal scans in file order", "3, 300\n1, 100\n2, 300\n", 0, 1,
       " 100, 101\r\n 300, 301\r\n 300, 301\r\n"},
      {"a mark near scan 1 begins at scan 1", "1, 3\n", -5, 10, " 1, 8\r\n"},
      {"no marks: an empty file", "* nothing marked\n", -5, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.Offset = c.offset;
    data.Duration = c.duration;
    // Asserted rather than expected, because after a failed run out.bsr could still hold the
    // ranges of the row before.
    ASSERT_EQ(Run(c.marks), 1) << (page.errors.empty() ? "" : page.errors.back());
    EXPECT_EQ(Bsr(), c.bsr);
  }
}

TEST_F(FlagPickTest, RefusedMarksAndSettingsLeaveNoFile) {
  struct Case {
    const char* what;
    std::string marks;
    int offset, duration;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a word", "1, 100\nbottle 2\n", 0, 1, "Error, line 2 is not a scan mark in "},
      {"one number", "* c\n\n7\n", 0, 1, "Error, line 3 is not a scan mark in "},
      {"a scan that is not whole", "1, 120.5\n", 0, 1, "Error, line 1 is not a scan mark in "},
      {"scan 0", "1, 0\n", 0, 1, "Error, line 1 is not a scan mark in "},
      {"a range before the file", "1, 100\n2, 5\n", -20, 10, "Error, the range of the mark on line 2 ends before scan 1 in "},
      {"duration 0", "1, 100\n", 0, 0, "Error, duration must be at least 1 scan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.errors.clear();
    data.Offset = c.offset;
    data.Duration = c.duration;
    EXPECT_EQ(Run(c.marks), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    // Only the start of the message is compared; the text after it is left open.
    EXPECT_EQ(page.errors[0].substr(0, c.error.size()), c.error);
    // The full listing shows that no other file remains in the directory, not just that out.bsr is
    // missing.
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.mrk"}));
  }
}

// Scans and settings at the ends of what a raw data file and the settings can hold: the
// range, or the refusal that names the reason, never a sum that wraps around.
TEST_F(FlagPickTest, ScansAndRangesAtTheLimits) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    std::string scan;
    int offset, duration;
    std::string bsr;    // the range written, or empty when refused
    std::string error;  // the start of the refusal
  };
  const std::string beyond = "Error, line 1 marks a scan beyond 1000000000, more than a raw data file holds, in ";
  const std::string endsBeyond = "Error, the range of the mark on line 1 ends beyond scan 1000000000 in ";
  // A range may end exactly at 1000000000, but not beyond it. With kMin and kMax, scan 1000000000
  // gives -1147483648 to 999999999, so the begin becomes 1, while scan 1 ends at 0 and is refused.
  // The scans around 9223372036854775807 straddle the signed 64-bit limit: too large a positive
  // number is reported as beyond the limit, too large a negative one as no scan mark.
  const std::vector<Case> cases = {
      {"999999990", -5, 10, " 999999985, 999999995\r\n", ""},
      {"1000000000", -10, 10, " 999999990, 1000000000\r\n", ""},
      {"1000000000", kMin, kMax, " 1, 999999999\r\n", ""},
      {"1000000000", -5, 10, "", endsBeyond},
      {"1", kMax, kMax, "", endsBeyond},
      {"1", kMin, kMax, "", "Error, the range of the mark on line 1 ends before scan 1 in "},
      {"1000000001", -5, 10, "", beyond},
      {"9223372036854775807", -5, 10, "", beyond},
      {"9223372036854775808", -5, 10, "", beyond},
      {"+99999999999999999999999", kMin, 1, "", beyond},
      {"-9223372036854775809", -5, 10, "", "Error, line 1 is not a scan mark in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scan + " " + std::to_string(c.offset) + " " + std::to_string(c.duration));
    page.errors.clear();
    // A refused run leaves an existing output alone, so the file of an earlier row must go first
    // or the check that none exists would fail.
    std::filesystem::remove(data.OutputPath);
    data.Offset = c.offset;
    data.Duration = c.duration;
    const int result = Run("1, " + c.scan + ", 10:32:05\n");
    // Every row is checked, so one run shows all the rows that go wrong.
    if (c.error.empty()) {
      EXPECT_EQ(result, 1) << (page.errors.empty() ? "" : page.errors.back());
      EXPECT_EQ(Bsr(), c.bsr);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(page.errors.size(), 1u);
      // The expectation on the count does not stop the test, so an empty list has to be handled
      // here before its first element is read.
      EXPECT_EQ(page.errors.empty() ? "" : page.errors[0].substr(0, c.error.size()), c.error);
      EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
    }
  }
}

// Offset and duration are not set here, so the expected 5, 15 for mark 10 rests on the data
// starting with -5 and 10.
TEST_F(FlagPickTest, AnExistingFileIsReplacedOnlyByAWholeNewOne) {
  home.WriteFile("out.bsr", " 1, 2\r\n");
  EXPECT_EQ(Run("1, x\n"), 0);
  EXPECT_EQ(Bsr(), " 1, 2\r\n");
  EXPECT_EQ(Run("1, 10\n"), 1);
  EXPECT_EQ(Bsr(), " 5, 15\r\n");
  // With stop set the run still returns 1, but the file keeps its old range; mark 20 would have
  // given 15, 25.
  stop = 1;
  EXPECT_EQ(Run("1, 20\n"), 1);
  EXPECT_EQ(Bsr(), " 5, 15\r\n");
}

}  // namespace
}  // namespace castflow::test
