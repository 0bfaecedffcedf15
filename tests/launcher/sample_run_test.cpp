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
                                      "RawDecode.psa", "SpikeTrim.psa", "Split.psa", "TableDump.psa", "TableLoad.psa",
                                      "WallHeat.psa"}));
  // What each module wrote, and a line of it that shows it did its work.
  struct Output {
    const char* file;
    const char* shows;
  } outputs[] = {
      {"converted/cast01.ros", "# rawdecode_bottle_scan_range_source = BL file"},
      {"bottles/cast01.btl", "(avg)"},
      {"loaded/cast01.cnv", "# nvalues = 999 "},
      {"stability/cast01.cnv", "N: Buoyancy Frequency"},
      {"edited/cast01.cnv", "# heavecut_marked = "},
      {"trimmed/cast01.cnv", "# spiketrim_variable = t090C"},
      {"smoothed/cast01.cnv", "# kernelsmooth_filter = t090C, boxcar"},
      {"halves/ucast01.cnv", "# split_cast = upcast"},
      {"raw/cast01.bsr", "4795, 4805"},
      {"plots/cast01_p.jpg", "JFIF"},
  };
  for (const Output& output : outputs) {
    SCOPED_TRACE(output.file);
    const std::string text = ReadWholeFile(sample / output.file);
    EXPECT_NE(text.find(output.shows), std::string::npos) << text.substr(0, 2000);
  }
}

}  // namespace
}  // namespace castflow::test
