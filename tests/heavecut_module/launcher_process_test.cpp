// The module's launcher as a real process without a display: options in, edited files
// out; wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/HeaveCut/heave_cut_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

class HeaveCutLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("edited"); }

  std::string WriteSetup() {
    // The minimum of 2 is looked for again in the output header, which shows that the run took its
    // settings from this file.
    return WriteLauncherSetup<CHeaveCut>("h.psa", [&](auto& setup) {
      setup.SurfaceSoakDepthMin = 2;
    });
  }
};

TEST_F(HeaveCutLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup();
  // The /A text goes between the base name and the extension: cast01.cnv becomes cast01_loop.cnv
  // in the output folder.
  const ProcessResult run =
      RunProgram("HeaveCutCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_loop", "/S"},
                 work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_loop.cnv", "cast02_loop.cnv"}));
  const std::string text = ReadWholeFile(out_ / "cast01_loop.cnv");
  // The search text stops before the deck pressure value, so the test doesn't depend on what the
  // sample cast yields there.
  EXPECT_NE(text.find("# heavecut_min_velocity = 0.25 m/s\r\n# heavecut_surface_soak = yes, min = 2, max = 20, "
                      "deck pressure = "),
            std::string::npos);
  EXPECT_NE(text.find("# heavecut_marked = "), std::string::npos);
}

TEST_F(HeaveCutLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  // The setup comes from the same WriteSetup as in the run that succeeds, leaving the input files
  // as the reason for the refusal.
  ExpectRefused("HeaveCutCmd", {NoInputFiles("Heave Cut", WriteSetup())});
}

}  // namespace
}  // namespace castflow::test
