// SplitCmd as a real process without a display: both halves of every cast, existing
// files replaced without a question, the input never replaced, wrong options refused.
#include <gtest/gtest.h>

#include "modules/Split/split_module.h"
#include "tests/support/cnv_read.h"
#include "tests/support/launcher_process.h"
#include "tests/support/rename_fault.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

class SplitLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("halves"); }

  std::string WriteSetup(int outputFiles) {
    return WriteLauncherSetup<CSplit>("split.psa", [&](auto& setup) {
      setup.OutputFiles.SetValue(outputFiles);
    });
  }
};

TEST_F(SplitLauncherTest, BothHalvesOfEveryCastAndExistingFilesReplaced) {
  const std::string setup = WriteSetup(0);
  const std::string stale = (out_ / "dcast01_x.cnv").string();
  home_.WriteFile("halves/dcast01_x.cnv", "old");
  const ProcessResult run =
      RunProgram("SplitCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_x", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no question was asked";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"dcast01_x.cnv", "dcast02_x.cnv", "ucast01_x.cnv",
                                                          "ucast02_x.cnv"}));
  EXPECT_EQ(CnvHeaderValue(stale, "split_cast"), "downcast");
  const long all = std::stol(CnvHeaderValue((in_ / "cast01.cnv").string(), "nvalues"));
  const long down = std::stol(CnvHeaderValue(stale, "nvalues"));
  const long up = std::stol(CnvHeaderValue((out_ / "ucast01_x.cnv").string(), "nvalues"));
  EXPECT_GT(down, 0);
  EXPECT_GT(up, 0);
  EXPECT_LE(down + up, all);
}

// A kill -9 between the renames of a cast's two halves, over older halves: the new downcast
// stands beside the older upcast until the next run, which puts the killed run's upcast in
// place from its temporary instead of splitting the cast again, and splits the rest.
TEST_F(SplitLauncherTest, ASplitKilledBetweenItsHalvesIsFinishedByTheNextRun) {
  const std::string setup = WriteSetup(0);
  const auto args = [&](const std::filesystem::path& out) {
    return std::vector<std::string>{"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out.string(), "/S"};
  };
  // Killed once cast02's downcast is in place, before its upcast.
  ExpectCutPairFinished({"SplitCmd", args, {true, "dcast02", 1}, "ucast02.cnv", {"dcast01.cnv", "ucast01.cnv", "dcast02.cnv"},
                         "cast02.cnv"},
                        home_.root() / "reference", out_, work_);
}

TEST_F(SplitLauncherTest, AnOutputNameThatWouldReplaceTheInputFailsTheFile) {
  const std::string setup = WriteSetup(1);
  std::filesystem::copy_file(in_ / "cast01.cnv", out_ / "dcast.cnv");
  const std::string before = ReadWholeFile(out_ / "dcast.cnv");
  const ProcessResult run = RunProgram(
      "SplitCmd", {"/P" + setup, "/I" + (out_ / "dcast.cnv").string(), "/O" + out_.string(), "/Fcast", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Error, the output file would replace the input file "), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(out_ / "dcast.cnv"), before);
  EXPECT_EQ(OutputNames(out_), std::vector<std::string>{"dcast.cnv"});
}

TEST_F(SplitLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  ExpectRefused("SplitCmd", {NoInputFiles("Split", WriteSetup(0))});
}

}  // namespace
}  // namespace castflow::test
