/*
 * Prepares casts, setups and command lines for tests that run the real programs over a folder
 * whose casts are replaced where they lie, and judges the outcome from the files left behind. A
 * test writes casts, has a copy aligned once undisturbed as the reference, then ends or holds a
 * run over the originals and lets another follow. The reference must be made while the casts are
 * still unaligned, since it starts as a plain copy. Programs run in work_, which SetUp creates
 * under home_.
 */
#include "tests/exactly_once/in_place_fixture.h"

#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "modules/LagShift/lag_shift_module.h"
#include "tests/support/cnv_read.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/psa_text.h"
#include "tests/support/rename_fault.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {

namespace fs = std::filesystem;

void InPlaceFixture::SetUp() {
  work_ = home_.root() / "work";
  fs::create_directories(work_);
}

// Stations run from firstStation to firstStation + count - 1. The zero padding gives cast09 before
// cast10, so names sort in station order up to 99. A failed assertion leaves only this function;
// the calling test goes on.
void InPlaceFixture::WriteCasts(const fs::path& dir, int count, double maxPressure, int firstStation) {
  fs::create_directories(dir);
  for (int station = firstStation; station < firstStation + count; ++station) {
    sample::CastOptions options;
    options.station = station;
    options.max_pressure = maxPressure;
    std::string error;
    const std::string name = "cast" + std::string(station < 10 ? "0" : "") + std::to_string(station) + ".cnv";
    ASSERT_TRUE(sample::WriteSampleCast((dir / name).string(), options, &error)) << error;
  }
}

std::string InPlaceFixture::WriteShiftSetup(const std::string& name, const fs::path& out) const {
  const fs::path setup = home_.root() / name;
  WriteChangedPsa<CLagShift>(setup, [&](auto& psu) {
    AddTemperatureConductivitySalinity(psu.CalcArray);
    psu.AdvanceValues = {0.073, 0.0, 0.0};
    psu.OutputDir = out.string();
  });
  return setup.string();
}

// Input pattern and output folder name the same directory, so each output replaces its input and a
// repeated run would align the data again.
std::vector<std::string> InPlaceFixture::ShiftArgs(const std::string& setup, const fs::path& dir) {
  return {"/P" + setup, "/I" + (dir / "*.cnv").string(), "/O" + dir.string(), "/S"};
}

std::string InPlaceFixture::WriteShiftBatch(const std::string& name, const std::string& setup,
                                            const fs::path& dir) const {
  return home_
      .WriteFile("work/" + name, "LagShift /P" + setup + " /I" + (dir / "*.cnv").string() + " /O" + dir.string() + "\n")
      .string();
}

// The copy is aligned under a setup of its own, leaving the test's setup and casts untouched.
// Copying throws if a file of the same name is already in the reference folder.
void InPlaceFixture::MakeReference(const fs::path& dir, const fs::path& reference) {
  fs::copy(dir, reference);
  const std::string setup = WriteShiftSetup("reference.psa", reference);
  const ProcessResult run = RunProgram("LagShiftCmd", ShiftArgs(setup, reference), work_);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
}

// Searches the whole text, and a missing file counts as 0, so an output not yet written reads as
// not done.
int InPlaceFixture::CountOf(const fs::path& file, const std::string& header) {
  if (!fs::exists(file)) return 0;
  const std::string text = ReadWholeFile(file);
  int times = 0;
  for (std::size_t at = text.find(header); at != std::string::npos; at = text.find(header, at + 1)) ++times;
  return times;
}

// Each alignment leaves one such line in the cast: 0 means untouched, 2 means aligned twice.
int InPlaceFixture::TimesShifted(const fs::path& cast) { return CountOf(cast, "# lagshift_in = "); }

void InPlaceFixture::EndOnceDone(const std::string& program, const std::vector<std::string>& args, const fs::path& first,
                                 const fs::path& last, int signal, const std::string& header) {
  // Signalled from inside the program right after `first` is put in place: the same moment
  // whatever the machine's load (a signal sent when the file was seen done could come after
  // the run's end).
  const ProcessResult ended = RunWithRenameFault(program, args, work_, {true, first.filename().string(), 1, signal});
  // An exit code of 0 would mean the run reached its normal end despite the signal.
  ASSERT_NE(ended.exit_code, 0) << ended.errors;
  ASSERT_GT(CountOf(first, header), 0) << "the run was to be ended once its first cast was done";
  ASSERT_EQ(CountOf(last, header), 0) << "the run was to be ended before its last cast";
}

void InPlaceFixture::KillOncePutInPlace(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& first) {
  const ProcessResult killed = RunWithRenameFault(program, args, work_, {true, first, 1});
  ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
}

// Returns without waiting for the stop. The caller waits with WaitUntilStopped, then sends SIGCONT
// before FinishProgram, or the program would stay stopped.
StartedProgram InPlaceFixture::HoldOncePutInPlace(const std::string& program, const std::vector<std::string>& args,
                                                  const std::string& first) {
  return StartWithRenameFault(program, args, work_, {true, first, 1, SIGSTOP});
}

bool InPlaceFixture::WaitUntilStopped(int pid) {
  // At least 30 seconds of 1 ms sleeps before giving up.
  for (int k = 0; k < 30000; ++k) {
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the program name in parentheses, which may itself hold spaces or
    // parentheses, hence the search from the end. In "41 (a b) T 1" the last parenthesis is at 7
    // and the state at 9.
    const std::size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

::testing::AssertionResult InPlaceFixture::EachShiftedOnce(const fs::path& dir, const fs::path& reference) {
  // Goes by the reference's names, so a missing cast fails but an extra file in dir goes
  // unnoticed.
  for (const fs::directory_entry& entry : fs::directory_iterator(reference)) {
    const std::string name = entry.path().filename().string();
    if (!fs::exists(dir / name)) return ::testing::AssertionFailure() << name << " is gone";
    const int times = TimesShifted(dir / name);
    if (times != 1) return ::testing::AssertionFailure() << name << " was aligned " << times << " times";
    // Compared as a whole: a line-by-line difference would be too long to print.
    if (ComparableText(dir / name, dir.string(), "<dir>") != ComparableText(entry.path(), reference.string(), "<dir>"))
      return ::testing::AssertionFailure() << name << " differs from the cast aligned once";
  }
  return ::testing::AssertionSuccess();
}

bool InPlaceFixture::HasRecord(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(".castflow-record.", 0) == 0) return true;
  return false;
}

std::vector<std::string> InPlaceFixture::VisibleNames(const fs::path& dir) {
  std::vector<std::string> names = OutputNames(dir);
  std::erase_if(names, [](const std::string& name) { return name.rfind('.', 0) == 0; });
  return names;
}

std::vector<std::string> InPlaceFixture::Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  // This shorter prefix also matches the record names HasRecord looks for.
  for (const std::string& name : OutputNames(dir))
    if (name.rfind(".castflow-", 0) == 0) names.push_back(name);
  return names;
}

}  // namespace castflow::test
