// The module's launcher as a real process without a display: options in, files with the
// buoyancy columns out; a damaged window size named and replaced; wrong options refused
// without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/Buoyancy/buoyancy_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/psa_text.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

class BuoyancyLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("levelled"); }

  std::string WriteSetup(double window) {
    return WriteLauncherSetup<CBuoyancy>("b.psa", [&](auto& setup) {
      setup.BuoyancyFreq1 = 1;
      setup.WindowSize = window;
    });
  }
};

TEST_F(BuoyancyLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup(4.0);
  const ProcessResult run =
      RunProgram("BuoyancyCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_b", "/S"},
                 work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_b.cnv", "cast02_b.cnv"}));
  const std::string text = ReadWholeFile(out_ / "cast01_b.cnv");
  EXPECT_NE(text.find("# name 7 = N^2: "), std::string::npos);
  EXPECT_NE(text.find("# name 8 = N: "), std::string::npos);
  EXPECT_NE(text.find("# name 9 = flag:"), std::string::npos);
  EXPECT_NE(text.find("# buoyancy_window = 4 decibars\r\n# buoyancy_gravity = 9.79324 m/s^2, latitude = 30\r\n"
                      "# buoyancy_columns = prDM, t090C, sal00\r\n"),
            std::string::npos);
}

// A window size of 0 in the .psa would divide by zero: it is named as a bad element and
// the run uses the default 10 decibars.
TEST_F(BuoyancyLauncherTest, WindowSizeZeroIsNamedAndReplaced) {
  const std::string setup = WriteSetup(4.0);
  ReplaceInFile(setup, "<WindowSize value=\"4\"", "<WindowSize value=\"0\"");
  const ProcessResult run =
      RunProgram("BuoyancyCmd", {"/P" + setup, "/I" + (in_ / "cast01.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.errors.find("Missing or bad elements:\n\nWindowSize."), std::string::npos) << run.errors;
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01.cnv"}));
  EXPECT_NE(ReadWholeFile(out_ / "cast01.cnv").find("# buoyancy_window = 10 decibars\r\n"), std::string::npos);
}

TEST_F(BuoyancyLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup(10.0);
  ExpectRefused("BuoyancyCmd", {NoInputFiles("Buoyancy", setup), MissingOutputFolder("Buoyancy", setup)});
}

}  // namespace
}  // namespace castflow::test
