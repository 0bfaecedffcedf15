// Runs that end at any moment, resumed to the end: a launcher and a batch runner killed
// (SIGKILL: no chance to record anything) or signalled (SIGTERM, as a scheduler or
// `timeout` ends them) at moments spread over the run by a seeded schedule.
// Every cast, written onto itself, must come out aligned exactly once.
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/exactly_once/in_place_fixture.h"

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
    setup_ = WriteShiftSetup("shift.psa", casts_);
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
                     Clock::duration delay) {
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    StartedProgram started = StartProgram(program, args, work_);
    std::this_thread::sleep_for(delay);
    kill(started.pid, signal);
    const ProcessResult ended = FinishProgram(started);
    // (A signal before the launcher was ready ends it at once, before it touched anything.)
    if (signal == SIGTERM && ended.exit_code > 0) {
      // Stopped as by Stop Process: said so, and no temporary file is left behind.
      EXPECT_EQ(ended.exit_code, 1);
      EXPECT_NE(ended.errors.find("stopped by a signal"), std::string::npos) << ended.errors;
      EXPECT_TRUE(Temporaries(casts_).empty());
    }
    // A run that ended by itself before the signal came is complete: nothing to resume.
    ProcessResult resumed = ended;
    for (int attempt = 0; attempt < 3 && resumed.exit_code != 0; ++attempt)
      resumed = RunProgram(program, args, work_);
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    EXPECT_TRUE(EachShiftedOnce(casts_, home_.root() / "reference")) << ended.errors << "resumed:\n" << resumed.errors;
    EXPECT_TRUE(Temporaries(casts_).empty()) << "a killed run's temporary file is removed by the next run";
    return ended.exit_code != 0;
  }

  fs::path pristine_, casts_;
  std::string setup_;
};

TEST_F(KilledRunsTest, EveryCastIsAlignedExactlyOnceWhereverTheRunWasEnded) {
  const Clock::duration whole = TimeOneRun();
  const std::string batch = WriteShiftBatch("shift.bat", setup_, casts_);
  struct Kind {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    int signal;
  } kinds[] = {
      {"launcher killed", "LagShiftCmd", ShiftArgs(setup_, casts_), SIGKILL},
      {"launcher told to stop", "LagShiftCmd", ShiftArgs(setup_, casts_), SIGTERM},
      {"batch runner killed", "BatchRunner", {batch}, SIGKILL},
      {"batch runner told to stop", "BatchRunner", {batch}, SIGTERM},
  };
  std::mt19937 schedule(41);
  std::uniform_real_distribution<double> moment(0.05, 1.0);
  for (const Kind& kind : kinds) {
    int interrupted = 0;
    for (int k = 0; k < 4; ++k) {
      const auto delay = std::chrono::duration_cast<Clock::duration>(whole * moment(schedule));
      SCOPED_TRACE(std::string(kind.what) + " after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) + " ms");
      if (KillAndResume(kind.program, kind.args, kind.signal, delay)) ++interrupted;
    }
    // On a loaded machine a run can be quicker than the one timed: then signal earlier.
    for (int k = 0; k < 4 && interrupted == 0; ++k) {
      const auto delay = std::chrono::duration_cast<Clock::duration>(whole / (5 << k));
      SCOPED_TRACE(std::string(kind.what) + " early, after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) + " ms");
      if (KillAndResume(kind.program, kind.args, kind.signal, delay)) ++interrupted;
    }
    EXPECT_GT(interrupted, 0) << kind.what << ": no signal came before the run was complete";
  }
}

}  // namespace
}  // namespace castflow::test
