// A runner killed while a module works through the files of its line: the next run
// resumes at the first file the module had not finished, so that no file is processed
// twice (a module that writes onto its input would apply itself twice).
#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "apps/batch_runner/resume_point.h"
#include "modules/LagShift/lag_shift_module.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/batch_runner/batch_fixture.h"
#include "tests/support/cnv_read.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/psa_text.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

bool IsAdvanced(const fs::path& cast) {
  return ReadWholeFile(cast).find("# lagshift_advance = ") != std::string::npos;
}

TEST_F(BatchFixture, ARunnerKilledDuringAModuleLineResumesAtTheFirstFileNotFinished) {
  // Six casts advanced in place; the first is short, so that the runner is killed while
  // the module works on the later ones.
  const fs::path casts = home_.root() / "casts";
  const fs::path reference = home_.root() / "reference";
  fs::create_directories(casts);
  std::vector<std::string> names;
  for (int station = 1; station <= 6; ++station) {
    sample::CastOptions options;
    options.station = station;
    options.max_pressure = station == 1 ? 20.0 : 2000.0;
    names.push_back("cast0" + std::to_string(station) + ".cnv");
    std::string error;
    ASSERT_TRUE(sample::WriteSampleCast((casts / names.back()).string(), options, &error)) << error;
  }
  fs::copy(casts, reference);
  const fs::path setup = home_.root() / "shift.psa";
  WriteChangedPsa<CLagShift>(setup, [&](auto& psu) {
    AddTemperatureConductivitySalinity(psu.CalcArray);
    psu.AdvanceValues = {0.073, 0.0, 0.0};
  });

  // Each cast advanced once, by the launcher.
  ASSERT_EQ(RunProgram("LagShiftCmd",
                       {"/P" + setup.string(), "/I" + (reference / "*.cnv").string(), "/O" + reference.string(), "/S"},
                       work_)
                .exit_code,
            0);

  const std::string batch = WriteBatch("LagShift /P" + setup.string() + " /I" + (casts / "*.cnv").string() + " /O" +
                                       casts.string() + "\n");
  // Killed right after a cast is recorded as finished, while the module works on a later
  // one. (A kill in the instant between a cast's commit and its record would redo that cast:
  // the one moment this test must not pick, so it waits for the record, not the file.)
  StartedProgram started = StartProgram("BatchRunner", {batch}, work_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const auto firstFinished = [&] { return ReadProfileInt(batch::ResumePointSection(batch), "file stopped", 0, kSuiteIniName) >= 2; };
  while (!firstFinished() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(started.pid, SIGKILL);
  FinishProgram(started);
  ASSERT_TRUE(IsAdvanced(casts / names[0]));
  ASSERT_FALSE(IsAdvanced(casts / names[5])) << "the runner was to be killed before the module's last file";
  const std::string stored = StoredResumePoint();
  ASSERT_EQ(stored.substr(0, batch.size() + 3), batch + "|1|");
  EXPECT_GE(std::stoi(stored.substr(batch.size() + 3)), 2) << "the first cast was finished";

  // Without a display the resume question is answered Yes.
  const ProcessResult resumed = RunRunner({batch});
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_EQ(StoredResumePoint(), "run completed|0|0");
  // Compared as a whole: a line-by-line difference of two casts of this length would take
  // gigabytes to print.
  for (const std::string& name : names) {
    EXPECT_TRUE(ComparableText(casts / name, casts.string(), casts.string()) ==
                ComparableText(reference / name, reference.string(), casts.string()))
        << name << " is advanced exactly once";
  }
}

TEST_F(BatchFixture, AWaitingLineWithoutADisplaySaysWhyNothingRan) {
  const fs::path casts = home_.root() / "casts";
  fs::create_directories(casts);
  sample::CastOptions options;
  options.max_pressure = 20.0;
  std::string error;
  ASSERT_TRUE(sample::WriteSampleCast((casts / "cast01.cnv").string(), options, &error)) << error;
  const std::string before = ReadWholeFile(casts / "cast01.cnv");
  const fs::path setup = home_.root() / "shift.psa";
  WriteChangedPsa<CLagShift>(setup, [&](auto& psu) {
    AddTemperatureConductivitySalinity(psu.CalcArray);
    psu.AdvanceValues = {0.073, 0.0, 0.0};
  });
  const std::string batch = WriteBatch("LagShift /P" + setup.string() + " /I" + (casts / "*.cnv").string() + " /O" +
                                       casts.string() + " /W\n");
  const ProcessResult run = RunRunner({batch});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find(batch + ", line 1: no window can open without a display, so the line waiting for its "
                                    "start (/W) ran nothing.\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(ReadWholeFile(casts / "cast01.cnv"), before) << "nothing ran";
}

}  // namespace
}  // namespace castflow::test
