// The module's launcher as a real process without a display: options in, files out,
// "Nothing To Do" without a filter, and wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/KernelSmooth/kernel_smooth_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Runs KernelSmoothCmd as a child process over a folder of sample casts and judges it from
// outside, by exit code, error output and the files it leaves. A test first writes a setup with
// WriteSetup and hands its path over with /P, so the filter type stored there decides the outcome.
// With a median filter the run ends with 0 and one output per input; with no filter it ends with 1
// and an empty output folder.
class KernelSmoothLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("smoothed"); }

  std::string WriteSetup(int type) {
    // FilterParams runs parallel to CalcArray, so three variables need three settings. Only the
    // first, temperature, gets a filter; the other two keep the default, which filters nothing.
    return WriteLauncherSetup<CKernelSmooth>("smooth.psa", [&](auto& setup) {
      AddTemperatureConductivitySalinity(setup.CalcArray);
      setup.FilterParams.assign(3, CKernelSmoothParam());
      setup.FilterParams[0].FilterType = type;
      setup.FilterParams[0].WindowSize = 7;
    });
  }
};

TEST_F(KernelSmoothLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup(FILTER_MEDIAN);
  const ProcessResult run =
      RunProgram("KernelSmoothCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_ks", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_ks.cnv", "cast02_ks.cnv"}));
  for (const std::string& name : OutputNames(out_)) {
    const std::string text = ReadWholeFile(out_ / name);
    EXPECT_NE(text.find("# kernelsmooth_filter = t090C, median, 7 scans\r\n"), std::string::npos) << name;
    // The suffix from /A goes before the extension, so the first six characters of "cast01_ks.cnv"
    // give back the input's "cast01".
    EXPECT_NE(text.find("# kernelsmooth_in = " + (in_ / name.substr(0, 6)).string() + ".cnv\r\n"), std::string::npos);
  }
}

TEST_F(KernelSmoothLauncherTest, NoFilterIsNothingToDo) {
  const std::string setup = WriteSetup(FILTER_NONE);
  const ProcessResult run =
      RunProgram("KernelSmoothCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Nothing To Do: Kernel smooths have not been specified.\n"), std::string::npos) << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

TEST_F(KernelSmoothLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup(FILTER_BOXCAR);
  ExpectWrongOptionsRefused("KernelSmoothCmd", "Kernel Smooth", setup);
}

}  // namespace
}  // namespace castflow::test
