// BatchRunner as a real process on batch files of every form a user or an accident may
// give it: the line ends of other systems, an editor's marks, an empty file, a file of
// zeros with no line end, and things that are not files at all.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/batch_runner/batch_fixture.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class BatchFileFormsTest : public BatchFixture {};

TEST_F(BatchFileFormsTest, EveryLineRunsWhateverItsLineEndAndTheMarksAroundTheText) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> made;  // files the lines wrote, each holding its own name
  } cases[] = {
      {"empty file", "", {}},
      {"CR alone", "echo a > a\recho b > b\r", {"a", "b"}},
      {"CR alone, last line without one", "echo a > a\recho b > b", {"a", "b"}},
      {"CR LF, LF and CR mixed", "echo a > a\r\necho b > b\necho c > c\r\r\necho d > d", {"a", "b", "c", "d"}},
      {"byte-order mark", "\xEF\xBB\xBF" "echo a > a\r\necho b > b\r\n", {"a", "b"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"Ctrl-Z at the end", "echo a > a\r\necho b > b\r\n\x1a", {"a", "b"}},
      {"Ctrl-Z right after the last line", "echo a > a\r\necho b > b\x1a", {"a", "b"}},
      {"comment of the limit's length", "@" + std::string(1022, 'x') + "\necho a > a\n", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"a", "b", "c", "d"}) fs::remove(work_ / name);
    ForgetResumePoint();
    const std::string batch = WriteBatch(c.text);
    const ProcessResult run = RunRunner({batch});
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::string> made;
    for (const char* name : {"a", "b", "c", "d"})
      if (WorkFileExists(name)) {
        made.push_back(name);
        EXPECT_EQ(WorkFile(name), std::string(name) + "\n");
      }
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(StoredResumePoint(), "run completed|0|0");
  }
}

// A file of zeros (a sparse file of some megabytes, as a damaged disk or a wrong name may
// give) holds one line far longer than the limit: it is refused at its first 1023
// characters, not read whole into memory, and the run fails.
TEST_F(BatchFileFormsTest, AFileOfZerosIsRefusedAtTheFirstLineLongerThanTheLimit) {
  const std::string batch = WriteBatch("");
  ASSERT_EQ(::truncate(batch.c_str(), 8 << 20), 0);
  const ProcessResult run = RunRunner({batch});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors.rfind("Batch Run Error, line 1: The line is longer than 1023 characters, so no part of it was "
                             "run.\n\n",
                             0),
            0u)
      << run.errors;
  EXPECT_EQ(StoredResumePoint(), batch + "|1|1");

  // The lines before a line too long run; none after it.
  ForgetResumePoint();
  WriteBatch("echo a > a\n" + std::string(5000, 'x') + "\necho b > b\n");
  const ProcessResult second = RunRunner({batch});
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_NE(second.errors.find("Batch Run Error, line 2: The line is longer than 1023"), std::string::npos);
  EXPECT_TRUE(WorkFileExists("a"));
  EXPECT_FALSE(WorkFileExists("b"));
}

// What is not a regular file is refused at once, not waited on: a FIFO nobody writes to
// and a device that never ends.
TEST_F(BatchFileFormsTest, AFifoOrADeviceIsRefusedAtOnce) {
  const std::string fifo = (work_ / "pipe.bat").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const ProcessResult run = RunRunner({path});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "Error: " + path + " could not be opened.\nNot a regular file\n");
  }
}

}  // namespace
}  // namespace castflow::test
