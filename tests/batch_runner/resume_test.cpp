// Resuming an interrupted batch run: the point a halted, cancelled or killed run leaves for
// its batch file, and what each answer to the resume question does.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "apps/batch_runner/batch_runner.h"
#include "apps/batch_runner/resume_point.h"
#include "platform/msgbox/message_box.h"
#include "tests/batch_runner/batch_fixture.h"
#include "tests/support/answer_script.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

std::string ResumeQuestion(const std::string& batch, int line, int file) {
  return "Do you want to resume processing your batch file,\n" + batch +
         ", from the point of interruption?\n\nPress 'Yes' to resume processing from line " + std::to_string(line) +
         ", file " + std::to_string(file) + ".\nPress 'No' to start at the beginning of the batch file.";
}

constexpr const char* kResumeCaption = "Prior Batch Run Was Interruped";

class ResumeTest : public BatchFixture {};

TEST_F(ResumeTest, AModuleThatRefusesItsInputHaltsTheRunAndTheNextRunResumesThere) {
  // The bin averaging module with a setup of its own; its input folder is empty at first.
  const fs::path setupDir = home_.root() / "setup";
  const fs::path in = home_.root() / "in";
  const fs::path out = home_.root() / "out";
  for (const fs::path& dir : {setupDir, in, out}) fs::create_directories(dir);
  RunProgram("LayerMeanCmd", {}, setupDir);  // writes the default LayerMean.psa there
  ASSERT_TRUE(fs::exists(setupDir / "LayerMean.psa"));
  const std::string pattern = (in / "*.cnv").string();
  const std::string batch = WriteBatch("echo one >> log.txt\nLayerMean /P" + (setupDir / "LayerMean.psa").string() +
                                       " /I" + pattern + " /O" + out.string() + "\necho three >> log.txt\n");

  ProcessResult run = RunRunner({batch});
  EXPECT_EQ(run.errors, "Command Line Error, '/I' Option: Must terminate the Layer Mean program.\nNo input files were "
                        "found using " + pattern + ".\nBatch Run Halted: " + batch + " halted on line 2, file 1.\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(StoredResumePoint(), batch + "|2|1");
  EXPECT_EQ(WorkFile("log.txt"), "one\n");

  // With its input in place, the next run asks; without a display the default answer
  // (Yes) resumes at line 2, and line 1 does not run again.
  std::string error;
  ASSERT_TRUE(sample::WriteSampleCast((in / "cast01.cnv").string(), {}, &error)) << error;
  run = RunRunner({batch});
  EXPECT_EQ(run.errors, std::string(kResumeCaption) + ": " + ResumeQuestion(batch, 2, 1) + "\nAnswer taken: Yes\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(WorkFile("log.txt"), "one\nthree\n");
  EXPECT_TRUE(fs::exists(out / "cast01.cnv"));
  EXPECT_EQ(StoredResumePoint(), "run completed|0|0");

  run = RunRunner({batch});
  EXPECT_EQ(run.errors, "") << "a completed run leaves nothing to resume";
  EXPECT_EQ(WorkFile("log.txt"), "one\nthree\none\nthree\n");
}

TEST_F(ResumeTest, TheAnswersToTheResumeQuestion) {
  const std::string batch = WriteBatch("Filter /Xa\nFilter /Xb\n");
  const std::string setup = "LoadProgramSetup PSU not found 0";
  struct Case {
    int answer;
    Calls calls;
    int exit_code;
    std::string stored;
  } cases[] = {
      // Yes: the module's own record of finished files says which files of the line are done.
      {IDYES, {setup, "SetExtraOptions b", "Run 1 0 1"}, 0, "run completed|0|0"},
      {IDNO,
       {setup, "SetExtraOptions a", "SetLastProcessed 0", "Run 1 0 1", setup, "SetExtraOptions b",
        "SetLastProcessed 0", "Run 1 0 1"},
       0,
       "run completed|0|0"},
      {IDCANCEL, {}, 1, batch + "|2|3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(batch::WriteResumePoint(batch, 2, 3));
    {
      MessageBoxScript boxes;
      boxes.Expect(kResumeCaption, ResumeQuestion(batch, 2, 3), c.answer);
      EXPECT_EQ(batch::RunBatchRunner({batch}), c.exit_code);
    }
    EXPECT_EQ(TakeCalls(), c.calls);
    EXPECT_EQ(StoredResumePoint(), c.stored);
  }
}

TEST_F(ResumeTest, NothingIsAskedForAnotherSpellingOfThePathOrAStoredFirstLine) {
  const std::string batch = WriteBatch("Filter\n");
  for (const auto& [path, line, file] : {std::tuple<std::string, int, int>{(work_ / "." / "run.bat").string(), 2, 1},
                                         {(work_ / "RUN.bat").string(), 2, 1},
                                         {batch, 1, 1}}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(batch::WriteResumePoint(path, line, file));
    MessageBoxScript boxes;  // any box fails the test
    EXPECT_EQ(batch::RunBatchRunner({batch}), 0);
    EXPECT_EQ(TakeCalls(), Calls{"Run 1 0 1"});
  }
}

TEST_F(ResumeTest, TheResumePointIsThatOfTheBatchFileByItsAbsolutePath) {
  // Two batch files named run.bat, each run from its own folder by that name.
  const fs::path a = home_.root() / "A";
  const fs::path b = home_.root() / "B";
  const std::string batchA = home_.WriteFile("A/run.bat", "echo a1 >> a.txt\nFilter /Xfail=0\n").string();
  home_.WriteFile("B/run.bat", "echo b1 > b1.txt\necho b2 > b2.txt\n");

  ProcessResult run = RunProgram("BatchRunner", {"run.bat"}, a);
  EXPECT_EQ(run.errors, "Batch Run Halted: " + batchA + " halted on line 2, file 1.\n");
  EXPECT_EQ(StoredResumePoint(batchA), batchA + "|2|1");

  // The same file typed another way is the same batch file: resumed at its line 2.
  run = RunProgram("BatchRunner", {"./run.bat"}, a);
  EXPECT_EQ(run.errors, std::string(kResumeCaption) + ": " + ResumeQuestion(batchA, 2, 1) +
                            "\nAnswer taken: Yes\nBatch Run Halted: " +
                            batchA + " halted on line 2, file 1.\n");
  EXPECT_EQ(ReadWholeFile(a / "a.txt"), "a1\n") << "line 1 did not run again";

  // Another file of the same name is not asked about and runs from its first line.
  run = RunProgram("BatchRunner", {"run.bat"}, b);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(fs::exists(b / "b1.txt"));
  EXPECT_TRUE(fs::exists(b / "b2.txt"));
  // ... and its completed run leaves the first one's point alone.
  EXPECT_EQ(StoredResumePoint(batchA), batchA + "|2|1");
  run = RunProgram("BatchRunner", {"run.bat"}, a);
  EXPECT_EQ(run.errors, std::string(kResumeCaption) + ": " + ResumeQuestion(batchA, 2, 1) +
                            "\nAnswer taken: Yes\nBatch Run Halted: " + batchA + " halted on line 2, file 1.\n");
  TakeCalls();
}

// Waits until the file exists; false after 20 s.
bool WaitForFile(const fs::path& file) {
  for (int i = 0; i < 400 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(file);
}

TEST_F(ResumeTest, ARunnerEndedDuringALineResumesAtThatLine) {
  const std::string batch = WriteBatch(
      "echo one > one.txt\n"
      "Filter\n"
      "echo $$ > shell.pid; [ -f resumed ] || sleep 30\n"
      "echo four > four.txt\n");
  for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(signal);
    ForgetResumePoint();
    for (const char* name : {"one.txt", "shell.pid", "resumed", "four.txt"}) fs::remove(work_ / name);
    StartedProgram started = StartProgram("BatchRunner", {batch}, work_);
    ASSERT_TRUE(WaitForFile(work_ / "shell.pid"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the shell is in its sleep
    const pid_t shellGroup = std::stoi(WorkFile("shell.pid"));
    kill(started.pid, signal);
    if (signal == SIGKILL) kill(-shellGroup, SIGKILL);  // nobody is left to end the command
    const auto before = std::chrono::steady_clock::now();
    const ProcessResult run = FinishProgram(started);
    // The sleep shares the runner's standard error: it ended with the runner, not 30 s later.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    if (signal != SIGKILL) {
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.errors, "Batch run of " + batch + " stopped by a signal on line 3, file 1; run it again to resume there.\n");
    }
    EXPECT_FALSE(WorkFileExists("four.txt"));
    EXPECT_EQ(StoredResumePoint(), batch + "|3|1");
    EXPECT_EQ(TakeCalls(), Calls{"Run 1 0 1"});

    fs::remove(work_ / "one.txt");
    home_.WriteFile("work/resumed", "");
    const ProcessResult resumed = RunRunner({batch});
    EXPECT_EQ(resumed.errors, std::string(kResumeCaption) + ": " + ResumeQuestion(batch, 3, 1) + "\nAnswer taken: Yes\n");
    EXPECT_EQ(resumed.exit_code, 0);
    EXPECT_FALSE(WorkFileExists("one.txt")) << "lines before the point do not run again";
    EXPECT_EQ(WorkFile("four.txt"), "four\n");
    EXPECT_TRUE(TakeCalls().empty());
  }
}

}  // namespace
}  // namespace castflow::test
