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

std::vector<std::string> InPlaceFixture::ShiftArgs(const std::string& setup, const fs::path& dir) {
  return {"/P" + setup, "/I" + (dir / "*.cnv").string(), "/O" + dir.string(), "/S"};
}

std::string InPlaceFixture::WriteShiftBatch(const std::string& name, const std::string& setup,
                                            const fs::path& dir) const {
  return home_
      .WriteFile("work/" + name, "LagShift /P" + setup + " /I" + (dir / "*.cnv").string() + " /O" + dir.string() + "\n")
      .string();
}

void InPlaceFixture::MakeReference(const fs::path& dir, const fs::path& reference) {
  fs::copy(dir, reference);
  const std::string setup = WriteShiftSetup("reference.psa", reference);
  const ProcessResult run = RunProgram("LagShiftCmd", ShiftArgs(setup, reference), work_);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
}

int InPlaceFixture::CountOf(const fs::path& file, const std::string& header) {
  if (!fs::exists(file)) return 0;
  const std::string text = ReadWholeFile(file);
  int times = 0;
  for (std::size_t at = text.find(header); at != std::string::npos; at = text.find(header, at + 1)) ++times;
  return times;
}

int InPlaceFixture::TimesShifted(const fs::path& cast) { return CountOf(cast, "# lagshift_in = "); }

bool InPlaceFixture::WaitUntilHolds(const fs::path& file, const std::string& header) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (CountOf(file, header) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void InPlaceFixture::EndOnceDone(const std::string& program, const std::vector<std::string>& args, const fs::path& first,
                                 const fs::path& last, int signal, const std::string& header) {
  StartedProgram started = StartProgram(program, args, work_);
  ASSERT_TRUE(WaitUntilHolds(first, header));
  kill(started.pid, signal);
  const ProcessResult ended = FinishProgram(started);
  ASSERT_NE(ended.exit_code, 0) << ended.errors;
  ASSERT_EQ(CountOf(last, header), 0) << "the run was to be ended before its last cast";
}

void InPlaceFixture::KillOncePutInPlace(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& first) {
  const ProcessResult killed = RunWithRenameFault(program, args, work_, {true, first, 1});
  ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
}

::testing::AssertionResult InPlaceFixture::EachShiftedOnce(const fs::path& dir, const fs::path& reference) {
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

std::vector<std::string> InPlaceFixture::VisibleNames(const fs::path& dir) {
  std::vector<std::string> names = OutputNames(dir);
  std::erase_if(names, [](const std::string& name) { return name.rfind('.', 0) == 0; });
  return names;
}

std::vector<std::string> InPlaceFixture::Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : OutputNames(dir))
    if (name.rfind(".castflow-", 0) == 0) names.push_back(name);
  return names;
}

}  // namespace castflow::test
