// The module's launcher as a real process without a display: options in, corrected files
// out, and wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/WallHeat/wall_heat_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class WallHeatLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("corrected"); }

  std::string WriteSetup() {
    return WriteLauncherSetup<CWallHeat>("heat.psa", [&](auto& setup) {
      setup.Alpha[0] = 0.04;
      setup.Tau[0] = 8.0;
    });
  }
};

TEST_F(WallHeatLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup();
  const ProcessResult run =
      RunProgram("WallHeatCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_wh", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_wh.cnv", "cast02_wh.cnv"}));
  for (const std::string& name : OutputNames(out_)) {
    // The sample casts have only the primary sensors: the secondary is not corrected.
    const std::string text = ReadWholeFile(out_ / name);
    EXPECT_NE(text.find("# wallheat_primary = alpha = 0.04, 1/beta = 8, temperature = t090C\r\n"
                        "# wallheat_secondary = no\r\n"),
              std::string::npos)
        << name;
  }
}

TEST_F(WallHeatLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup();
  ExpectRefused("WallHeatCmd", {NoInputFiles("Wall Heat", setup), MissingOutputFolder("Wall Heat", setup)});
}

}  // namespace
}  // namespace castflow::test
