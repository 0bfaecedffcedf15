#include "tests/exactly_once/in_place_fixture.h"

#include <sstream>

#include "modules/LagShift/lag_shift_module.h"
#include "tests/support/cnv_read.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/psa_text.h"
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

int InPlaceFixture::TimesShifted(const fs::path& cast) {
  const std::string text = ReadWholeFile(cast);
  int times = 0;
  for (std::size_t at = text.find("# lagshift_in = "); at != std::string::npos; at = text.find("# lagshift_in = ", at + 1))
    ++times;
  return times;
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

std::vector<std::string> InPlaceFixture::Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : OutputNames(dir))
    if (name.rfind(".castflow-", 0) == 0) names.push_back(name);
  return names;
}

}  // namespace castflow::test
