// BatchRunner as a real process without a display: what each kind of line does, the
// runner's arguments, and the boxes (on standard error) that stop a run.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/batch_runner/batch_fixture.h"

namespace castflow::test {
namespace {

using Calls = std::vector<std::string>;

class BatchLinesTest : public BatchFixture {};

// Runs every case's batch file and compares the module calls, the boxes and the status.
struct LineCase {
  const char* what;
  std::string batch;
  std::vector<std::string> args;  // after the batch file
  Calls calls;                    // of the recording module
  std::string errors;             // standard error, the boxes as "caption: text"
  int exit_code;
};

TEST_F(BatchLinesTest, ModuleLinesTakeTheirOptionsFromTheLineAndTheHashArguments) {
  const std::string noSetup = "LoadProgramSetup PSU not found 0";  // the .ini fallback, as in a launcher
  const LineCase cases[] = {
      {"no option of the set: no setup is loaded", "Filter\n", {}, {"Run 1 0 1"}, "", 0},
      {"/S is no batch option and changes nothing", "Filter /S\n", {}, {"Run 1 0 1"}, "", 0},
      {"keywords in any case and from %1",
       "filter /Xa\nFILTER /Xb\n%1 /Xc\n",
       {"fIlTeR"},
       {noSetup, "SetExtraOptions a", "Run 1 0 1", noSetup, "SetExtraOptions b", "Run 1 0 1", noSetup,
        "SetExtraOptions c", "Run 1 0 1"},
       "",
       0},
      {"/W opens the sheet without starting it, /M minimizes only without /W",
       "Filter /W /M\nFilter /M\n",
       {},
       {noSetup, "Run 0 0 1", noSetup, "Run 1 1 1"},
       "",
       0},
      {"setters in the launcher's order, /P from the line",
       "Filter /X\"x y\" /Fone.cnv /Aapp /O/tmp/ /Ia*.cnv /P\"my setup.psa\"\n",
       {},
       {"LoadProgramSetup my setup.psa 1", "SetInputFiles a*.cnv", "SetOutputDir /tmp", "SetNameAppend app",
        "SetOutputFile one.cnv", "SetExtraOptions x y", "Run 1 0 1"},
       "",
       0},
      {"'#' arguments reach module lines; the line's own option wins",
       "Filter /Ioriginal\nFilter /Xline\n",
       {"#Xhash", "#Ahash"},
       {noSetup, "SetInputFiles original", "SetNameAppend hash", "SetExtraOptions hash", "Run 1 0 1", noSetup,
        "SetNameAppend hash", "SetExtraOptions line", "Run 1 0 1"},
       "",
       0},
      {"/C is an option of the instrument modules only", "Filter /Cx.con\n", {}, {"Run 1 0 1"}, "", 0},
      {"/D pauses between lines, never after the last one",
       "Filter /D\nFilter /D",
       {},
       {noSetup, "Run 1 0 1", noSetup, "Run 1 0 1"},
       "Batch Run Paused: Filter program, on line 1, has finished processing.\nDo you want to continue?\n",
       0},
      {"/D on a last line that has a line end", "Filter /D\n", {}, {noSetup, "Run 1 0 1"}, "", 0},
      {"a refused setter halts the run before Run",
       "Filter /Irefuse\nFilter\n",
       {},
       {noSetup, "SetInputFiles refuse"},
       "Recording Module: The input files were refused.\nBatch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"an incomplete run halts with the module's file number",
       "@ comment\nFilter /Xfail=2\nFilter\n",
       {},
       {noSetup, "SetExtraOptions fail=2", "Run 1 0 1"},
       "Batch Run Halted: %B halted on line 2, file 3.\n",
       1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetResumePoint();
    const std::string batch = WriteBatch(c.batch);
    std::vector<std::string> args{batch};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = RunRunner(args);
    std::string errors = c.errors;
    if (const std::size_t at = errors.find("%B"); at != std::string::npos) errors.replace(at, 2, batch);
    EXPECT_EQ(run.errors, errors);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
}

TEST_F(BatchLinesTest, ArgumentsWithBlanksReachTheRunAsGiven) {
  // A batch file whose path holds a blank, a %1 holding one, and a '#' option holding one.
  const std::string batch =
      home_.WriteFile("cruise 1/run.bat", "Filter /I%1\necho %1 > \"" + work_.string() + "/args.txt\"\n").string();
  const ProcessResult run = RunRunner({batch, "leg 2/*.cnv", "#A_x y"});
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(TakeCalls(), (Calls{"LoadProgramSetup PSU not found 0", "SetInputFiles leg 2/*.cnv", "SetNameAppend _x y",
                                "Run 1 0 1"}));
  EXPECT_EQ(WorkFile("args.txt"), "leg 2/*.cnv\n") << "one word for the shell, not a pattern";
  EXPECT_EQ(StoredResumePoint(), "run completed|0|0");
}

TEST_F(BatchLinesTest, TheInstrumentModulesTakeSlashCAndNeedInputFilesWithIt) {
  RegisterRecordingModule(6);
  const std::string batch = WriteBatch("RawDecode /Cship.con /Iraw*.hex\nrawdecode /Cship.con\n");
  const ProcessResult run = RunRunner({batch});
  EXPECT_EQ(TakeCalls(), (Calls{"LoadProgramSetup PSU not found 0", "SetInstrumentPath ship.con",
                                "SetInputFiles raw*.hex", "Run 1 0 1", "LoadProgramSetup PSU not found 0",
                                "SetInstrumentPath ship.con"}));
  EXPECT_EQ(run.errors, "Raw Decode: Must specify input files when an instrument configuration is specified.\n"
                        "Batch Run Halted: " + batch + " halted on line 2, file 1.\n");
  EXPECT_EQ(run.exit_code, 1);
}

TEST_F(BatchLinesTest, CommentsAndEmptyLinesAreSkippedAndEveryOtherLineRunsInTheShell) {
  const std::string batch = WriteBatch(
      "@echo comment > comment.txt\n"
      "\n"
      " \t \n"
      "  @ 2>/dev/null; echo shell > blanks-then-at.txt\n"
      "echo %1 \"%2\" > args.txt\n"
      "echo plain > plain.txt\r\n"
      "echo to-stderr >&2\n"
      "sleep 1; echo first > first.txt\n"
      "cp first.txt second.txt\n"
      "exit 3\n"
      "kill -KILL $$\n"
      "echo after-a-failed-command > last.txt");
  const ProcessResult run = RunRunner({batch, "one two", "three", "#Xhash"});
  // The command's output is the runner's own; a command that failed is named, and the run
  // goes on but does not end as a success.
  EXPECT_EQ(run.errors, "to-stderr\n" + batch + ", line 10: the command ended with exit status 3: exit 3\n" + batch +
                            ", line 11: the command was ended by signal 9: kill -KILL $$\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_FALSE(WorkFileExists("comment.txt"));
  EXPECT_EQ(WorkFile("blanks-then-at.txt"), "shell\n");
  EXPECT_EQ(WorkFile("args.txt"), "one two three\n") << "arguments keep their quotes";
  EXPECT_EQ(WorkFile("plain.txt"), "plain\n") << "no '#' option on a shell line, and CR LF is one line end";
  EXPECT_EQ(WorkFile("second.txt"), "first\n") << "a shell line has ended before the next line runs";
  EXPECT_EQ(WorkFile("last.txt"), "after-a-failed-command\n") << "a command's exit status does not halt";
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(StoredResumePoint(), "run completed|0|0") << "every line ran: nothing to resume";
}

TEST_F(BatchLinesTest, BadParametersStopTheRunWithTheirBoxAndNothingMoreRuns) {
  struct Case {
    std::string line;
    std::string box;
  } cases[] = {
      {"echo %0", "Batch Run Error, line 2: Invalid parameter: %0\n\necho %0\n"},
      {"echo 100%%", "Batch Run Error, line 2: Invalid parameter: %%\n\necho 100%%\n"},
      {"echo 100%", "Batch Run Error, line 2: Invalid parameter: %\n\necho 100%\n"},
      {"echo %2", "Batch Run Error, line 2: Parameter was not specified: %2\n\necho %2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ForgetResumePoint();
    const std::string batch = WriteBatch("echo before > before.txt\n" + c.line + "\necho after > after.txt\n");
    const ProcessResult run = RunRunner({batch, "only-one"});
    EXPECT_EQ(run.errors, c.box);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(WorkFileExists("before.txt"));
    EXPECT_FALSE(WorkFileExists("after.txt"));
    EXPECT_EQ(StoredResumePoint(), batch + "|2|1");
  }
}

TEST_F(BatchLinesTest, ALineTooLongToRunIsRefusedWholeAndNothingOfItRuns) {
  const std::string longText(1010, 'x');
  struct Case {
    std::string line;
    std::vector<std::string> args;
    std::string form;
  } cases[] = {
      {"echo " + longText + "yyyyyyyyyy > long.txt", {}, "once its parameters are replaced"},
      {"echo %1 > long.txt", {longText + "yyyyyyyyyyyyyyyy"}, "once its parameters are replaced"},
      {"Filter /I" + longText, {"#Xhash"}, "with the '#' options appended"},
      {"echo " + longText + " > a", {}, "as a shell command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ForgetResumePoint();
    const std::string batch = WriteBatch(c.line + "\necho after > after.txt\n");
    std::vector<std::string> args{batch};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = RunRunner(args);
    EXPECT_EQ(run.errors, "Batch Run Error, line 1: The line is longer than 1023 characters " + c.form +
                              ", so no part of it was run.\n\n" + c.line + "\n");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(WorkFileExists("long.txt"));
    EXPECT_FALSE(WorkFileExists("a"));
    EXPECT_FALSE(WorkFileExists("after.txt"));
    EXPECT_TRUE(TakeCalls().empty());
  }
}

TEST_F(BatchLinesTest, TheRunnersOwnCommandLineErrors) {
  home_.WriteFile("work/folder/x", "");
  struct Case {
    std::vector<std::string> args;
    std::string errors;
  } cases[] = {
      {{}, "Error: Batch file not specified.\n"},
      {{"\"run.bat"}, "Error: \"run.bat could not be opened.\n"},
      {{"missing.bat"}, "Error: missing.bat could not be opened.\n"},
      {{"folder"}, "Error: folder could not be opened.\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunRunner(c.args);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.exit_code, 1);
  }
  for (const std::string& section : ReadProfileSections(kSuiteIniName))
    EXPECT_NE(section.rfind("Batch", 0), 0u) << "no run, no resume point: " << section;
}

TEST_F(BatchLinesTest, WithoutTheShellOnPathAShellLineHalts) {
  const std::string batch = WriteBatch("Filter\necho hello\n");
  const std::string path = std::getenv("PATH");
  setenv("PATH", (home_.root() / "no-shell-here").c_str(), 1);
  const ProcessResult run = RunRunner({batch});
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(run.errors, "Batch Run Error, line 2: Cannot run: echo hello\n\nsh was not found in your PATH environment "
                        "variable.\nBatch Run Halted: " + batch + " halted on line 2, file 1.\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(TakeCalls(), Calls{"Run 1 0 1"});
}

}  // namespace
}  // namespace castflow::test
