// The record of finished files on its own: a kill in the instant between an output's
// rename over its input and the record of the finished file, told apart from one before
// the rename by what is on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "framework/core/run_progress.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

CommitNotice NoticeOf(const fs::path& temporary, const fs::path& target) {
  struct stat st {};
  EXPECT_EQ(::stat(temporary.c_str(), &st), 0);
  return {target.string(), st.st_dev, st.st_ino, true};
}

TEST(RunProgressTest, AKillBetweenTheRenameAndTheRecordIsToldByTheDisk) {
  TempHome home;
  const std::string setup = (home.root() / "shift.psa").string();
  const fs::path a = home.WriteFile("casts/a.cnv", "a as it came");
  const fs::path b = home.WriteFile("casts/b.cnv", "b as it came");
  const std::vector<FileIdentity> list = {IdentifyFile(a, a), IdentifyFile(b, b)};

  struct Case {
    const char* what;
    bool renamed;
    bool finished;
  } cases[] = {
      {"killed after the rename: done, not to be done again", true, true},
      {"killed before the rename: the input is as it came and is done", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      RunProgress run(setup);
      ASSERT_TRUE(run.Begin(list, {0, 0}));
      const fs::path temporary = home.WriteFile("casts/.castflow-XXXXXX", "a shifted");
      ASSERT_TRUE(run.NoteCommitting(list[0], NoticeOf(temporary, a)));
      if (c.renamed) fs::rename(temporary, a);
      else fs::remove(temporary);
    }  // killed: nothing more written
    RunProgress resumed(setup);
    ASSERT_TRUE(resumed.Load());
    const ResumePlan plan = resumed.Plan(list);
    EXPECT_EQ(plan.finished, (std::vector<char>{c.finished, 0}));
    home.WriteFile("casts/a.cnv", "a as it came");
  }

  // An output elsewhere than its input is made again whatever the disk shows: its input
  // is unchanged, and a run that writes companion files writes them all.
  RunProgress run(setup);
  const fs::path out = home.WriteFile("out/a.cnv", "");
  const std::vector<FileIdentity> elsewhere = {IdentifyFile(a, out)};
  ASSERT_TRUE(run.Begin(elsewhere, {0}));
  const fs::path temporary = home.WriteFile("out/.castflow-XXXXXX", "a shifted");
  CommitNotice notice = NoticeOf(temporary, out);
  notice.replaces_input = false;
  ASSERT_TRUE(run.NoteCommitting(elsewhere[0], notice));
  fs::rename(temporary, out);
  RunProgress resumed(setup);
  ASSERT_TRUE(resumed.Load());
  EXPECT_EQ(resumed.Plan(elsewhere).count, 0);
}

TEST(RunProgressTest, FilesAreKnownByInputAndOutputAndTheListsDifferencesAreNamed) {
  TempHome home;
  const std::string setup = (home.root() / "shift.psa").string();
  const fs::path in = home.root() / "in";
  auto id = [&](const char* name, const char* outDir) { return IdentifyFile(in / name, home.root() / outDir / name); };
  RunProgress run(setup);
  ASSERT_TRUE(run.Begin({id("c1", "x"), id("c2", "x"), id("c3", "x")}, {0, 0, 0}));
  ASSERT_TRUE(run.NoteFinished(id("c1", "x")));
  ASSERT_TRUE(run.NoteFinished(id("c2", "x")));

  RunProgress resumed(setup);
  ASSERT_TRUE(resumed.Load());
  // Another spelling of the same folder is the same output; another folder is not.
  const ResumePlan plan = resumed.Plan({IdentifyFile(in / "c0", home.root() / "x" / "c0"),
                                        IdentifyFile(in / "." / "c2", home.root() / "x" / ".." / "x" / "c2"),
                                        id("c1", "y"), id("c3", "x")});
  EXPECT_EQ(plan.finished, (std::vector<char>{0, 1, 0, 0}));
  EXPECT_EQ(plan.count, 1);
  EXPECT_EQ(plan.added, std::vector<std::string>{"c0"});
  EXPECT_TRUE(plan.gone.empty()) << "c1 is still listed, into another folder";

  // Started again without skipping: the record forgets what was done.
  ASSERT_TRUE(resumed.Begin({id("c2", "x")}, {0}));
  RunProgress again(setup);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Plan({id("c2", "x")}).count, 0);
  again.Erase();
  EXPECT_FALSE(RunProgress(setup).Load());
}

TEST(RunProgressTest, ARunIntoAnotherFolderKeepsWhatWasFinishedInTheFirst) {
  TempHome home;
  const std::string setup = (home.root() / "shift.psa").string();
  const fs::path in = home.root() / "in";
  auto id = [&](const char* name, const char* outDir) { return IdentifyFile(in / name, home.root() / outDir / name); };
  RunProgress first(setup);
  ASSERT_TRUE(first.Begin({id("c1", "in"), id("c2", "in"), id("c3", "in")}, {0, 0, 0}));
  ASSERT_TRUE(first.NoteFinished(id("c1", "in")));  // in place, then stopped

  // The same setup run whole into another folder meanwhile.
  RunProgress other(setup);
  ASSERT_TRUE(other.Load());
  ASSERT_TRUE(other.Begin({id("c1", "y"), id("c2", "y"), id("c3", "y")}, {0, 0, 0}));
  for (const char* name : {"c1", "c2", "c3"}) ASSERT_TRUE(other.NoteFinished(id(name, "y")));
  other.Erase();

  RunProgress resumed(setup);
  ASSERT_TRUE(resumed.Load()) << "the first folder's progress is still recorded";
  EXPECT_EQ(resumed.Plan({id("c1", "in"), id("c2", "in"), id("c3", "in")}).finished, (std::vector<char>{1, 0, 0}));
  EXPECT_EQ(resumed.Plan({id("c1", "y"), id("c2", "y")}).count, 0) << "the finished run into y left nothing";
  // The first folder's run resumed to its end leaves no record.
  ASSERT_TRUE(resumed.Begin({id("c1", "in"), id("c2", "in"), id("c3", "in")}, {1, 0, 0}));
  for (const char* name : {"c2", "c3"}) ASSERT_TRUE(resumed.NoteFinished(id(name, "in")));
  resumed.Erase();
  EXPECT_FALSE(RunProgress(setup).Load());
}

TEST(RunProgressTest, ARunThatFinishedItsListCountsUntilItIsTakenAsComplete) {
  TempHome home;
  const std::string setup = (home.root() / "shift.psa").string();
  const fs::path in = home.root() / "in";
  auto id = [&](const char* name, const char* outDir) { return IdentifyFile(in / name, home.root() / outDir / name); };
  const std::vector<FileIdentity> list = {id("c1", "in"), id("c2", "in")};
  auto finishList = [&] {
    RunProgress run(setup);
    ASSERT_TRUE(run.Begin(list, {0, 0}));
    for (const FileIdentity& file : list) ASSERT_TRUE(run.NoteFinished(file));
    ASSERT_TRUE(run.MarkCompleted());
  };  // then killed before whoever ran it took the run as complete

  struct Case {
    const char* what;
    bool completedCounts;
    int skipped;
  } cases[] = {
      {"a launcher run again, or the batch line being resumed: every file is done", true, 2},
      {"a batch line the runner had moved past: a fresh run", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    finishList();
    RunProgress next(setup);
    next.Load(c.completedCounts);
    EXPECT_EQ(next.Plan(list).count, c.skipped);
  }

  // Taken as complete, the record goes; one begun again since is left alone.
  finishList();
  RunProgress again(setup);
  ASSERT_TRUE(again.Load());
  ASSERT_TRUE(again.Begin(list, {1, 0}));
  EraseCompletedRun(again.File());
  ASSERT_TRUE(RunProgress(setup).Load()) << "a run begun since keeps its record";
  ASSERT_TRUE(again.NoteFinished(list[1]));
  ASSERT_TRUE(again.MarkCompleted());
  EraseCompletedRun(again.File());
  EXPECT_FALSE(RunProgress(setup).Load());
}

}  // namespace
}  // namespace castflow::test
