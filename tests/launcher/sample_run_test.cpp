// The sample run as CI runs it, into a folder of the test's own: every module's program
// setup that it leaves behind is run with /S on the sample's data by the run itself, which
// fails when a step writes nothing; here each setup must be there and each output real.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

TEST(SampleRunTest, EveryModuleHasASetupThatRunsOnTheSampleData) {
  TempHome home;
  const fs::path sample = home.root() / "sample dir";
  const fs::path log = home.root() / "run.log";
  const std::string command = "SAMPLE_DIR='" + sample.string() + "' BUILD_DIR='" +
                              fs::path(std::getenv("CASTFLOW_BIN")).parent_path().string() + "' '" + SAMPLE_RUN_SCRIPT +
                              "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << ReadWholeFile(log);

  EXPECT_EQ(OutputNames(sample / "setup"),
            (std::vector<std::string>{"BottleTally.psa", "Buoyancy.psa", "ChartView.psa", "Derive.psa", "FlagPick.psa",
                                      "HeaveCut.psa", "KernelSmooth.psa", "LagShift.psa", "LayerMean.psa",
                                      "RawDecode.psa", "Split.psa", "SpikeTrim.psa", "TableDump.psa", "TableLoad.psa",
                                      "WallHeat.psa"}));
  // What each module wrote, and a line of it that shows it did its work.
  struct Output {
    const char* file;
    const char* shows;
  } outputs[] = {
      {"converted/cast01.ros", "# name"},
      {"bottles/cast01.btl", "Sal00"},
      {"loaded/cast01.cnv", "# name 0 = "},
      {"stability/cast01.cnv", "N2"},
      {"edited/cast01.cnv", "# heavecut"},
      {"smoothed/cast01.cnv", "# kernelsmooth"},
      {"halves/ucast01.cnv", "# name"},
      {"raw/cast01.bsr", "4795"},
  };
  for (const Output& output : outputs) {
    SCOPED_TRACE(output.file);
    const std::string text = ReadWholeFile(sample / output.file);
    EXPECT_NE(text.find(output.shows), std::string::npos) << text.substr(0, 2000);
  }
}

}  // namespace
}  // namespace castflow::test
