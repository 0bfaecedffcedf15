// Folders a run cannot write what it keeps to, met for real: a folder mounted read-only
// (which refuses root too) from the start or in the middle of a run, an output folder on a
// small in-memory file system that fills up, and a settings folder where the batch runner
// cannot keep its point. Each run is the real program inside a user and mount namespace of
// its own (unshare -Urm), so no mount is seen outside the test; judged by the header lines
// the casts hold, the exit status and what the program says.
#include <algorithm>
#include <functional>
#include <map>

#include "framework/core/run_record.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "modules/TableDump/table_dump_module.h"
#include "tests/exactly_once/in_place_fixture.h"
#include "tests/support/cnv_read.h"
#include "tests/support/psa_text.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class UnwritableFoldersTest : public InPlaceFixture {
 protected:
  void SetUp() override {
    InPlaceFixture::SetUp();
    casts_ = home_.root() / "casts";
    out_ = home_.root() / "out";
    fs::create_directories(out_);
    // Whether this machine lets an unprivileged user and mount namespace mount things.
    const fs::path probe = home_.root() / "probe";
    fs::create_directories(probe);
    const ProcessResult tried =
        InOwnMounts("mount --bind -o ro \"$dir\" \"$dir\" && mount -t tmpfs -o size=4k none \"$dir\"",
                    {{"dir", probe.string()}});
    if (tried.exit_code != 0)
      GTEST_SKIP() << "a user and mount namespace cannot be made here (unshare -Urm): " << tried.errors;
  }

  // Runs the shell `script` in a user and mount namespace of its own, where it is root for
  // its mounts: each of `values` is a shell variable there, and "$program" "$@" runs the
  // build's `program` with `args`.
  ProcessResult InOwnMounts(const std::string& script, const std::vector<std::pair<std::string, std::string>>& values,
                            const std::string& program = "true", const std::vector<std::string>& args = {}) const {
    std::vector<std::string> all = {"-Urm", "sh", "-c", "", "sh"};
    std::string text;
    for (const auto& [name, value] : values) {
      all.push_back(value);
      text += name + "=${" + std::to_string(all.size() - 5) + "}; ";
    }
    all.push_back(std::string(std::getenv("CASTFLOW_BIN")) + "/" + program);
    all[3] = text + "program=${" + std::to_string(all.size() - 5) + "}; shift " + std::to_string(all.size() - 5) +
             "\n" + script;
    all.insert(all.end(), args.begin(), args.end());
    StartedProgram started = StartExecutable("unshare", all, work_);
    return FinishProgram(started, 120);
  }

  // Runs `script` (as InOwnMounts does), which makes a folder read-only in the middle of a
  // run, until it did so in time: a run that ended first (status 0, or 98 from the script)
  // shows nothing, and is tried again after `prepare` set its files up anew.
  ProcessResult ReadOnlyMidRun(const std::function<void()>& prepare, const std::string& script,
                               const std::vector<std::pair<std::string, std::string>>& values,
                               const std::string& program, const std::vector<std::string>& args) const {
    ProcessResult run;
    for (int attempt = 0; attempt < 5 && (attempt == 0 || run.exit_code == 0 || run.exit_code == 98); ++attempt) {
      prepare();
      run = InOwnMounts(script, values, program, args);
    }
    EXPECT_TRUE(run.exit_code != 0 && run.exit_code != 98)
        << "the run ended each time before its folder could be made read-only";
    return run;
  }

  // What two runs on a full disk said and left.
  struct TwoRuns {
    std::string first_status, first_errors, again_status, again_errors;
    fs::path first, again;  // copies of the folder after each
  };
  // On a file system of `size` bytes mounted on `dir`, holding the files of `from` (when
  // given) and a filler file that leaves `room` bytes, runs `program` with `args`, then
  // removes the filler and runs it again.
  TwoRuns TwiceOnASmallDisk(const fs::path& dir, std::uintmax_t size, std::uintmax_t room, const fs::path& from,
                            const std::string& program, const std::vector<std::string>& args) const {
    const fs::path snaps = home_.root() / "snaps";
    fs::remove_all(snaps);
    fs::create_directories(snaps);
    const ProcessResult runs = InOwnMounts(
        "mount -t tmpfs -o size=$size none \"$dir\" && { [ -z \"$from\" ] || cp \"$from\"/* \"$dir\"; } &&\n"
        "  head -c $(( $(stat -f -c '%a*%S' \"$dir\") - room )) /dev/zero >\"$dir/filler\" || exit 97\n"
        "for run in first again; do\n"
        "  \"$program\" \"$@\" 2>\"$snaps/$run.err\"; echo $? >\"$snaps/$run.status\"\n"
        "  mkdir \"$snaps/$run\" && cp -a \"$dir/.\" \"$snaps/$run/\" && rm -f \"$dir/filler\" || exit 96\n"
        "done",
        {{"dir", dir.string()},
         {"size", std::to_string(size)},
         {"room", std::to_string(room)},
         {"from", from.string()},
         {"snaps", snaps.string()}},
        program, args);
    EXPECT_EQ(runs.exit_code, 0) << runs.errors;
    return {ReadWholeFile(snaps / "first.status"), ReadWholeFile(snaps / "first.err"),
            ReadWholeFile(snaps / "again.status"), ReadWholeFile(snaps / "again.err"), snaps / "first", snaps / "again"};
  }

  // Every file under `dir` (hidden ones too) and its bytes.
  static std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadWholeFile(entry.path());
    return files;
  }

  fs::path casts_, out_;
};

TEST_F(UnwritableFoldersTest, AFolderReadOnlyFromTheStartRefusesTheRunBeforeAnyFile) {
  WriteCasts(casts_, 3, 300.0);
  const std::string intoOut = WriteShiftSetup("into_out.psa", out_);
  const std::string inPlace = WriteShiftSetup("in_place.psa", casts_);
  const std::vector<std::string> outArgs = {"/P" + intoOut, "/I" + (casts_ / "*.cnv").string(), "/O" + out_.string(),
                                            "/S"};
  const std::string batch = WriteShiftBatch("in_place.bat", inPlace, casts_);
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    fs::path readOnly;
    std::string setup;
  } cases[] = {
      {"output folder read-only", "LagShiftCmd", outArgs, out_, intoOut},
      {"in place, input folder read-only", "LagShiftCmd", ShiftArgs(inPlace, casts_), casts_, inPlace},
      {"batch line in place, input folder read-only", "BatchRunner", {batch}, casts_, inPlace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto castsBefore = Contents(casts_);
    const auto outBefore = Contents(out_);
    const ProcessResult run = InOwnMounts("mount --bind -o ro \"$dir\" \"$dir\" || exit 97; exec \"$program\" \"$@\"",
                                          {{"dir", c.readOnly.string()}}, c.program, c.args);
    EXPECT_EQ(run.exit_code, 1) << run.errors;
    const std::string record = RunRecord(c.setup, c.readOnly.string()).File().string();
    EXPECT_NE(run.errors.find("The record of finished files " + record + " cannot be kept: it cannot be written"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("Read-only file system); nothing was processed. To start over, make that folder writable"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(Contents(casts_) == castsBefore) << "a cast was changed";
    EXPECT_TRUE(Contents(out_) == outBefore) << "an output was written";
  }
}

TEST_F(UnwritableFoldersTest, AFolderMadeReadOnlyMidRunStopsItAndTheRunAgainDoesOnlyTheOthers) {
  const fs::path pristine = home_.root() / "pristine";
  WriteCasts(pristine, 8, 1000.0);
  const fs::path reference = home_.root() / "reference";
  MakeReference(pristine, reference);
  const std::string setup = WriteShiftSetup("in_place.psa", casts_);
  const std::string batch = WriteShiftBatch("in_place.bat", setup, casts_);
  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {{"LagShiftCmd", ShiftArgs(setup, casts_)}, {"BatchRunner", {batch}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // Read-only once the first cast is done. A folder with a file open for writing cannot
    // be made so: the remount is tried until the run is between two writes.
    const ProcessResult stopped = ReadOnlyMidRun(
        [&] {
          fs::remove_all(casts_);
          fs::copy(pristine, casts_);
        },
        "mount --bind \"$dir\" \"$dir\" || exit 97\n"
        "\"$program\" \"$@\" & run=$!\n"
        "until grep -q '# lagshift_in = ' \"$dir/cast01.cnv\"; do kill -0 $run 2>/dev/null || exit 98; done\n"
        "until mount -o remount,bind,ro \"$dir\" 2>/dev/null; do kill -0 $run 2>/dev/null || exit 98; done\n"
        "wait $run",
        {{"dir", casts_.string()}}, c.program, c.args);
    EXPECT_EQ(stopped.exit_code, 1) << stopped.errors;
    EXPECT_NE(stopped.errors.find("Read-only file system"), std::string::npos) << stopped.errors;
    EXPECT_TRUE(Temporaries(casts_).empty());
    std::vector<std::string> done;
    for (const std::string& name : VisibleNames(casts_)) {
      ASSERT_LE(TimesShifted(casts_ / name), 1) << name;
      if (TimesShifted(casts_ / name) == 1) done.push_back(name);
    }
    ASSERT_FALSE(done.empty());

    const ProcessResult again = RunProgram(c.program, c.args, work_);
    EXPECT_EQ(again.exit_code, 0) << again.errors;
    EXPECT_TRUE(EachShiftedOnce(casts_, reference)) << stopped.errors << again.errors;
    // The casts the stopped run finished are named as skipped (the first five by name).
    const std::string skipped = std::to_string(done.size()) + (done.size() == 1 ? " file" : " files") +
                                " finished earlier by this setup " + (done.size() == 1 ? "is" : "are") + " skipped (";
    const std::size_t at = again.errors.find(skipped);
    ASSERT_NE(at, std::string::npos) << again.errors;
    const std::string named = again.errors.substr(at, again.errors.find(')', at) - at);
    for (std::size_t k = 0; k < done.size() && k < 5; ++k)
      EXPECT_NE(named.find(done[k]), std::string::npos) << done[k] << " is not named: " << again.errors;
    EXPECT_FALSE(fs::exists(RunRecord(setup, casts_.string()).File())) << "a completed run leaves no record";
  }
}

TEST_F(UnwritableFoldersTest, AFullDiskStopsTheRunAtTheFileThatDidNotFitAndTheRunAgainDoesTheRest) {
  WriteCasts(casts_, 3, 1000.0);
  const std::string shift = WriteShiftSetup("shift.psa", out_);
  const std::string average = (home_.root() / "average.psa").string();
  WriteChangedPsa<CLayerMean>(average, [](auto&) {});
  const std::string dump = (home_.root() / "dump.psa").string();
  WriteChangedPsa<CTableDump>(dump, [](auto&) {});
  struct Case {
    const char* program;
    std::string setup;
  } cases[] = {{"LagShiftCmd", shift}, {"LayerMeanCmd", average}, {"TableDumpCmd", dump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::vector<std::string> run = {"/P" + c.setup, "/I" + (casts_ / "*.cnv").string(), "/O" + out_.string(), "/S"};
    // An undisturbed run into the same folder (no file system of its own there): what
    // each output is whole, and how much room a cast's outputs take.
    fs::remove_all(out_);
    fs::create_directories(out_);
    const ProcessResult undisturbed = RunProgram(c.program, run, work_);
    ASSERT_EQ(undisturbed.exit_code, 0) << undisturbed.errors;
    const fs::path whole = home_.root() / "whole";
    fs::remove_all(whole);
    fs::rename(out_, whole);
    fs::create_directories(out_);
    const std::uintmax_t page = 4096;
    std::uintmax_t cast = 0;  // in whole pages, and a page more: longer names in a header
    for (const char* stem : {"cast01", "cast02", "cast03"}) {
      std::uintmax_t pages = 1;
      for (const std::string& name : OutputNames(whole))
        if (name.rfind(stem, 0) == 0) pages += fs::file_size(whole / name) / page + 1;
      cast = std::max(cast, pages * page);
    }
    // Room for the first cast's outputs and the record, not for the second's; for all of
    // them once the filler is gone.
    const std::uintmax_t size = 4 * cast + 8 * page, room = cast + cast / 2 / page * page + 2 * page;
    const TwoRuns runs = TwiceOnASmallDisk(out_, size, room, {}, c.program, run);
    const fs::path &first = runs.first, &again = runs.again;
    const std::string &firstErrors = runs.first_errors, &againErrors = runs.again_errors;

    EXPECT_EQ(runs.first_status, "1\n") << firstErrors;
    EXPECT_NE(firstErrors.find("Cannot finish processing cast02.cnv"), std::string::npos) << firstErrors;
    EXPECT_TRUE(Temporaries(first).empty()) << "a cut output is left as a temporary";
    for (const std::string& name : VisibleNames(first)) {
      if (name == "filler") continue;
      EXPECT_EQ(name.rfind("cast01", 0), 0u) << name << " is there, though the disk filled up before its cast was done";
      EXPECT_EQ(ComparableText(first / name, out_.string(), "<dir>"), ComparableText(whole / name, out_.string(), "<dir>"))
          << name << " is not whole";
    }

    EXPECT_EQ(runs.again_status, "0\n") << againErrors;
    EXPECT_NE(againErrors.find("1 file finished earlier by this setup is skipped (cast01.cnv)"), std::string::npos)
        << againErrors;
    EXPECT_EQ(OutputNames(again), OutputNames(whole)) << "the record is left, or an output is missing";
    for (const std::string& name : OutputNames(whole)) {
      EXPECT_EQ(ComparableText(again / name, out_.string(), "<dir>"), ComparableText(whole / name, out_.string(), "<dir>"))
          << name << " is not whole";
      if (name.rfind("cast01", 0) == 0) {
        EXPECT_EQ(fs::last_write_time(again / name), fs::last_write_time(first / name)) << name << " was made again";
      }
    }
  }
}

TEST_F(UnwritableFoldersTest, AnInPlaceOutputTheRecordCannotNoteForLackOfRoomIsNotPutInPlace) {
  // Casts aligned in place on a small file system with exactly the room for the first
  // cast's aligned copy: the copy is whole, but the record cannot note it before it would
  // replace the cast, so it must not replace it.
  const fs::path pristine = home_.root() / "pristine";
  WriteCasts(pristine, 3, 1000.0);
  // Aligned once where the run will be, so that the room is that of the very file it writes.
  const std::string setup = WriteShiftSetup("in_place.psa", casts_);
  fs::copy(pristine, casts_);
  const ProcessResult once = RunProgram("LagShiftCmd", ShiftArgs(setup, casts_), work_);
  ASSERT_EQ(once.exit_code, 0) << once.errors;
  const fs::path reference = home_.root() / "reference";
  fs::copy(casts_, reference);
  const std::uintmax_t page = 4096;
  auto pages = [&](const fs::path& file) { return (fs::file_size(file) + page - 1) / page; };
  std::uintmax_t casts = 0;
  for (const std::string& name : OutputNames(pristine)) casts += pages(pristine / name);
  const std::uintmax_t room = pages(reference / "cast01.cnv"), size = (casts + 4 * room + 16) * page;
  fs::remove_all(casts_);
  fs::create_directories(casts_);
  const TwoRuns runs = TwiceOnASmallDisk(casts_, size, room * page, pristine, "LagShiftCmd", ShiftArgs(setup, casts_));
  const fs::path &first = runs.first, &again = runs.again;
  const std::string &firstErrors = runs.first_errors, &againErrors = runs.again_errors;

  EXPECT_EQ(runs.first_status, "1\n") << firstErrors;
  EXPECT_NE(firstErrors.find("cannot be kept: it cannot be written"), std::string::npos) << firstErrors;
  EXPECT_NE(firstErrors.find("No space left on device"), std::string::npos) << firstErrors;
  EXPECT_TRUE(Temporaries(first).empty());
  for (const std::string& name : OutputNames(pristine))
    EXPECT_EQ(ReadWholeFile(first / name), ReadWholeFile(pristine / name)) << name << " was changed";

  EXPECT_EQ(runs.again_status, "0\n") << againErrors;
  EXPECT_EQ(OutputNames(again), OutputNames(pristine)) << "the record is left, or a cast is missing";
  for (const std::string& name : OutputNames(pristine)) {
    EXPECT_EQ(TimesShifted(again / name), 1) << name;
    EXPECT_EQ(ComparableText(again / name, casts_.string(), "<dir>"), ComparableText(reference / name, casts_.string(), "<dir>"))
        << name << " differs from the cast aligned once";
  }
}

TEST_F(UnwritableFoldersTest, ABatchRunWhoseResumePointCannotBeWrittenDoesNothingTwice) {
  // The runner keeps where it is beside the batch file and in the settings folder (both
  // read-only here: the batch file's folder and the settings folder). Read-only from the start, a run
  // killed in its second line and run again would align the first line's casts once more;
  // made read-only during the first line, the line's record must outlast it.
  const fs::path second = home_.root() / "second";
  const std::string setup = WriteShiftSetup("shift.psa", casts_);
  const std::string batch =
      home_
          .WriteFile("work/two.bat", "LagShift /P" + setup + " /I" + (casts_ / "*.cnv").string() + " /O" + casts_.string() +
                                         "\nLagShift /P" + setup + " /I" + (second / "*.cnv").string() + " /O" +
                                         second.string() + "\n")
          .string();
  struct Case {
    const char* what;
    const char* script;
  } cases[] = {
      {"read-only from the start",
       "mount --bind -o ro \"$settings\" \"$settings\" || exit 97\n"
       "mount --bind -o ro \"$work\" \"$work\" || exit 97\n"
       "\"$program\" \"$@\" & run=$!\n"
       "until grep -q '# lagshift_in = ' \"$second/cast10.cnv\"; do kill -0 $run 2>/dev/null || break; done\n"
       "kill -KILL $run 2>/dev/null; wait $run\n"
       "\"$program\" \"$@\""},
      {"read-only once the first cast is done",
       "mount --bind \"$settings\" \"$settings\" || exit 97\n"
       "mount --bind \"$work\" \"$work\" || exit 97\n"
       "\"$program\" \"$@\" & run=$!\n"
       "until grep -q '# lagshift_in = ' \"$first/cast01.cnv\"; do kill -0 $run 2>/dev/null || exit 99; done\n"
       "until mount -o remount,bind,ro \"$settings\" 2>/dev/null; do kill -0 $run 2>/dev/null || exit 98; done\n"
       "until mount -o remount,bind,ro \"$work\" 2>/dev/null; do kill -0 $run 2>/dev/null || exit 98; done\n"
       "wait $run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProcessResult held = ReadOnlyMidRun(
        [&] {
          fs::remove_all(casts_);
          fs::remove_all(second);
          WriteCasts(casts_, 3, 1000.0);
          WriteCasts(second, 3, 1000.0, 10);
        },
        c.script, {{"settings", home_.settings().string()},
         {"work", work_.string()},
         {"first", casts_.string()},
         {"second", second.string()}},
        "BatchRunner", {batch});
    EXPECT_EQ(held.exit_code, 1) << held.errors;
    EXPECT_NE(held.errors.find((home_.settings() / "CastflowSuite.ini").string()),
              std::string::npos)
        << held.errors;
    const ProcessResult again = RunProgram("BatchRunner", {batch}, work_);
    EXPECT_EQ(again.exit_code, 0) << again.errors;
    for (const fs::path& dir : {casts_, second})
      for (const std::string& name : VisibleNames(dir))
        EXPECT_EQ(TimesShifted(dir / name), 1) << (dir / name) << "\n" << held.errors << again.errors;
  }
}

}  // namespace
}  // namespace castflow::test
