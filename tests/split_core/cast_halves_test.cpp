// The cast split engine: where it turns, which scans go to which half, the names and
// headers of the two files, scans marked bad, and the outputs it refuses or replaces.
#include <algorithm>

#include "engines/CastHalvesCore/cast_halves.h"
#include "tests/support/cnv_read.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

constexpr double B = kBad;

class SplitTest : public EngineTest<SSplitData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // No file of this name is expected: the halves are dcast_x.cnv and ucast_x.cnv beside it.
    data.OutputPath = (home.root() / "cast_x.cnv").string();
  }
  // Gives 1 for a finished run and also for a stopped one, and 0 when the cast is refused.
  int Run() { return DoSplit(&data); }

  // Pressures, a temperature of 10 + scan index, flags.
  void Cast(const std::vector<double>& pressures, const std::vector<double>& flags = {}, bool binary = false) {
    CnvContent content;
    content.columns = PressureTemperatureFlag();
    // The flags may be fewer than the pressures: scans beyond their end get 0.0, so an empty list
    // means that no scan is marked bad.
    for (std::size_t i = 0; i < pressures.size(); ++i)
      content.rows.push_back({pressures[i], 10.0 + static_cast<double>(i), i < flags.size() ? flags[i] : 0.0});
    content.binary = binary;
    WriteInput(content, "cast.cnv");
  }
  std::string Down() { return (home.root() / "dcast_x.cnv").string(); }
  std::string Up() { return (home.root() / "ucast_x.cnv").string(); }
  // The temperature column of a half: which scans it holds (10 + index).
  std::vector<double> Scans(const std::string& path) {
    std::vector<double> t;
    // Undoes the 10 that Cast added: a temperature of 13 is scan 3. Small whole numbers survive
    // both the ascii and the binary form exactly, so the lists can be compared with ==.
    for (const auto& row : OutputRows(nullptr, path)) t.push_back(row[1] - 10.0);
    return t;
  }
};

// The letter goes in after the last directory separator, or at the very front when the path has no
// directory.
TEST_F(SplitTest, HalfPathsPutTheLetterBeforeTheFileName) {
  EXPECT_EQ(SplitHalfPath("out/cast01_x.cnv", 'd'), "out/dcast01_x.cnv");
  EXPECT_EQ(SplitHalfPath("out/cast01_x.cnv", 'u'), "out/ucast01_x.cnv");
  EXPECT_EQ(SplitHalfPath("cast.cnv", 'd'), "dcast.cnv");
}

TEST_F(SplitTest, TurnsAtTheFirstScanOfGreatestPressure) {
  struct Case {
    const char* what;
    std::vector<double> pressures, flags;
    int exclude;
    std::vector<double> down, up;
  };
  // The turning scan itself belongs to the downcast. For {1, 3, 3, 2} the greatest pressure is
  // first met at scan 1, so scans 0 and 1 go down and 2 and 3 go up. Exclusion goes by the flag
  // and not by the pressure: a scan with a bad pressure but a flag of 0 stays in its half, while a
  // flagged 9 is neither the turn nor written, which moves the turn to scan 2.
  const std::vector<Case> cases = {
      {"down and up", {1, 2, 3, 2, 1}, {}, 1, {0, 1, 2}, {3, 4}},
      {"first of equal maxima", {1, 3, 3, 2}, {}, 1, {0, 1}, {2, 3}},
      {"yo-yo: the global maximum", {1, 5, 2, 6, 3, 7, 1}, {}, 1, {0, 1, 2, 3, 4, 5}, {6}},
      {"bad and not-a-number pressures are not the turn", {1, B, 2, 1}, {}, 1, {0, 1, 2}, {3}},
      {"excluded: bad scans go to neither file", {1, 9, 2, 1}, {0, B, 0, 0}, 1, {0, 2}, {3}},
      {"not excluded: a bad scan can be the turn", {1, 9, 2, 1}, {0, B, 0, 0}, 0, {0, 1}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away the upcast of the case before, so that its rows cannot pass for this one's.
    std::filesystem::remove(Up());
    Cast(c.pressures, c.flags);
    data.ExcludeMarkedBad = c.exclude;
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors.back());
    EXPECT_EQ(Scans(Down()), c.down);
    EXPECT_EQ(Scans(Up()), c.up);
  }
}

TEST_F(SplitTest, EachFileHasItsOwnHeader) {
  // Turns at scan 2, which leaves three scans for the downcast and one for the upcast. Counts and
  // spans must describe each half and not the whole cast: the upcast's single scan gives a span
  // from 2 to 2.
  Cast({1, 2, 3, 2});
  data.ExcludeMarkedBad = 0;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(CnvHeaderValue(Down(), "nvalues"), "3");
  EXPECT_EQ(CnvHeaderValue(Up(), "nvalues"), "1");
  EXPECT_EQ(CnvHeaderValue(Down(), "span 0"), "     1.000,      3.000");
  EXPECT_EQ(CnvHeaderValue(Up(), "span 0"), "     2.000,      2.000");
  EXPECT_EQ(CnvHeaderValue(Down(), "split_cast"), "downcast");
  EXPECT_EQ(CnvHeaderValue(Up(), "split_cast"), "upcast");
  EXPECT_EQ(CnvHeaderValue(Up(), "split_excl_bad_scans"), "no");
  EXPECT_EQ(CnvHeaderValue(Down(), "split_in"), data.InputPath);
  // The date changes from run to run, so its presence is all that is checked.
  EXPECT_NE(CnvHeaderValue(Down(), "split_date"), "<missing>");
}

TEST_F(SplitTest, DowncastOnlyEmptyUpcastAndBinaryRows) {
  Cast({1, 2, 3, 2}, {}, true);
  // 1 asks for the downcast alone, 0 for both halves.
  data.OutputFiles.value = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Scans(Down()), (std::vector<double>{0, 1, 2}));
  EXPECT_FALSE(std::filesystem::exists(Up()));
  CnvHeader header;
  OutputRows(&header, Down());
  // A binary input gives a binary half.
  EXPECT_TRUE(header.binary);

  // Removed so that the check below sees the second run's downcast and not the first one's.
  std::filesystem::remove(Down());
  data.OutputFiles.value = 0;
  Cast({1, 2, 3});  // ends at its deepest scan: no upcast
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Scans(Down()), (std::vector<double>{0, 1, 2}));
  EXPECT_FALSE(std::filesystem::exists(Up()));
}

TEST_F(SplitTest, AnEmptyHalfRemovesTheFileOfAnEarlierRunAndSaysSo) {
  struct Case {
    const char* what;
    std::vector<double> pressures;
    int outputFiles;
    bool upKept;
    std::vector<std::string> notices;
  };
  // An upcast left by an earlier run is removed only if this run was asked for both halves and
  // finds no scans after the turn. With the downcast alone asked for, the same cast leaves the old
  // file in place and gives no notice.
  const std::vector<Case> cases = {
      {"no upcast", {1, 2, 3}, 0, false, {"cast.cnv has no upcast: the earlier ucast_x.cnv was removed"}},
      {"an upcast replaces it", {1, 3, 2}, 0, true, {}},
      {"downcast only: the upcast is not this run's to touch", {1, 2, 3}, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home.WriteFile("ucast_x.cnv", "an upcast of another cast");
    // The page gathers notices over all runs of the test, so the earlier case's have to go first.
    page.notices.clear();
    Cast(c.pressures);
    data.OutputFiles.value = c.outputFiles;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(std::filesystem::exists(Up()), c.upKept);
    EXPECT_EQ(page.notices, c.notices);
    EXPECT_TRUE(page.errors.empty());
  }
}

TEST_F(SplitTest, RefusesToWriteOntoItsInputAndOverwritesOtherFiles) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = {{1, 10, 0}, {2, 11, 0}, {1, 12, 0}};
  // The input bears the very name the downcast will get, since "cast.cnv" becomes "dcast.cnv".
  const std::string input = WriteInput(content, "dcast.cnv").string();
  const std::string before = ReadWholeFile(input);
  data.OutputPath = (home.root() / "cast.cnv").string();  // downcast: dcast.cnv, the input
  data.OutputFiles.value = 1;
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, the output file would replace the input file " + input);
  EXPECT_EQ(ReadWholeFile(input), before);

  home.WriteFile("ucast.cnv", "old");
  data.OutputPath = (home.root() / "cast.cnv").string();
  // With the input moved to in.cnv, dcast.cnv is an ordinary file, and both old halves may be
  // replaced.
  data.InputPath = WriteInput(content, "in.cnv").string();
  home.WriteFile("dcast.cnv", "old");
  data.OutputFiles.value = 0;
  ASSERT_EQ(Run(), 1);
  // The turn is at scan 1 of three, hence two rows down and one up.
  EXPECT_EQ(OutputRows(nullptr, (home.root() / "dcast.cnv").string()).size(), 2u);
  EXPECT_EQ(OutputRows(nullptr, (home.root() / "ucast.cnv").string()).size(), 1u);
}

TEST_F(SplitTest, FailuresAndStopLeaveNoHalfBehind) {
  CnvContent content;
  content.columns = {{"t090C", "Temperature [ITS-90, deg C]"}, {"flag", "0.000e+00"}};
  content.rows = {{10, 0}};
  WriteInput(content, "cast.cnv");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors.back(), "Error, pressure column is not included in the input file");

  // With every pressure bad there is no scan to turn at, and the cast is refused.
  Cast({B, B});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors.back(), "Error, no usable pressure in " + data.InputPath);

  // A damaged row, in the pressure (found while looking for the turn) or in another
  // column before or after the turn (found while the halves are written).
  struct Damage {
    int scan;    // from 0
    int column;
  };
  // The turn of this cast is at scan 2, so the temperatures damaged at scans 1 and 4 lie on either
  // side of it.
  for (const Damage& damage : {Damage{2, 0}, Damage{1, 1}, Damage{4, 1}}) {
    SCOPED_TRACE(damage.scan);
    Cast({1, 2, 3, 2, 1});
    std::string text = ReadWholeFile(data.InputPath);
    // Finds the row by arithmetic: 7 characters for the end mark and its line end, then 35 for
    // each row (three columns of 11 and a two-character line end). Scan 2 starts 70 characters
    // into the data.
    const std::size_t row = text.find("*END*\r\n") + 7 + static_cast<std::size_t>(damage.scan) * (3 * 11 + 2);
    // The replacement is 11 characters wide as well, so the rows after it keep their places.
    text.replace(row + static_cast<std::size_t>(damage.column) * 11, 11, "    x.xxxxx");
    std::filesystem::remove(data.InputPath);
    home.WriteFile("cast.cnv", text);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(page.errors.back(),
              "Error, damaged data row at scan " + std::to_string(damage.scan + 1) + " in " + data.InputPath);
    // Nothing but the input may remain, so a half or a temporary left behind fails here too.
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.cnv"}));
  }

  Cast({1, 2, 1});
  // Asks for a stop at the first progress message. A stop is not a failure, so the run gives 1,
  // yet no half is kept.
  page.on_message = [this](UINT message) {
    if (message == WM_PROGRESS_POS) stop = 1;
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.cnv"}));
}

// The halves read the input through their own copies of the record: a cast refused as
// damaged must still be marked so in the run's record (the run goes on with the next
// file instead of stopping), and both halves are shown to the run's commit watcher.
TEST_F(SplitTest, TheRunsRecordLearnsOfADamagedCastAndSeesEachHalfCommitted) {
  std::vector<std::string> committed;
  data.CommitWatch = [&](const CommitNotice& notice) {
    for (const CommittedFile& file : notice.files)
      committed.push_back(std::filesystem::path(file.target).filename().string());
    return true;
  };
  Cast({1, 2, 3, 2, 1});
  ASSERT_EQ(Run(), 1);
  EXPECT_FALSE(data.InputDamaged);
  // Sorted because the order in which the halves are committed is not what is tested.
  std::sort(committed.begin(), committed.end());
  EXPECT_EQ(committed, (std::vector<std::string>{"dcast_x.cnv", "ucast_x.cnv"}));

  const std::string whole = ReadWholeFile(data.InputPath);
  // Cutting 5 characters takes the line end and three characters of the last flag. Cutting 35
  // takes the whole row: the rows left are intact, so only their number can give the damage away.
  for (std::size_t cut : {std::size_t{5}, std::size_t{3 * 11 + 2}}) {  // inside the last row; the whole last row
    SCOPED_TRACE(cut);
    for (const std::string& half : {Down(), Up()}) std::filesystem::remove(half);
    home.WriteFile("cast.cnv", whole.substr(0, whole.size() - cut));
    // Reset because the round before left it set, which would hide a run that does not report the
    // damage.
    data.InputDamaged = false;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(data.InputDamaged);
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.cnv"}));
  }
}

TEST_F(SplitTest, ProgressRunsThroughBothPasses) {
  Cast({1, 2, 3, 2, 1});
  ASSERT_EQ(Run(), 1);
  std::vector<WPARAM> positions;
  // Messages and their parameters are kept in parallel, so the same index gives the position sent
  // with a message.
  for (std::size_t i = 0; i < page.messages.size(); ++i)
    if (page.messages[i] == WM_PROGRESS_POS) positions.push_back(page.params[i].first);
  ASSERT_FALSE(positions.empty());
  EXPECT_LE(positions.front(), 50u);
  EXPECT_EQ(positions.back(), 100u);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // The search for the turn and the writing of the halves share one scale, so the middle has to be
  // reported, and the second pass must not start again from 0.
  EXPECT_NE(std::find(positions.begin(), positions.end(), 50u), positions.end());
}

}  // namespace
}  // namespace castflow::test
