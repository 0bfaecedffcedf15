// Runs that end at any moment, resumed to the end: a launcher and a batch runner killed
// (SIGKILL: no chance to record anything) or signalled (SIGTERM, as a scheduler or
// `timeout` ends them, SIGINT as Ctrl+C does) at moments spread over the run by a seeded
// schedule, writing onto the casts themselves or into another folder. Every cast must come
// out aligned exactly once. CASTFLOW_SOAK_ROUNDS sets the kills per kind (4 by default;
// a long soak by hand: CASTFLOW_SOAK_ROUNDS=70 gives over 500 kills).
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "apps/batch_runner/resume_point.h"
#include "tests/exactly_once/in_place_fixture.h"
#include "tests/support/rename_fault.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class KilledRunsTest : public InPlaceFixture {
 protected:
  void SetUp() override {
    InPlaceFixture::SetUp();
    pristine_ = home_.root() / "pristine";
    casts_ = home_.root() / "casts";
    WriteCasts(pristine_, 6, 400.0);
    MakeReference(pristine_, home_.root() / "reference");
    out_ = home_.root() / "out";
    setup_ = WriteShiftSetup("shift.psa", casts_);
  }

  // Every cast aligned exactly once: in place, or into out_ with the casts left as they came.
  ::testing::AssertionResult EachDoneOnce(bool inPlace) const {
    if (inPlace) return EachShiftedOnce(casts_, home_.root() / "reference");
    for (const std::string& name : OutputNames(pristine_)) {
      if (TimesShifted(out_ / name) != 1)
        return ::testing::AssertionFailure() << name << " was aligned " << TimesShifted(out_ / name) << " times";
      if (TimesShifted(casts_ / name) != 0) return ::testing::AssertionFailure() << name << ": its input was changed";
    }
    return ::testing::AssertionSuccess();
  }

  // How long an undisturbed in-place run of the launcher takes, start to end.
  Clock::duration TimeOneRun() {
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    const auto start = Clock::now();
    const ProcessResult run = RunProgram("LagShiftCmd", ShiftArgs(setup_, casts_), work_);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    return Clock::now() - start;
  }

  // Starts `program` on fresh casts, sends `signal` after `delay`, and runs `resume` until
  // it ends with status 0 (at most three times); checks the casts.
  // True when the signal ended the run before it was complete.
  bool KillAndResume(const std::string& program, const std::vector<std::string>& args, int signal,
                     Clock::duration delay, bool inPlace) {
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    fs::remove_all(out_);
    fs::create_directories(out_);
    StartedProgram started = StartProgram(program, args, work_);
    std::this_thread::sleep_for(delay);
    kill(started.pid, signal);
    const ProcessResult ended = FinishProgram(started);
    // (A signal before the launcher was ready ends it at once, before it touched anything.)
    if (signal != SIGKILL && ended.exit_code > 0) {
      // Stopped as by Stop Process: said so, and no temporary file is left behind.
      EXPECT_EQ(ended.exit_code, 1);
      EXPECT_NE(ended.errors.find("stopped by a signal"), std::string::npos) << ended.errors;
      EXPECT_TRUE(Temporaries(inPlace ? casts_ : out_).empty());
    }
    // A run that ended by itself before the signal came is complete: nothing to resume. So
    // is one killed after its last act (its record cleared, and a batch run's point): the
    // one moment no program can cover; every cast is then done once already, and running
    // the command again would be a new run.
    ProcessResult resumed = ended;
    const fs::path folder = inPlace ? casts_ : out_;
    const bool batchPointLeft = program == "BatchRunner" && batch::ReadResumePoint(args.front()).line != 0;
    if (signal == SIGKILL && ended.exit_code != 0 && !HasRecord(folder) && !batchPointLeft && EachDoneOnce(inPlace)) {
      ++after_last_act_;
      resumed.exit_code = 0;
    }
    for (int attempt = 0; attempt < 3 && resumed.exit_code != 0; ++attempt)
      resumed = RunProgram(program, args, work_);
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    const ::testing::AssertionResult once = EachDoneOnce(inPlace);
    EXPECT_TRUE(once) << ended.errors << "resumed:\n" << resumed.errors;
    if (!once) ++failures_;
    EXPECT_TRUE(Temporaries(inPlace ? casts_ : out_).empty()) << "a killed run's temporary file is removed by the next run";
    return ended.exit_code != 0;
  }

  fs::path pristine_, casts_, out_;
  std::string setup_;
  int failures_ = 0;  // runs that left a cast doubled or missed
  int after_last_act_ = 0;  // runs killed after their last act
};

TEST_F(KilledRunsTest, EveryCastIsAlignedExactlyOnceWhereverTheRunWasEnded) {
  const Clock::duration whole = TimeOneRun();
  const char* roundsText = std::getenv("CASTFLOW_SOAK_ROUNDS");
  const int rounds = roundsText != nullptr && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 4;
  auto args = [&](const fs::path& out) {
    return std::vector<std::string>{"/P" + setup_, "/I" + (casts_ / "*.cnv").string(), "/O" + out.string(), "/S"};
  };
  const std::string inPlace = WriteShiftBatch("shift.bat", setup_, casts_);
  const std::string elsewhere =
      home_
          .WriteFile("work/elsewhere.bat", "LagShift /P" + setup_ + " /I" + (casts_ / "*.cnv").string() + " /O" +
                                               out_.string() + "\n")
          .string();
  struct Kind {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    int signal;
    bool in_place;
  } kinds[] = {
      {"launcher killed", "LagShiftCmd", args(casts_), SIGKILL, true},
      {"launcher told to stop", "LagShiftCmd", args(casts_), SIGTERM, true},
      {"launcher interrupted", "LagShiftCmd", args(casts_), SIGINT, true},
      {"launcher killed, another folder", "LagShiftCmd", args(out_), SIGKILL, false},
      {"batch runner killed", "BatchRunner", {inPlace}, SIGKILL, true},
      {"batch runner told to stop", "BatchRunner", {inPlace}, SIGTERM, true},
      {"batch runner killed, another folder", "BatchRunner", {elsewhere}, SIGKILL, false},
      {"batch runner interrupted, another folder", "BatchRunner", {elsewhere}, SIGINT, false},
  };
  std::mt19937 schedule(41);
  std::uniform_real_distribution<double> moment(0.05, 1.0);
  int kills = 0;
  for (const Kind& kind : kinds) {
    int interrupted = 0;
    for (int k = 0; k < rounds; ++k, ++kills) {
      const auto delay = std::chrono::duration_cast<Clock::duration>(whole * moment(schedule));
      SCOPED_TRACE(std::string(kind.what) + " after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) + " ms");
      if (KillAndResume(kind.program, kind.args, kind.signal, delay, kind.in_place)) ++interrupted;
    }
    // On a loaded machine a run can be quicker than the one timed: then signal earlier.
    for (int k = 0; k < 4 && interrupted == 0; ++k, ++kills) {
      const auto delay = std::chrono::duration_cast<Clock::duration>(whole / (5 << k));
      SCOPED_TRACE(std::string(kind.what) + " early, after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) + " ms");
      if (KillAndResume(kind.program, kind.args, kind.signal, delay, kind.in_place)) ++interrupted;
    }
    EXPECT_GT(interrupted, 0) << kind.what << ": no signal came before the run was complete";
  }
  std::printf("%d runs signalled, %d killed after their last act, %d left a cast doubled or missed\n", kills,
              after_last_act_, failures_);
}

// A kill -9 right at a rename, where no signal sent from outside lands reliably: an output
// written onto its cast (just before and just after that rename), the record's own rename
// that notes it, an output into another folder. Resumed until it ends with status 0, every
// cast is aligned exactly once; an output the killed run had written whole is put in place
// by the next run (which says so), and one it had put in place is not made again.
TEST_F(KilledRunsTest, EveryCastIsAlignedExactlyOnceAfterAKillAtARename) {
  struct Case {
    const char* what;
    RenameFault fault;
    bool in_place;
    bool finished_by_resume;  // the killed run left a whole output in its temporary
  };
  const Case cases[] = {
      {"just before the third cast is replaced", {false, "cast03.cnv", 1}, true, true},
      {"just after the third cast is replaced", {true, "cast03.cnv", 1}, true, false},
      {"after the record noted the third cast", {true, ".castflow-record.", 3}, true, true},
      {"just before the third output in another folder", {false, "cast03.cnv", 1}, false, true},
      {"just after the third output in another folder", {true, "cast03.cnv", 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const fs::path folder = c.in_place ? casts_ : out_;
    const std::vector<std::string> args = {"/P" + setup_, "/I" + (casts_ / "*.cnv").string(), "/O" + folder.string(),
                                           "/S"};
    const ProcessResult killed = RunWithRenameFault("LagShiftCmd", args, work_, c.fault);
    ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
    std::map<std::string, ino_t> made;  // outputs into another folder in place at the kill
    if (!c.in_place)
      for (const std::string& name : VisibleNames(out_)) made[name] = InodeOf(out_ / name);

    ProcessResult resumed = RunProgram("LagShiftCmd", args, work_);
    const std::string first = resumed.errors;
    for (int attempt = 0; attempt < 2 && resumed.exit_code != 0; ++attempt)
      resumed = RunProgram("LagShiftCmd", args, work_);
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    EXPECT_TRUE(EachDoneOnce(c.in_place)) << first;
    for (const auto& [name, id] : made) EXPECT_EQ(InodeOf(out_ / name), id) << name << " was made again";
    EXPECT_EQ(first.find("that a killed run had written whole were put in place") != std::string::npos,
              c.finished_by_resume)
        << first;
    EXPECT_TRUE(Temporaries(folder).empty());
    EXPECT_EQ(OutputNames(folder), VisibleNames(folder)) << "no record is left once the run reached its end";
  }
}

// A cast the user changed between the kill and the next run is new work: the killed run's
// output of the cast as it was, whole in its temporary, is not put over the changed cast.
TEST_F(KilledRunsTest, ACastChangedBeforeItsPendingRenameIsFinishedIsAlignedAsItIsNow) {
  fs::remove_all(casts_);
  fs::copy(pristine_, casts_);
  const ProcessResult killed =
      RunWithRenameFault("LagShiftCmd", ShiftArgs(setup_, casts_), work_, {false, "cast03.cnv", 1});
  ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
  const fs::path changed = home_.root() / "changed";
  WriteCasts(changed, 1, 300.0, 3);  // another cast03.cnv
  fs::copy_file(changed / "cast03.cnv", casts_ / "cast03.cnv", fs::copy_options::overwrite_existing);
  MakeReference(changed, home_.root() / "changed, aligned");

  const ProcessResult resumed = RunProgram("LagShiftCmd", ShiftArgs(setup_, casts_), work_);
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_TRUE(EachShiftedOnce(casts_, home_.root() / "changed, aligned")) << "cast03 as it is now, aligned once";
  EXPECT_EQ(resumed.errors.find("were put in place"), std::string::npos) << resumed.errors;
  EXPECT_TRUE(Temporaries(casts_).empty());
}

}  // namespace
}  // namespace castflow::test
