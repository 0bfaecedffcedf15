// Output files are put in place only when complete, and never destroy their input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engines/CnvFile/output_target.h"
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
  ASSERT_TRUE(target.Open(input, output));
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

TEST(OutputTarget, DiscardLeavesEverythingAsItWas) {
  TempHome home;
  auto input = home.WriteFile("d/in.cnv", "input");
  {
    OutputTarget target;
    ASSERT_TRUE(target.Open(input, home.root() / "d/new.cnv"));
    target.file().WriteLine("partial");
    target.Discard();
  }
  {
    OutputTarget target;  // destroyed without a commit
    ASSERT_TRUE(target.Open(input, home.root() / "d/new.cnv"));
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
    ASSERT_TRUE(target.Open(input, output));
    EXPECT_TRUE(target.IsInput()) << output;
  }
  OutputTarget other;
  ASSERT_TRUE(other.Open(input, home.root() / "d/IN.cnv"));  // another name on this file system
  EXPECT_FALSE(other.IsInput());
  // Writing through the link replaces the file it points at and keeps the link.
  OutputTarget through_link;
  ASSERT_TRUE(through_link.Open(input, home.root() / "d/link.cnv"));
  through_link.file().Write("result");
  ASSERT_TRUE(through_link.Commit());
  EXPECT_TRUE(fs::is_symlink(home.root() / "d/link.cnv"));
  EXPECT_EQ(ReadWholeFile(input), "result");
}

TEST(OutputTarget, AnOutputInAMissingDirectoryCannotBeOpened) {
  TempHome home;
  auto input = home.WriteFile("in.cnv", "input");
  OutputTarget target;
  EXPECT_FALSE(target.Open(input, home.root() / "missing/out.cnv"));
  EXPECT_FALSE(target.Open(input, home.root()));  // a directory
}

}  // namespace
}  // namespace castflow
