// A launcher's exit status and its last word without a display, as a script sees them:
// a run that left out or failed an input file is no success, and the notice that nothing
// could run is only for a sheet that waited for a user.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/psa_text.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNothingRunNotice = "No window can open without a display, so nothing was run; /S starts the run.\n";

class LauncherOutcomeTest : public SampleCastFolders {
 protected:
  void SetUp() override {
    MakeFolders("averaged", 4);
    RunProgram("LayerMeanCmd", {}, work_);  // writes the default LayerMean.psa there
    setup_ = (work_ / "LayerMean.psa").string();
    ASSERT_TRUE(fs::exists(setup_));
  }

  std::vector<std::string> AutomaticRun() const {
    return {"/P" + setup_, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"};
  }

  std::string setup_;
};

TEST_F(LauncherOutcomeTest, ARunThatLeftOutOrFailedAFileEndsWithStatusOne) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> outputs;  // what the run wrote
    std::vector<std::string> boxes;    // lines the run wrote on standard error, in order
  } cases[] = {
      {"two of four files refused by the header check",
       [&] {
         for (const char* name : {"cast02.cnv", "cast04.cnv"}) ReplaceInFile(in_ / name, "# nquan = ", "# nquam = ");
       },
       {"cast01.cnv", "cast03.cnv"},
       {"Input File Error: Header entry 'nquan' not found in cast02.cnv.\n",
        "Input File Error: Header entry 'nquan' not found in cast04.cnv.\n"}},
      {"a file the engine cannot write: the run stops there",
       [&] { fs::create_directories(out_ / "cast02.cnv"); },
       {"cast01.cnv", "cast02.cnv"},
       {"Application Error: Cannot finish processing cast02.cnv.\n",
        "Application Error: Do you want to process the next file?\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFolders("averaged", 4);
    fs::remove_all(out_);
    fs::create_directories(out_);
    c.prepare();
    const ProcessResult run = RunProgram("LayerMeanCmd", AutomaticRun(), work_);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(OutputNames(out_), c.outputs);
    std::size_t at = 0;
    for (const std::string& box : c.boxes) {
      at = run.errors.find(box, at);
      EXPECT_NE(at, std::string::npos) << box << "in:\n" << run.errors;
    }
    EXPECT_EQ(run.errors.find(kNothingRunNotice), std::string::npos) << "the run was started: " << run.errors;
  }
}

// A cast cut inside a row, as an interrupted copy leaves it, is refused and named; the
// casts before and after it are processed, and no question stops the run.
TEST_F(LauncherOutcomeTest, ACastCutInsideARowIsRefusedAndTheOthersGoOn) {
  struct Case {
    const char* what;
    std::size_t keep_of_last_row;  // bytes of the last row left
    bool line_end;                 // a line end put behind them
  } cases[] = {
      {"cut inside a value, no line end", 17, false},
      {"cut between values, a line end behind", 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three casts, into an output folder of each case's own.
    MakeFolders(std::string("averaged ") + c.what, 3);
    fs::remove(in_ / "cast04.cnv");
    const fs::path cut = in_ / "cast02.cnv";
    std::string text = ReadWholeFile(cut);
    const std::size_t lastRow = text.rfind('\n', text.size() - 2) + 1;
    text = text.substr(0, lastRow + c.keep_of_last_row) + (c.line_end ? "\r\n" : "");
    WriteWholeFile(cut, text);
    const ProcessResult run = RunProgram("LayerMeanCmd", AutomaticRun(), work_);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01.cnv", "cast03.cnv"}));
    EXPECT_NE(run.errors.find("Error, damaged file: its last row is cut short in " + cut.string()), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("process the next file"), std::string::npos) << run.errors;
  }
}

TEST_F(LauncherOutcomeTest, AnAutomaticRunWithNothingToProcessSaysWhy) {
  // The default setup lists no input files, and no /I is given.
  const ProcessResult run = RunProgram("LayerMeanCmd", {"/P" + setup_, "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors, "Cannot Start Process: Input files have not been selected.\n");
  EXPECT_TRUE(OutputNames(out_).empty());
}

}  // namespace
}  // namespace castflow::test
