// Casts aligned in place (output folder = input folder) by the real programs, and how a
// test tells that each was aligned exactly once: by its data, compared with a copy aligned
// once by an undisturbed run, and by the header lines each alignment adds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

class InPlaceFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Writes `count` casts (cast01.cnv ...) of `maxPressure` dbar into `dir`.
  static void WriteCasts(const std::filesystem::path& dir, int count, double maxPressure, int firstStation = 1);
  // Writes the Lag Shift setup `name` (in the scratch folder) with its output folder `out`.
  std::string WriteShiftSetup(const std::string& name, const std::filesystem::path& out) const;
  // The launcher's arguments for an automatic in-place run of `setup` over `dir`.
  static std::vector<std::string> ShiftArgs(const std::string& setup, const std::filesystem::path& dir);
  // The batch file `name` in the working folder with one in-place Lag Shift line; its path.
  std::string WriteShiftBatch(const std::string& name, const std::string& setup, const std::filesystem::path& dir) const;

  // `dir` aligned once, undisturbed, into `reference` (a copy made first).
  void MakeReference(const std::filesystem::path& dir, const std::filesystem::path& reference);
  // How many alignments the cast's header records.
  static int TimesShifted(const std::filesystem::path& cast);
  // Every cast of `reference` is in `dir`, aligned exactly once, with the same data.
  static ::testing::AssertionResult EachShiftedOnce(const std::filesystem::path& dir,
                                                    const std::filesystem::path& reference);
  // Runs `program` with `args`, ended by `signal` right after it put `first` in place (which
  // then holds `header`); the run must not have reached `last` by then.
  void EndOnceDone(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& first,
                   const std::filesystem::path& last, int signal, const std::string& header = "# lagshift_in = ");
  // Runs `program` with `args`, killed (SIGKILL) right after it put the file named `first`
  // in place: at the same moment whatever the machine's load.
  void KillOncePutInPlace(const std::string& program, const std::vector<std::string>& args, const std::string& first);
  // Starts `program` with `args`, held (SIGSTOP) right after it put the file named `first`
  // in place, until the test sends SIGCONT.
  StartedProgram HoldOncePutInPlace(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& first);
  // Waits until the process `pid` is held by SIGSTOP (its writes are over); false after 30 s.
  static bool WaitUntilStopped(int pid);
  // How many times `file` holds the header line `header`.
  static int CountOf(const std::filesystem::path& file, const std::string& header);

  // The names in `dir` but hidden ones (the record of finished files, temporaries).
  static std::vector<std::string> VisibleNames(const std::filesystem::path& dir);
  // Whether `dir` holds a record of finished files (of any setup).
  static bool HasRecord(const std::filesystem::path& dir);
  // Hidden temporary output files in `dir`.
  static std::vector<std::string> Temporaries(const std::filesystem::path& dir);

  TempHome home_;
  std::filesystem::path work_;
};

}  // namespace castflow::test
