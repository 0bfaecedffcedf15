// Runs that meet a changed world: casts added and removed between a stopped run and its
// resume, the same list into a new output folder, a cast cut short, and a second run
// started while the first is working.
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/exactly_once/in_place_fixture.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class ChangedRunsTest : public InPlaceFixture {
 protected:
  // Starts the in-place launcher over `dir` and stops it (SIGTERM) once its first cast is
  // done; the run must not have reached its last cast.
  void StopAfterFirstCast(const std::string& setup, const fs::path& dir, const std::string& last) {
    EndOnceDone("LagShiftCmd", ShiftArgs(setup, dir), dir / "cast01.cnv", dir / last, SIGTERM);
  }
};

TEST_F(ChangedRunsTest, CastsAddedAndRemovedBetweenTheStopAndTheResumeAreEachAlignedOnce) {
  const fs::path casts = home_.root() / "casts";
  const fs::path wanted = home_.root() / "wanted";  // the casts the resumed run finds
  WriteCasts(casts, 12, 1000.0);
  WriteCasts(wanted, 1, 1000.0, 0);  // cast00, which arrives meanwhile
  for (const std::string& name : OutputNames(casts))
    if (name != "cast12.cnv") fs::copy_file(casts / name, wanted / name);
  MakeReference(wanted, home_.root() / "reference");
  const std::string setup = WriteShiftSetup("shift.psa", casts);

  StopAfterFirstCast(setup, casts, "cast12.cnv");
  fs::copy_file(wanted / "cast00.cnv", casts / "cast00.cnv");
  fs::remove(casts / "cast12.cnv");

  const ProcessResult resumed = RunProgram("LagShiftCmd", ShiftArgs(setup, casts), work_);
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_NE(resumed.errors.find("new: cast00.cnv; gone: cast12.cnv"), std::string::npos) << resumed.errors;
  EXPECT_TRUE(EachShiftedOnce(casts, home_.root() / "reference"));
  EXPECT_EQ(OutputNames(casts).size(), 12u);
}

TEST_F(ChangedRunsTest, TheSameListIntoANewOutputFolderIsProcessedWhole) {
  const fs::path in = home_.root() / "in";
  const fs::path first = home_.root() / "first";
  const fs::path second = home_.root() / "second";
  WriteCasts(in, 6, 20.0);
  fs::create_directories(first);
  fs::create_directories(second);
  const std::string setup = WriteShiftSetup("shift.psa", first);
  auto into = [&](const fs::path& out) {
    return std::vector<std::string>{"/P" + setup, "/I" + (in / "*.cnv").string(), "/O" + out.string(), "/S"};
  };
  // The first run fails part way: its fourth output cannot be written.
  fs::create_directories(first / "cast04.cnv");
  const ProcessResult failed = RunProgram("LagShiftCmd", into(first), work_);
  ASSERT_EQ(failed.exit_code, 1) << failed.errors;
  ASSERT_EQ(VisibleNames(first), (std::vector<std::string>{"cast01.cnv", "cast02.cnv", "cast03.cnv", "cast04.cnv"}));

  const ProcessResult run = RunProgram("LagShiftCmd", into(second), work_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.errors.find("skip"), std::string::npos) << "nothing was done into this folder: " << run.errors;
  EXPECT_EQ(OutputNames(second).size(), 6u);
  for (const std::string& name : OutputNames(second)) EXPECT_EQ(TimesShifted(second / name), 1) << name;
}

TEST_F(ChangedRunsTest, ACastCutShortIsRefusedAndTheOthersGoOn) {
  const fs::path casts = home_.root() / "casts";
  const fs::path pristine = home_.root() / "pristine";
  WriteCasts(pristine, 4, 100.0);
  MakeReference(pristine, home_.root() / "reference");
  fs::copy(pristine, casts);
  // cast03 cut at a row end: its header's count, and 150 rows.
  std::string text = ReadWholeFile(casts / "cast03.cnv");
  std::size_t at = text.find("*END*\r\n") + 7;
  for (int row = 0; row < 150; ++row) at = text.find('\n', at) + 1;
  const std::size_t countAt = text.find("# nvalues = ") + 12;
  const std::string count = text.substr(countAt, text.find_first_of(" \r", countAt) - countAt);
  WriteWholeFile(casts / "cast03.cnv", text.substr(0, at));
  const std::string refusal = "Error, damaged file: its header gives " + count + " scans, but only 150 rows follow in ";

  // Bin averaging reads its rows its own way; it refuses the cast in the same words.
  const fs::path averaged = home_.root() / "averaged";
  fs::create_directories(averaged);
  RunProgram("LayerMeanCmd", {}, work_);  // writes the default LayerMean.psa there
  const ProcessResult average = RunProgram(
      "LayerMeanCmd",
      {"/P" + (work_ / "LayerMean.psa").string(), "/I" + (casts / "*.cnv").string(), "/O" + averaged.string(), "/S"},
      work_);
  EXPECT_EQ(average.exit_code, 1);
  EXPECT_NE(average.errors.find(refusal + (casts / "cast03.cnv").string()), std::string::npos) << average.errors;
  EXPECT_EQ(VisibleNames(averaged), (std::vector<std::string>{"cast01.cnv", "cast02.cnv", "cast04.cnv"}));
  // The same as a batch line (into another folder, where nothing is done yet): the line
  // goes on past the cast, the lines after it run, and the runner ends with status 1.
  const fs::path batchAveraged = home_.root() / "batch_averaged";
  fs::create_directories(batchAveraged);
  const std::string batch = home_
                                .WriteFile("work/average.bat", "LayerMean /P" + (work_ / "LayerMean.psa").string() +
                                                                   " /I" + (casts / "*.cnv").string() + " /O" +
                                                                   batchAveraged.string() + "\necho after > after.txt\n")
                                .string();
  const ProcessResult batchRun = RunProgram("BatchRunner", {batch}, work_);
  EXPECT_EQ(batchRun.exit_code, 1);
  EXPECT_NE(batchRun.errors.find(refusal), std::string::npos) << batchRun.errors;
  EXPECT_NE(batchRun.errors.find("1 input file was not processed"), std::string::npos) << batchRun.errors;
  EXPECT_EQ(VisibleNames(batchAveraged), (std::vector<std::string>{"cast01.cnv", "cast02.cnv", "cast04.cnv"}));
  EXPECT_TRUE(fs::exists(work_ / "after.txt"));

  const std::string setup = WriteShiftSetup("shift.psa", casts);
  const ProcessResult run = RunProgram("LagShiftCmd", ShiftArgs(setup, casts), work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find(refusal + (casts / "cast03.cnv").string()), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("1 input file was not processed"), std::string::npos) << run.errors;
  EXPECT_EQ(TimesShifted(casts / "cast03.cnv"), 0);
  for (const char* name : {"cast01.cnv", "cast02.cnv", "cast04.cnv"}) EXPECT_EQ(TimesShifted(casts / name), 1) << name;

  // The whole cast back in place: the next run does it, and only it.
  fs::copy_file(pristine / "cast03.cnv", casts / "cast03.cnv", fs::copy_options::overwrite_existing);
  const ProcessResult mended = RunProgram("LagShiftCmd", ShiftArgs(setup, casts), work_);
  EXPECT_EQ(mended.exit_code, 0) << mended.errors;
  EXPECT_TRUE(EachShiftedOnce(casts, home_.root() / "reference"));
}

TEST_F(ChangedRunsTest, OfTwoRunsStartedAtOnceOneWorksAndTheOtherIsRefused) {
  const fs::path casts = home_.root() / "casts";
  const fs::path pristine = home_.root() / "pristine";
  WriteCasts(pristine, 8, 1500.0);
  MakeReference(pristine, home_.root() / "reference");
  const std::string setup = WriteShiftSetup("shift.psa", casts);
  const std::string other = WriteShiftSetup("other.psa", casts);
  struct Case {
    const char* what;
    std::vector<std::string> second;
    std::string refusal;  // why the second run is refused
  } cases[] = {
      {"the same command twice (a double click, overlapping cron jobs)", ShiftArgs(setup, casts),
       "Cannot Start Process: The program setup " + setup + " is in use by another run; nothing was processed.\n"},
      {"another setup onto the same folder", ShiftArgs(other, casts),
       "Cannot Start Process: The output folder " + casts.string() + " is in use by another run; nothing was processed.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(casts);
    fs::copy(pristine, casts);
    // The first run is held in the middle of its work while the second starts, so that the
    // two surely meet however slowly a loaded machine starts the second.
    StartedProgram a = HoldOncePutInPlace("LagShiftCmd", ShiftArgs(setup, casts), "cast01.cnv");
    ASSERT_TRUE(WaitUntilStopped(a.pid));
    const bool midRun = TimesShifted(casts / "cast08.cnv") == 0;
    const ProcessResult second = RunProgram("LagShiftCmd", c.second, work_);
    kill(a.pid, SIGCONT);
    const ProcessResult first = FinishProgram(a);
    ASSERT_TRUE(midRun) << "the first run was to be held before its last cast";
    EXPECT_EQ(first.exit_code, 0) << first.errors;
    EXPECT_EQ(second.exit_code, 1) << "the second run is refused";
    EXPECT_NE(second.errors.find(c.refusal), std::string::npos) << second.errors;
    EXPECT_TRUE(EachShiftedOnce(casts, home_.root() / "reference"));
  }
}

}  // namespace
}  // namespace castflow::test
