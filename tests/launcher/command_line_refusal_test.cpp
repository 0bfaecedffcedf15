// A launcher refuses a command line it does not understand before anything is created or
// run, answers a request for help, and in a run started at once takes the files of a
// pattern that fit, naming the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/psa_text.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class CommandLineRefusalTest : public SampleCastFolders {
 protected:
  void SetUp() override {
    MakeFolders("averaged", 3);
    // The default setup, made in the folder it names as its output folder: a run that
    // wrongly fell back to the stored folder would write there.
    stored_ = home_.root() / "stored";
    fs::create_directories(stored_);
    RunProgram("LayerMeanCmd", {}, stored_);
    setup_ = (stored_ / "LayerMean.psa").string();
    ASSERT_TRUE(fs::exists(setup_));
    cwd_ = home_.root() / "cwd";
    fs::create_directories(cwd_);
  }

  fs::path stored_, cwd_;
  std::string setup_;
};

TEST_F(CommandLineRefusalTest, WhatALauncherDoesNotUnderstandIsRefusedAndNothingIsWritten) {
  const std::string pattern = (in_ / "*.cnv").string();
  const std::string out = out_.string();
  const std::string options = "The options are /P /I /O /A /F /X /S /M.\nNothing was run.\n";
  const std::string noValue = [](char letter) {
    const std::string o = std::string("/") + letter;
    return "Command Line Error, '" + o + "' Option: Must terminate the Layer Mean program.\n" + o +
           " is given no value. The value goes right behind the letter, with no blank: " + o + "value, or \"" + o +
           "value with blanks\".\nNothing was run.\n";
  }('O');
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string box;  // the last thing on standard error
  } cases[] = {
      {"an unknown letter", {"/P" + setup_, "/I" + pattern, "/Q" + out, "/S"},
       "Command Line Error, '/Q' Option: Must terminate the Layer Mean program.\n'/Q" + out +
           "': /Q is not an option here. " + options},
      {"/C of the instrument builds", {"/P" + setup_, "/I" + pattern, "/Cship.con", "/S"},
       "Command Line Error, '/C' Option: Must terminate the Layer Mean program.\n'/Cship.con': /C is not an "
       "option here. " + options},
      {"an option alone", {"/P" + setup_, "/I" + pattern, "/O", "/S"}, noValue},
      {"a value as a separate argument", {"/P" + setup_, "/I" + pattern, "/O", out, "/S"}, noValue},
      {"a blank after the letter", {"/P" + setup_, "/I" + pattern, "/O " + out, "/S"}, noValue},
      {"an empty quoted value", {"/P" + setup_, "/I" + pattern, "/O\"\"", "/S"}, noValue},
      {"a word that is no option", {"/P" + setup_, "/I" + pattern, "/O" + out, "cast01.cnv", "/S"},
       "Command Line Error: Must terminate the Layer Mean program.\n'cast01.cnv' is not an option. Each option is "
       "'/' or '-', its letter and its value right behind the letter (/O/data/out, \"/I/data/cruise 1/*.cnv\"); "
       "the options are /P /I /O /A /F /X /S /M.\nNothing was run.\n"},
      {"a slash with no letter", {"/P" + setup_, "/", "/S"},
       "Command Line Error: Must terminate the Layer Mean program.\n'/' is not followed by an option letter. "
       "The options are /P /I /O /A /F /X /S /M.\nNothing was run.\n"},
  };
  const std::string setupBefore = ReadWholeFile(setup_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProcessResult run = RunProgram("LayerMeanCmd", c.args, cwd_);
    EXPECT_TRUE(RefusedWith(run, c.box));
    EXPECT_EQ(run.errors.find("Must terminate"), run.errors.rfind("Must terminate")) << "one box only";
    EXPECT_TRUE(fs::is_empty(cwd_));
    EXPECT_TRUE(fs::is_empty(out_));
    EXPECT_EQ(OutputNames(stored_), std::vector<std::string>{"LayerMean.psa"});
    EXPECT_EQ(ReadWholeFile(setup_), setupBefore);
  }
}

TEST_F(CommandLineRefusalTest, HelpIsAnsweredWithoutWritingAnything) {
  for (const char* help : {"--help", "-h", "/?"}) {
    SCOPED_TRACE(help);
    const ProcessResult run = RunProgram("LayerMeanCmd", {help}, cwd_);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(fs::is_empty(cwd_)) << "no default setup written";
  }
}

// One cast with other variables than the rest: the run takes the edited list, processes the
// others, names the odd one with the question's answer, and does not end as a success.
TEST_F(CommandLineRefusalTest, OneOddFileDoesNotStopTheOthersOfAnAutomaticRun) {
  ReplaceInFile(in_ / "cast02.cnv", "t090C", "t190C");
  const ProcessResult run =
      RunProgram("LayerMeanCmd", {"/P" + setup_, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, cwd_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01.cnv", "cast03.cnv"}));
  EXPECT_NE(run.errors.find("Layer Mean: Different Data Variables: The following input file selections do not have "
                            "the same set of data variables\nas the first input file, cast01.cnv, and will not be "
                            "included on the list:\n\ncast02.cnv\n\nDo you want to accept the edited list?\n"
                            "Answer taken: Yes\n"),
            std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace castflow::test
