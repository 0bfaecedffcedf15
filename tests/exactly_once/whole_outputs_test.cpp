// Outputs whole or absent, leftovers removed, and stop signals never met with silence: the
// real programs told to stop (SIGTERM, as a scheduler or `timeout` does) while a text
// export writes its pair of files, and at the first moment they can hear it.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "modules/TableDump/table_dump_module.h"
#include "tests/support/leftover_temporary.h"
#include "tests/support/rename_fault.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// The line of /proc/<pid>/status that starts with `key`, or nothing once the process has
// ended (a zombie counts as ended).
std::string StatusLine(int pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line, value;
  while (std::getline(status, line)) {
    if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) return {};
    if (line.rfind(key, 0) == 0) value = line;
  }
  return value;
}

// Waits until `ready` holds or the process has ended; false when it ended first. (Bounded
// only so that a broken program cannot hang the test.)
template <typename Ready>
bool WaitFor(int pid, Ready ready) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (StatusLine(pid, "State:").empty()) return false;
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// True once the process catches SIGTERM: the first moment it can answer one.
bool CatchesStopSignal(int pid) {
  const std::string line = StatusLine(pid, "SigCgt:");
  if (line.empty()) return false;
  const unsigned long long caught = std::stoull(line.substr(line.find_first_not_of(" \t", 7)), nullptr, 16);
  return (caught >> (SIGTERM - 1)) & 1u;
}

std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : OutputNames(dir))
    if (name.rfind(kOutputTemporaryPrefix, 0) == 0) names.push_back(name);
  return names;
}

class WholeOutputsTest : public SampleCastFolders {
 protected:
  // Two casts long enough that a stop finds the export writing.
  void SetUp() override { MakeFolders("text", 2, 2000.0); }

  std::vector<std::string> DumpArgs(const fs::path& out) const {
    CTableDump writer;
    const std::string setup = (home_.root() / "dump.psa").string();
    EXPECT_TRUE(writer.WritePsaFile(setup.c_str()));
    return {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out.string(), "/S"};
  }

  // A batch file of one line that exports the casts into out_; its path.
  std::string DumpBatch() const {
    std::string line = "TableDump";
    for (const std::string& arg : DumpArgs(out_)) line += " \"" + arg + "\"";
    return home_.WriteFile("work/dump.bat", line + "\n").string();
  }

  // The casts exported by an undisturbed run; its folder.
  fs::path MakeReference(const std::string& folder = "reference") const {
    const fs::path reference = home_.root() / folder;
    fs::create_directories(reference);
    const ProcessResult undisturbed = RunProgram("TableDumpCmd", DumpArgs(reference), work_);
    EXPECT_EQ(undisturbed.exit_code, 0) << undisturbed.errors;
    return reference;
  }

  // Each cast's pair of files in `out` is there whole, as the undisturbed run in
  // `reference` wrote it, or not there at all; `whole` gets how many pairs are there.
  static ::testing::AssertionResult PairsWholeOrAbsent(const fs::path& out, const fs::path& reference, int* whole) {
    *whole = 0;
    for (const char* cast : {"cast01", "cast02"}) {
      const fs::path hdr = out / (std::string(cast) + ".hdr"), asc = out / (std::string(cast) + ".asc");
      if (!fs::exists(hdr) && !fs::exists(asc)) continue;
      if (!fs::exists(hdr) || !fs::exists(asc))
        return ::testing::AssertionFailure() << cast << ": one file of the pair without the other";
      if (ReadWholeFile(hdr) != ReadWholeFile(reference / hdr.filename()))
        return ::testing::AssertionFailure() << hdr << " is not whole";
      if (ReadWholeFile(asc) != ReadWholeFile(reference / asc.filename()))
        return ::testing::AssertionFailure() << asc << " is not whole (" << fs::file_size(asc) << " of "
                                             << fs::file_size(reference / asc.filename()) << " bytes)";
      ++*whole;
    }
    return ::testing::AssertionSuccess();
  }
};

// A stop while the export writes: the file being written is abandoned, no cut table or lone
// header is left under its name, and the same command again writes everything whole.
TEST_F(WholeOutputsTest, AnExportStoppedMidFileLeavesPairsWholeOrAbsentAndIsDoneWholeAfter) {
  const fs::path reference = MakeReference();
  struct Case {
    const char* what;
    int finished_before;  // pairs in place before the stop is sent
  };
  for (const Case& c : {Case{"during the first cast", 0}, Case{"during the second cast", 1}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const std::vector<std::string> args = DumpArgs(out_);
    StartedProgram started = StartProgram("TableDumpCmd", args, work_);
    // The stop goes out once the export is writing the cast: a temporary is there and just
    // the pairs before it are in place (the record of finished files is written through
    // temporaries of the same kind between casts, so the pairs are counted exactly).
    const bool writing = WaitFor(started.pid, [&] {
      const std::size_t temporaries = Temporaries(out_).size();
      return temporaries != 0 &&
             static_cast<int>(OutputNames(out_).size() - temporaries) == 2 * c.finished_before;
    });
    kill(started.pid, SIGTERM);
    const ProcessResult stopped = FinishProgram(started);
    int whole = 0;
    EXPECT_TRUE(PairsWholeOrAbsent(out_, reference, &whole));
    EXPECT_TRUE(Temporaries(out_).empty()) << "the abandoned file's temporaries are removed";
    if (writing && stopped.exit_code != 0) {
      EXPECT_EQ(stopped.exit_code, 1);
      EXPECT_NE(stopped.errors.find("stopped by a signal"), std::string::npos) << stopped.errors;
      // A stop that lands while the last cast's finished pair is being put in place lets it
      // stand whole: both pairs may be there, as long as neither is cut.
    }

    const ProcessResult rerun = RunProgram("TableDumpCmd", args, work_);
    EXPECT_EQ(rerun.exit_code, 0) << rerun.errors;
    EXPECT_TRUE(PairsWholeOrAbsent(out_, reference, &whole));
    EXPECT_EQ(whole, 2) << "every cast exported after the rerun";
    EXPECT_TRUE(Temporaries(out_).empty());
  }
}

bool HasRecord(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(".castflow-record.", 0) == 0) return true;
  return false;
}

// A kill -9 at each rename the export makes, just before it and just after it, over the
// pairs of an earlier export: between a cast's .hdr and .asc (a new header beside the older
// table), after a whole pair, around the record's own renames. Each time the same command
// again leaves every pair whole and from one run, makes no file again that the killed run
// had put in place (a pair cut by the kill is finished from the temporaries it left, and
// the run says so), and leaves nothing behind.
TEST_F(WholeOutputsTest, AnExportKilledAtAnyRenameIsFinishedByTheNextRunWithoutRedoingIt) {
  const fs::path reference = MakeReference();
  const std::vector<std::string> args = DumpArgs(out_);
  int kills = 0, cutPairs = 0;
  for (const bool after : {false, true}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(after ? "after" : "before") + " rename " + std::to_string(n));
      fs::remove_all(out_);
      fs::create_directories(out_);
      for (const char* cast : {"cast01", "cast02"}) {
        WriteWholeFile(out_ / (std::string(cast) + ".hdr"), std::string("older header of ") + cast + "\n");
        WriteWholeFile(out_ / (std::string(cast) + ".asc"), std::string("older table of ") + cast + "\n");
      }
      const ProcessResult killed = RunWithRenameFault("TableDumpCmd", args, work_, {after, "", n});
      if (killed.exit_code == 0) break;  // the run makes fewer renames: each was a kill point
      ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
      ++kills;
      // The files the killed run put in place, as they are; a cast whose new header stands
      // beside its older table is a pair the kill cut.
      std::map<std::string, ino_t> made;
      for (const std::string& name : OutputNames(out_))
        if (fs::exists(reference / name) && ReadWholeFile(out_ / name) == ReadWholeFile(reference / name))
          made[name] = InodeOf(out_ / name);
      bool cut = false;
      for (const char* cast : {"cast01", "cast02"})
        cut = cut || (made.count(std::string(cast) + ".hdr") != 0 && made.count(std::string(cast) + ".asc") == 0);
      cutPairs += cut ? 1 : 0;

      const ProcessResult resumed = RunProgram("TableDumpCmd", args, work_);
      EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
      int whole = 0;
      EXPECT_TRUE(PairsWholeOrAbsent(out_, reference, &whole));
      EXPECT_EQ(whole, 2) << "every cast exported after the resume";
      for (const auto& [name, file] : made) EXPECT_EQ(InodeOf(out_ / name), file) << name << " was made again";
      if (cut) {
        EXPECT_NE(resumed.errors.find("that a killed run had written whole were put in place"), std::string::npos)
            << resumed.errors;
      }
      EXPECT_TRUE(Temporaries(out_).empty());
      EXPECT_FALSE(HasRecord(out_)) << "a run that reached its end leaves no record";
    }
  }
  // The fault fired at every rename of the run (each cast's pair and the record noted
  // before it, the record marked complete at the end), from either side.
  std::printf("%d kills at a rename, %d of them between a cast's .hdr and .asc\n", kills, cutPairs);
  EXPECT_GE(kills, 14);
  EXPECT_GE(cutPairs, 4);
}

// The same kill between a cast's .hdr and .asc, and then what the next run cannot finish
// from: the table's temporary gone (a run of another setup in the folder removed it), or the
// cast changed since. The cast is exported again, whole, from the cast as it is now.
TEST_F(WholeOutputsTest, AnExportKilledBetweenItsRenamesIsDoneAgainWhenItCannotBeFinished) {
  struct Case {
    const char* what;
    void (*after_kill)(const fs::path& in, const fs::path& out);
  };
  const Case cases[] = {
      {"the table's temporary removed",
       [](const fs::path&, const fs::path& out) {
         for (const std::string& name : Temporaries(out)) fs::remove(out / name);
       }},
      {"the cast changed",
       [](const fs::path& in, const fs::path&) {
         sample::CastOptions options;
         options.station = 7;
         std::string error;
         ASSERT_TRUE(sample::WriteSampleCast((in / "cast01.cnv").string(), options, &error)) << error;
       }},
  };
  const std::vector<std::string> args = DumpArgs(out_);
  const fs::path pristine = home_.root() / "pristine";
  fs::copy(in_, pristine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    fs::remove_all(in_);
    fs::copy(pristine, in_);
    const ProcessResult killed = RunWithRenameFault("TableDumpCmd", args, work_, {true, ".hdr", 1});
    ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
    ASSERT_FALSE(fs::exists(out_ / "cast01.asc"));
    c.after_kill(in_, out_);
    const fs::path reference = MakeReference(std::string("reference ") + c.what);

    const ProcessResult resumed = RunProgram("TableDumpCmd", args, work_);
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    int whole = 0;
    EXPECT_TRUE(PairsWholeOrAbsent(out_, reference, &whole));
    EXPECT_EQ(whole, 2) << resumed.errors;
    EXPECT_EQ(resumed.errors.find("were put in place"), std::string::npos) << resumed.errors;
    EXPECT_TRUE(Temporaries(out_).empty());
    EXPECT_FALSE(HasRecord(out_));
  }
}

// A stop signal at the first moment a program can hear it (its handler is in), while it is
// still starting up: it says so on standard error and ends with status 1, having run nothing
// or stopped its run; never a silent end.
TEST_F(WholeOutputsTest, AStopSignalAtLaunchIsAnsweredWithAMessage) {
  const fs::path reference = MakeReference();
  const std::vector<std::string> dump = DumpArgs(out_);
  const std::string batch = DumpBatch();
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
  };
  for (const Case& c : {Case{"launcher", "TableDumpCmd", dump}, Case{"batch runner", "BatchRunner", {batch}}}) {
    SCOPED_TRACE(c.what);
    StartedProgram started = StartProgram(c.program, c.args, work_);
    ASSERT_TRUE(WaitFor(started.pid, [&] { return CatchesStopSignal(started.pid); }))
        << "the program ended or never caught SIGTERM";
    kill(started.pid, SIGTERM);
    const ProcessResult ended = FinishProgram(started);
    EXPECT_EQ(ended.exit_code, 1) << ended.errors;
    EXPECT_NE(ended.errors.find("stopped by a signal"), std::string::npos) << "said: '" << ended.errors << "'";
    int whole = 0;
    EXPECT_TRUE(PairsWholeOrAbsent(out_, reference, &whole));
    EXPECT_TRUE(Temporaries(out_).empty());
  }
}

// A settings-file write killed before its rename left its temporary in the settings
// folder: the next program that writes its settings (the batch runner keeps its point
// there) removes it.
TEST_F(WholeOutputsTest, ARunRemovesASettingsWritersLeftoverTemporary) {
  const std::string leftover = LeaveKilledWritersTemporary(home_.settings());
  ASSERT_FALSE(leftover.empty());
  const ProcessResult run = RunProgram("BatchRunner", {DumpBatch()}, work_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_TRUE(fs::exists(home_.settings() / "CastflowSuite.ini")) << "the run wrote its settings";
  EXPECT_FALSE(fs::exists(home_.settings() / leftover));
}

}  // namespace
}  // namespace castflow::test
