// BatchRunner as a real process without a display: what each kind of line does, the
// runner's arguments, and the boxes (on standard error) that stop a run.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/batch_runner/batch_help.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/batch_runner/batch_fixture.h"

namespace castflow::test {
namespace {

using Calls = std::vector<std::string>;

// SetUp has already registered the recording module for 9, the one the Filter lines below reach,
// so their calls can be read without more preparation. A test with RawDecode lines has to register
// 6 as well.
class BatchLinesTest : public BatchFixture {};

// Runs every case's batch file and compares the module calls, the boxes and the status.
struct LineCase {
  const char* what;
  std::string batch;
  std::vector<std::string> args;  // after the batch file
  // Compared in the order they were made; empty when the run must halt before the module is
  // called.
  Calls calls;                    // of the recording module
  // %B in it stands for the batch file's path, known only once the file is written. Only the first
  // %B is replaced, so a text may hold it once.
  std::string errors;             // standard error, the boxes as "caption: text"
  int exit_code;
};

// Each case pins both sides of a module line: what the module was told, in which order, and what
// the user sees. The setters follow a fixed order whatever the order on the line: setup, input
// files, output folder, name append, output file, extra options, then Run.
TEST_F(BatchLinesTest, ModuleLinesTakeTheirOptionsFromTheLineAndTheHashArguments) {
  // Expected when a line has an option of the set but no /P: /M or /D alone is enough. A plain
  // Filter line, or one with only /S, records Run and nothing before it.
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
      {"quoted whole, an option is one option; %1 stays inside the word where it stands",
       "Filter \"/O%1/out\" /I%1/in/*.cnv \"/Aa b\"\n",
       {"/data/cruise 1"},
       {noSetup, "SetInputFiles /data/cruise 1/in/*.cnv", "SetOutputDir /data/cruise 1/out", "SetNameAppend a b",
        "Run 1 0 1"},
       "",
       0},
      // Whatever a line holds that the module's line does not take halts the run before the
      // module is even created: a mistyped option must not fall back to the stored setup.
      {"/C is an option of the instrument modules only",
       "Filter /Cx.con\n",
       {},
       {},
       "Command Line Error, '/C' Option: Must terminate the Filter program.\n'/Cx.con': /C is not an option here. "
       "The options are /P /I /O /A /F /X /W /M /D.\nNothing was run.\nBatch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"an unknown letter", "Filter /Qout /Ia*.cnv\nFilter\n", {}, {},
       "Command Line Error, '/Q' Option: Must terminate the Filter program.\n'/Qout': /Q is not an option here. "
       "The options are /P /I /O /A /F /X /W /M /D.\nNothing was run.\nBatch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"an unknown letter whose value %1 gives with a blank is quoted whole", "Filter /Q%1/out /Ia*.cnv\n",
       {"/data/cruise 1"}, {},
       "Command Line Error, '/Q' Option: Must terminate the Filter program.\n'/Q\"/data/cruise 1/out\"': /Q is not an "
       "option here. The options are /P /I /O /A /F /X /W /M /D.\nNothing was run.\n"
       "Batch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"a value written apart from its letter", "Filter /Ia*.cnv /O out\n", {}, {},
       "Command Line Error, '/O' Option: Must terminate the Filter program.\n/O is given no value. The value goes "
       "right behind the letter, with no blank: /Ovalue, or \"/Ovalue with blanks\".\nNothing was run.\n"
       "Batch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"an empty '#' option", "Filter /Ia*.cnv\n", {"#A"}, {},
       "Command Line Error, '/A' Option: Must terminate the Filter program.\n/A is given no value. The value goes "
       "right behind the letter, with no blank: /Avalue, or \"/Avalue with blanks\".\nNothing was run.\n"
       "Batch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"a word that is no option", "Filter /Ia*.cnv words\n", {}, {},
       "Command Line Error: Must terminate the Filter program.\n'words' is not an option. Each option is '/' or "
       "'-', its letter and its value right behind the letter (/O/data/out, \"/I/data/cruise 1/*.cnv\"); the "
       "options are /P /I /O /A /F /X /W /M /D.\nNothing was run.\nBatch Run Halted: %B halted on line 1, file 1.\n",
       1},
      {"/D pauses between lines, never after the last one",
       "Filter /D\nFilter /D",
       {},
       {noSetup, "Run 1 0 1", noSetup, "Run 1 0 1"},
       "Batch Run Paused: Filter program, on line 1, has finished processing.\nDo you want to continue?\n"
       "Answer taken: Yes\n",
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
    // All cases share one batch path, and a case that halts leaves a resume point there. Without
    // this the next case would be asked about resuming and its expected boxes would not match.
    ForgetResumePoint();
    const std::string batch = WriteBatch(c.batch);
    std::vector<std::string> args{batch};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = RunRunner(args);
    std::string errors = c.errors;
    // Cases that end without a halt have no %B, so their text is compared as it stands.
    if (const std::size_t at = errors.find("%B"); at != std::string::npos) errors.replace(at, 2, batch);
    EXPECT_EQ(run.errors, errors);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // Reading the calls also removes the log, so the next case starts with none. It has to happen
    // in every case, even where no call is expected.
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
  // RawDecode lines go to module 6, which SetUp leaves unregistered.
  RegisterRecordingModule(6);
  // The second line differs in having no /I, and its lower-case keyword still finds the module.
  // The check for input files comes after the setup is loaded and the instrument path is set, so
  // those two calls are recorded for it, but no Run.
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
  // The last command succeeds, so this status can only come from the two failures before it, which
  // the runner has to remember to the end.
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

// A percent sign has no escape form: "%%" is refused just as "%0" and a lone "%" are. "%2" is well
// formed, but the run is given one argument only, so it gets a message of its own.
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
    // The bad line stands in the middle to show that lines are checked as they are reached: the
    // one before it has already run when the box comes up.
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
  // With 1010 characters, "echo " in front and " > a" behind make 1019, four below the limit of
  // 1023. Such a line passes the check at reading and goes over only by what the runner adds
  // later.
  const std::string longText(1010, 'x');
  // A line longer than the limit in the file is refused as it is read (its first 1023
  // characters are all that is read of it); the others once they are made up.
  struct Case {
    // The five lines fail at different stages. The first is over 1023 as written. The second has
    // 18 characters, but with the 1010 and more of %1 in place it passes 1026. The third has 1019,
    // and " /Xhash" brings it to 1026. The fourth, also 1019, goes over when made into a shell
    // command. The last, of ten megabytes, shows that length alone does not change how a line is
    // refused at reading.
    std::string line;
    std::vector<std::string> args;
    std::string form;  // empty: refused as it is read
  } cases[] = {
      {"echo " + longText + "yyyyyyyyyy > long.txt", {}, ""},
      {"echo %1 > long.txt", {longText + "yyyyyyyyyyyyyyyy"}, "once its parameters are replaced"},
      {"Filter /I" + longText, {"#Xhash"}, "with the '#' options appended"},
      {"echo " + longText + " > a", {}, "as a shell command"},
      {"echo " + std::string(10 << 20, 'z'), {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ForgetResumePoint();
    const std::string batch = WriteBatch(c.line + "\necho after > after.txt\n");
    std::vector<std::string> args{batch};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = RunRunner(args);
    // The message quotes the line's first 200 characters and says how long it is.
    if (c.form.empty()) {
      // No total length is given here, because the rest of the line was not read.
      EXPECT_EQ(run.errors, "Batch Run Error, line 1: The line is longer than 1023 characters, so no part of it was "
                            "run.\n\n" + c.line.substr(0, 200) + "...\n");
    } else {
      // The line is quoted as it stands in the batch file, before parameters or '#' options. So
      // the %1 case shows its 18 characters whole, and the Filter case ends with "(1019 characters
      // in all)".
      const std::string quoted = c.line.size() <= 200 ? c.line
                                                      : c.line.substr(0, 200) + "... (" +
                                                            std::to_string(c.line.size()) + " characters in all)";
      EXPECT_EQ(run.errors, "Batch Run Error, line 1: The line is longer than 1023 characters " + c.form +
                                ", so no part of it was run.\n\n" + quoted + "\n");
    }
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(WorkFileExists("long.txt"));
    EXPECT_FALSE(WorkFileExists("a"));
    EXPECT_FALSE(WorkFileExists("after.txt"));
    // The Filter line must be refused before its module gets a single call.
    EXPECT_TRUE(TakeCalls().empty());
  }
}

TEST_F(BatchLinesTest, TheRunnersOwnCommandLineErrors) {
  // Makes "folder" exist in the working folder, where the runner resolves relative names, so that
  // opening it fails as a directory and not as a missing file.
  home_.WriteFile("work/folder/x", "");
  struct Case {
    std::vector<std::string> args;
    std::string errors;
  } cases[] = {
      {{}, "Error: Batch file not specified.\n"},
      {{"\"run.bat"}, "Error: \"run.bat could not be opened.\nNo such file or directory\n"},
      {{"missing.bat"}, "Error: missing.bat could not be opened.\nNo such file or directory\n"},
      {{"folder"}, "Error: folder could not be opened.\nIs a directory\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunRunner(c.args);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.exit_code, 1);
  }
  // The rfind from position 0 is a test for a prefix: it returns 0 only when the section's name
  // begins with "Batch".
  for (const std::string& section : ReadProfileSections(kSuiteIniName))
    EXPECT_NE(section.rfind("Batch", 0), 0u) << "no run, no resume point: " << section;
}

TEST_F(BatchLinesTest, WithoutTheShellOnPathAShellLineHalts) {
  const std::string batch = WriteBatch("Filter\necho hello\n");
  // Copied into a string because the setenv below may overwrite or free the text that getenv
  // points to.
  const std::string path = std::getenv("PATH");
  // The runner inherits this process's environment, so the change has to be made here and undone
  // right after the run, or later tests would start without a usable PATH.
  setenv("PATH", (home_.root() / "no-shell-here").c_str(), 1);
  const ProcessResult run = RunRunner({batch});
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(run.errors, "Batch Run Error, line 2: Cannot run: echo hello\n\nsh was not found in your PATH environment "
                        "variable.\nBatch Run Halted: " + batch + " halted on line 2, file 1.\n");
  EXPECT_EQ(run.exit_code, 1);
  // The module line ran although sh could not be found: only the shell line depends on it.
  EXPECT_EQ(TakeCalls(), Calls{"Run 1 0 1"});
}

}  // namespace
}  // namespace castflow::test

namespace castflow::test {
namespace {

// A %1 reaches a shell command as the same text wherever it stands in the line and whatever
// it holds: quoted for sh according to its place, so that nothing in it is split, expanded
// or run.
TEST_F(BatchLinesTest, AShellLineGetsParametersAsTheSameTextWhereverTheyStand) {
  // Each text breaks a different kind of careless quoting: the double blank is lost when words are
  // split, the quotes close a quoted part early, the dollar and backquote forms expand or run, the
  // star matches file names, and the line break would start a new command. The three with "touch
  // pwned" leave a file behind if they are run.
  const std::string hostile[] = {"cruise  1", "it's", "say \"hi\" 'there'", "$HOME and ${PATH}", "`touch pwned`",
                                 "$(touch pwned)", "x; touch pwned", "*", "back\\slash", "a\nb"};
  // Each line writes the text of %1 into a file of its own; `expected` turns the text into
  // what the command writes.
  struct Place {
    // The lines call /bin/echo and not the shell's own echo, since some shells' built-in one
    // rewrites backslashes, which would spoil the comparison for "back\slash".
    const char* line;
    const char* file;
    // In the nested case the inner command's line end is dropped by the substitution and the outer
    // echo adds one, so "<" + t + ">\n" ends in a single line end. In the comment case the
    // parameter must leave no trace, even when its line break would otherwise end the comment and
    // make "b" a command.
    std::function<std::string(const std::string&)> expected;
  } places[] = {
      {"/bin/echo %1 > plain.txt", "plain.txt", [](const std::string& t) { return t + "\n"; }},
      {"/bin/echo \"%1\" > double.txt", "double.txt", [](const std::string& t) { return t + "\n"; }},
      {"/bin/echo 'before %1 after' > single.txt", "single.txt",
       [](const std::string& t) { return "before " + t + " after\n"; }},
      {"/bin/echo pre%1/out > path.txt", "path.txt", [](const std::string& t) { return "pre" + t + "/out\n"; }},
      {"/bin/echo \"$(/bin/echo \"<%1>\")\" > command.txt", "command.txt",
       [](const std::string& t) { return "<" + t + ">\n"; }},
      {"/bin/echo comment > comment.txt # %1", "comment.txt", [](const std::string&) { return "comment\n"; }},
  };
  std::string batch;
  for (const Place& place : places) batch += std::string(place.line) + "\n";
  // Written once for all texts; only the argument changes from run to run, and each line's ">"
  // replaces the file of the run before.
  const std::string batchFile = WriteBatch(batch);
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    ForgetResumePoint();
    const ProcessResult run = RunRunner({batchFile, text});
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_code, 0);
    for (const Place& place : places) EXPECT_EQ(WorkFile(place.file), place.expected(text)) << place.line;
    // The commands run in the working folder, so a "touch pwned" that got through would leave its
    // file here.
    EXPECT_FALSE(WorkFileExists("pwned")) << "text of a parameter was run";
  }
}

TEST_F(BatchLinesTest, AParameterWithABlankInsideAPathMakesOneFolder) {
  const std::string root = (work_ / "cruise 1").string();
  // One %1 stands inside quotes and one bare, and both must give the same folder. Split at the
  // blank, the bare one would ask mkdir for ".../work/cruise" and for "1/in" below the working
  // folder.
  const std::string batch = WriteBatch("mkdir -p \"%1/out\"\nmkdir -p %1/in\n");
  const ProcessResult run = RunRunner({batch, root});
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(std::filesystem::is_directory(work_ / "cruise 1" / "out"));
  EXPECT_TRUE(std::filesystem::is_directory(work_ / "cruise 1" / "in"));
  EXPECT_FALSE(std::filesystem::exists(work_ / "cruise")) << "the path was split at its blank";
}

// Every keyword with its module; the outside ones say that they are not in the suite.
TEST(BatchHelpTest, KeywordsOfOutsideModulesAreMarkedSo) {
  const std::string help = castflow::batch::BatchRunnerHelpText();
  // Keywords are padded to 16 characters, and the title behind them may differ, as with Trans and
  // Translate. The line end is part of each text, so "Layer Mean\n" is found only if no mark
  // follows the title.
  for (const char* line : {"  LayerMean       Layer Mean\n", "  BottleSummary   Bottle Summary\n",
                           "  Filter          Filter (an outside module, not part of the suite)\n",
                           "  Section         Section (an outside module, not part of the suite)\n",
                           "  Strip           Strip (an outside module, not part of the suite)\n",
                           "  Trans           Translate (an outside module, not part of the suite)\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << help;
  }
  EXPECT_EQ(help.find("Layer Mean (an outside"), std::string::npos);
}

TEST_F(BatchLinesTest, HelpListsTheLineFormsAndKeywordsAndRunsNothing) {
  const std::filesystem::path suiteIni = castflow::SettingsDirectory() / castflow::kSuiteIniName;
  // A settings file that does not exist reads as empty text, so the comparison also works when
  // nothing has been stored yet.
  const auto settingsText = [&] { return std::filesystem::exists(suiteIni) ? ReadWholeFile(suiteIni) : std::string(); };
  const std::string settingsBefore = settingsText();
  for (const char* help : {"--help", "-h", "/?"}) {
    SCOPED_TRACE(help);
    const ProcessResult run = RunRunner({help});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.errors, "");
    // Holds only because this test writes no batch file first: SetUp leaves the working folder
    // empty.
    EXPECT_TRUE(std::filesystem::is_empty(work_)) << "nothing written in the working folder";
    EXPECT_EQ(settingsText(), settingsBefore) << "nothing recorded";
  }
}

}  // namespace
}  // namespace castflow::test
