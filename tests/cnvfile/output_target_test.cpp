// Output files are put in place only when complete, and never destroy their input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engines/CnvFile/output_target.h"
#include "platform/msgbox/message_box.h"
#include "tests/support/leftover_temporary.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::TempHome;

int FilesIn(const fs::path& dir) {
  int n = 0;
  for (auto& entry : fs::directory_iterator(dir)) (void)entry, ++n;
  return n;
}

TEST(OutputTarget, CommitReplacesTheOutputAndKeepsItsPermissions) {
  TempHome home;
  auto input = home.WriteFile("d/in.cnv", "input");
  auto output = home.WriteFile("d/out.cnv", "old output");
  ::chmod(output.c_str(), 0640);
  OutputTarget target;
  ASSERT_TRUE(target.Open(input, output, OutputKind::kSameAsInput, {}));
  EXPECT_FALSE(target.IsInput());
  target.file().WriteLine("new");
  EXPECT_EQ(ReadWholeFile(output), "old output");  // nothing in place before the commit
  ASSERT_TRUE(target.Commit());
  EXPECT_EQ(ReadWholeFile(output), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(output.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(home.root() / "d"), 2);
}

// A sweep of leftovers in the output folder (another writer's, in this or another process)
// never takes a temporary whose writer is still at work: not while it is written, not once
// the writer has closed or finished it, up to its rename. One whose writer is gone goes.
TEST(OutputTarget, ASweepTakesOnlyTemporariesNobodyOwns) {
  TempHome home;
  auto input = home.WriteFile("d/in.cnv", "input");
  const fs::path dir = home.root() / "d";
  const std::string leftover = test::LeaveKilledWritersTemporary(dir);
  struct Step {
    const char* what;
    std::function<bool(OutputTarget&)> before_sweep;
  };
  const Step steps[] = {
      {"while written", [](OutputTarget&) { return true; }},
      {"closed by its writer", [](OutputTarget& t) { return t.file().Close(); }},
      {"finished, waiting for its rename", [](OutputTarget& t) { return t.Finish(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    OutputTarget target;
    ASSERT_TRUE(target.Open(input, dir / "out.cnv", OutputKind::kOtherThanInput, {}));
    target.file().WriteLine(step.what);
    ASSERT_TRUE(step.before_sweep(target));
    RemoveLeftoverTemporaries(dir);
    ASSERT_TRUE(target.Commit());
    EXPECT_EQ(ReadWholeFile(dir / "out.cnv"), std::string(step.what) + "\r\n");
  }
  EXPECT_FALSE(fs::exists(dir / leftover));
  EXPECT_EQ(FilesIn(dir), 2);
}

TEST(OutputTarget, DiscardLeavesEverythingAsItWas) {
  TempHome home;
  auto input = home.WriteFile("d/in.cnv", "input");
  {
    OutputTarget target;
    ASSERT_TRUE(target.Open(input, home.root() / "d/new.cnv", OutputKind::kSameAsInput, {}));
    target.file().WriteLine("partial");
    target.Discard();
  }
  {
    OutputTarget target;  // destroyed without a commit
    ASSERT_TRUE(target.Open(input, home.root() / "d/new.cnv", OutputKind::kSameAsInput, {}));
  }
  EXPECT_FALSE(fs::exists(home.root() / "d/new.cnv"));
  EXPECT_EQ(FilesIn(home.root() / "d"), 1);
}

TEST(OutputTarget, TheSameFileIsRecognisedByIdentity) {
  TempHome home;
  auto input = home.WriteFile("d/in.cnv", "input");
  fs::create_symlink(input, home.root() / "d/link.cnv");
  fs::create_hard_link(input, home.root() / "d/hard.cnv");
  const fs::path same[] = {input, home.root() / "d/../d/in.cnv", home.root() / "d/link.cnv",
                           home.root() / "d/hard.cnv"};
  for (const fs::path& output : same) {
    OutputTarget target;
    ASSERT_TRUE(target.Open(input, output, OutputKind::kSameAsInput, {}));
    EXPECT_TRUE(target.IsInput()) << output;
  }
  OutputTarget other;
  ASSERT_TRUE(other.Open(input, home.root() / "d/IN.cnv", OutputKind::kSameAsInput, {}));  // another name on this file system
  EXPECT_FALSE(other.IsInput());
  // Writing through the link replaces the file it points at and keeps the link.
  OutputTarget through_link;
  ASSERT_TRUE(through_link.Open(input, home.root() / "d/link.cnv", OutputKind::kSameAsInput, {}));
  through_link.file().Write("result");
  ASSERT_TRUE(through_link.Commit());
  EXPECT_TRUE(fs::is_symlink(home.root() / "d/link.cnv"));
  EXPECT_EQ(ReadWholeFile(input), "result");
}

TEST(OutputTarget, AnOutputInAMissingDirectoryCannotBeOpened) {
  TempHome home;
  auto input = home.WriteFile("in.cnv", "input");
  OutputTarget target;
  const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
  EXPECT_FALSE(target.Open(input, home.root() / "missing/out.cnv", OutputKind::kSameAsInput, {}));
  EXPECT_FALSE(target.Open(input, home.root(), OutputKind::kSameAsInput, {}));  // a directory
  SetMessageBoxHandler(previous);
}

// An output of another kind than its input never replaces it, by whatever name it reaches
// it; a file of the same kind may (an in-place run), and other files are written as usual.
TEST(OutputTarget, AnOutputOfAnotherKindIsRefusedOverItsInput) {
  struct Case {
    const char* output;  // relative to the test folder
    OutputKind kind;
    bool opens;
  };
  const Case cases[] = {
      {"raw/c8.hex", OutputKind::kOtherThanInput, false},         // the input itself
      {"out/c8.cnv", OutputKind::kOtherThanInput, false},         // a link to it
      {"out/hard.cnv", OutputKind::kOtherThanInput, false},       // a hard link to it
      {"raw/../raw/c8.hex", OutputKind::kOtherThanInput, false},  // another spelling
      {"out/c8.cnv", OutputKind::kSameAsInput, true},             // in place through the link
      {"out/other.cnv", OutputKind::kOtherThanInput, true},       // a file of its own
      {"out/dangling.cnv", OutputKind::kOtherThanInput, true},    // a link to no file
  };
  for (const Case& c : cases) {
    TempHome home;
    const fs::path input = home.WriteFile("raw/c8.hex", "raw scans\r\n");
    fs::create_directories(home.root() / "out");
    fs::create_symlink("../raw/c8.hex", home.root() / "out/c8.cnv");
    fs::create_hard_link(input, home.root() / "out/hard.cnv");
    fs::create_symlink("../raw/none.hex", home.root() / "out/dangling.cnv");
    const fs::path output = home.root() / c.output;
    std::vector<std::string> messages;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
      messages.push_back(request.text);
      return IDOK;
    });
    {
      OutputTarget target;
      ASSERT_EQ(target.Open(input, output, c.kind, {}), c.opens) << c.output;
      if (c.opens) {
        target.file().Write("converted");
        EXPECT_TRUE(target.Commit()) << c.output;
      }
    }
    SetMessageBoxHandler(previous);
    if (c.opens) {
      EXPECT_TRUE(messages.empty()) << c.output;
      continue;
    }
    EXPECT_EQ(ReadWholeFile(input), "raw scans\r\n") << c.output;
    ASSERT_EQ(messages.size(), 1u) << c.output;
    EXPECT_EQ(messages[0], "Error, output file " + output.string() + " is the input file " + input.string())
        << c.output;
    EXPECT_TRUE(fs::is_symlink(home.root() / "out/c8.cnv"));
    EXPECT_EQ(FilesIn(home.root() / "out"), 3) << "no temporary file is left";
  }
}

}  // namespace
}  // namespace castflow
