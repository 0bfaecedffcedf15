// The scan marking engine: scan mark files read line by line, the ranges it writes and
// their order, and the files and settings it refuses.
#include "engines/FlagPickCore/flag_pick.h"
#include "engines/FlagPickCore/scan_marks.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

class FlagPickTest : public EngineTest<SFlagPickData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data.OutputPath = (home.root() / "out.bsr").string();
  }
  int Run(const std::string& marks) {
    data.InputPath = home.WriteFile("cast.mrk", marks).string();
    return DoFlagPick(&data);
  }
  std::string Bsr() { return ReadWholeFile(data.OutputPath); }
};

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
    EXPECT_EQ(page.errors[0].substr(0, c.error.size()), c.error);
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.mrk"}));
  }
}

TEST_F(FlagPickTest, AnExistingFileIsReplacedOnlyByAWholeNewOne) {
  home.WriteFile("out.bsr", " 1, 2\r\n");
  EXPECT_EQ(Run("1, x\n"), 0);
  EXPECT_EQ(Bsr(), " 1, 2\r\n");
  EXPECT_EQ(Run("1, 10\n"), 1);
  EXPECT_EQ(Bsr(), " 5, 15\r\n");
  stop = 1;
  EXPECT_EQ(Run("1, 20\n"), 1);
  EXPECT_EQ(Bsr(), " 5, 15\r\n");
}

}  // namespace
}  // namespace castflow::test
