// The folders of a launcher test: "leg 1" with generated sample casts (a blank in a path
// reaches the module as one value), an output folder and a working folder; the module's
// setup written for them, and the usual wrong command lines. Tests that use it link
// cf_sample_cast.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/psa_text.h"
#include "tests/support/temp_home.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {

class SampleCastFolders : public ::testing::Test {
 protected:
  // Creates the folders and writes cast01.cnv ... of `casts` stations down to `maxPressure`
  // dbar (none for 0: a test with inputs of its own).
  void MakeFolders(const std::string& output, int casts = 2, double maxPressure = 20.0) {
    in_ = home_.root() / "leg 1";
    out_ = home_.root() / output;
    work_ = home_.root() / "work";
    for (const std::filesystem::path& dir : {in_, out_, work_}) std::filesystem::create_directories(dir);
    for (int station = 1; station <= casts; ++station) {
      sample::CastOptions options;
      options.station = station;
      options.max_pressure = maxPressure;
      std::string error;
      ASSERT_TRUE(sample::WriteSampleCast((in_ / ("cast0" + std::to_string(station) + ".cnv")).string(), options, &error))
          << error;
    }
  }

  // The .psa of a TModule whose setup `change` has changed and whose output folder is
  // out_, as home_.root()/name; its path.
  template <class TModule, class TChange>
  std::string WriteLauncherSetup(const std::string& name, TChange change) {
    const std::filesystem::path path = home_.root() / name;
    WriteChangedPsa<TModule>(path, [&](auto& setup) {
      change(setup);
      setup.OutputDir = out_.string();
    });
    return path.string();
  }

  // One wrong command line and the last box the launcher shows for it ("caption: text").
  struct WrongOptions {
    std::vector<std::string> args;
    std::string expected;
  };

  // The box of a refused `option` ("/I", ...) of the launcher of `module` (its display
  // name), with `detail` below the first line.
  static std::string CommandLineError(const std::string& option, const std::string& module,
                                      const std::string& detail = "") {
    return "Command Line Error, '" + option + "' Option: Must terminate the " + module + " program.\n" + detail;
  }
  // A /P file that is not there.
  WrongOptions MissingSetupFile(const std::string& module) const {
    return {{"/P" + (home_.root() / "missing.psa").string(), "/S"}, CommandLineError("/P", module)};
  }
  // An /I pattern that finds nothing; `setup` is a readable program setup of the module.
  WrongOptions NoInputFiles(const std::string& module, const std::string& setup) const {
    const std::string none = (in_ / "*.hex").string();
    return {{"/P" + setup, "/I" + none, "/S"},
            CommandLineError("/I", module, "No input files were found using " + none + ".\n")};
  }
  // An /O folder that is not there, with the sample casts as input.
  WrongOptions MissingOutputFolder(const std::string& module, const std::string& setup) const {
    const std::string missingDir = (home_.root() / "no such folder").string();
    return {{"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + missingDir, "/S"},
            CommandLineError("/O", module, missingDir + " is not a directory.\n")};
  }

  // The launcher `program` runs with each of `cases`: it shows the case's box last, runs
  // nothing, ends with status 1 and writes no output.
  void ExpectRefused(const std::string& program, const std::vector<WrongOptions>& cases) {
    for (const WrongOptions& c : cases) {
      SCOPED_TRACE(c.expected);
      const ProcessResult run = RunProgram(program, c.args, work_);
      EXPECT_TRUE(RefusedWith(run, c.expected));
      EXPECT_TRUE(OutputNames(out_).empty());
    }
  }

  // A missing /P file and an /I pattern that finds nothing: the launcher `program` shows
  // its module's texts (display name `module`), runs nothing and ends with status 1.
  // `setup` is a readable program setup of the module.
  void ExpectWrongOptionsRefused(const std::string& program, const std::string& module, const std::string& setup) {
    ExpectRefused(program, {MissingSetupFile(module), NoInputFiles(module, setup)});
  }

  TempHome home_;
  std::filesystem::path in_, out_, work_;
};

}  // namespace castflow::test
