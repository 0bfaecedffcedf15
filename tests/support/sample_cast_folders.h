// The folders of a launcher test: "leg 1" with generated sample casts (a blank in a path
// reaches the module as one value), an output folder and a working folder. Tests that use
// it link cf_sample_cast.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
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

  // A missing /P file and an /I pattern that finds nothing: the launcher `program` shows
  // its module's texts (display name `module`), runs nothing and ends with status 1.
  // `setup` is a readable program setup of the module.
  void ExpectWrongOptionsRefused(const std::string& program, const std::string& module, const std::string& setup) {
    const std::string none = (in_ / "*.hex").string();
    const std::string head = "Must terminate the " + module + " program.";
    struct Case {
      std::vector<std::string> args;
      std::string expected;
    } cases[] = {
        {{"/P" + (home_.root() / "missing.psa").string(), "/S"}, "Command Line Error, '/P' Option: " + head + "\n"},
        {{"/P" + setup, "/I" + none, "/S"},
         "Command Line Error, '/I' Option: " + head + "\nNo input files were found using " + none + ".\n"},
    };
    for (const Case& c : cases) {
      const ProcessResult run = RunProgram(program, c.args, work_);
      EXPECT_EQ(run.exit_code, 1);
      ASSERT_GE(run.errors.size(), c.expected.size()) << run.errors;
      EXPECT_EQ(run.errors.substr(run.errors.size() - c.expected.size()), c.expected) << run.errors;
      EXPECT_TRUE(OutputNames(out_).empty());
    }
  }

  TempHome home_;
  std::filesystem::path in_, out_, work_;
};

}  // namespace castflow::test
