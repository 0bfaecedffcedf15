/*
 * Checks wildcard matching, the directory search built on patterns, the lookup of files that
 * belong to a cast, and the test whether two paths lead to one file. Apart from the pure matching
 * cases, the tests work on real files in a temporary directory. Several expectations rely on a
 * file system that tells upper from lower case.
 */
#include "platform/toolbox/file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/toolbox/file_identity.h"
#include "tests/support/temp_home.h"

namespace {

using castflow::FindFiles;
using castflow::FoundFile;

// Keeps the order of the search result, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<FoundFile>& found) {
  std::vector<std::string> names;
  for (const FoundFile& f : found) names.push_back(f.name);
  return names;
}

TEST(FileSearch, WildcardMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.cnv", "cast01.cnv", true},     {"*.cnv", "CAST01.CNV", true},  {"*.cnv", "cast01.cnv.bak", false},
      {"cast??.cnv", "cast01.cnv", true}, {"cast??.cnv", "cast1.cnv", false}, {"c*t*1*", "cast01.cnv", true},
      {"*.*", "noext", true},            {"*.*", "a.b", true},            {"a*.*", "bcd", false},
      {"?.cnv", "\xC3\xBC.cnv", true},  // "?" takes one whole character
      {"*", "", true},                   {"", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(castflow::MatchesWildcard(c.pattern, c.name), c.matches);
  }
}

class FileSearchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names mix capitals, a longer extension, no extension and a leading dot, so that each
    // pattern below has something to leave out.
    for (const char* name : {"b.cnv", "A.CNV", "c.cnv.bak", "noext", ".hidden.cnv", "Z2.cnv"}) {
      home_.WriteFile(std::string("data/") + name, "x");
    }
    std::filesystem::create_directories(dir() / "d.cnv");  // a directory is never found
  }
  std::filesystem::path dir() const { return home_.root() / "data"; }
  castflow::test::TempHome home_;
};

TEST_F(FileSearchDir, FindsMatchingFilesInByteOrderKeepingTheirSpelling) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // Capitals sort before small letters by byte value, so Z2.cnv precedes b.cnv. A name with a
  // leading dot turns up only when the pattern starts with one too. With a wildcard the letter
  // case is ignored; without one it counts.
  const Case cases[] = {
      {"*.cnv", {"A.CNV", "Z2.cnv", "b.cnv"}},
      {"?.CNV", {"A.CNV", "b.cnv"}},
      {"*.*", {"A.CNV", "Z2.cnv", "b.cnv", "c.cnv.bak", "noext"}},
      {".*", {".hidden.cnv"}},
      {"b.cnv", {"b.cnv"}},  // no wildcard: that file
      {"B.cnv", {}},         // ... exactly as spelt
      {"d.cnv", {}},
      {"*.psa", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<FoundFile> found = FindFiles((dir() / c.pattern).string());
    EXPECT_EQ(Names(found), c.names);
    for (const FoundFile& f : found) EXPECT_EQ(f.directory, dir().string());
  }
  // A directory that does not exist gives an empty result, and so does a path ending in a slash
  // with no pattern after it.
  EXPECT_TRUE(FindFiles((home_.root() / "missing" / "*.cnv").string()).empty());
  EXPECT_TRUE(FindFiles((dir() / "").string()).empty());
}

TEST_F(FileSearchDir, RelativePatternsReportAbsoluteDirectories) {
  // The current directory belongs to the whole process. It is put back before the first ASSERT,
  // which could otherwise leave the test early and keep later tests in the temporary directory.
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(home_.root());
  // The "./" in the pattern must not appear in the reported path.
  std::vector<FoundFile> found = FindFiles("data/./b*");
  std::vector<FoundFile> bare;
  std::filesystem::current_path(dir());
  bare = FindFiles("*.CNV");
  std::filesystem::current_path(old);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path(), (dir() / "b.cnv").string());
  EXPECT_EQ(Names(bare), (std::vector<std::string>{"A.CNV", "Z2.cnv", "b.cnv"}));
  EXPECT_EQ(bare[0].directory, dir().string());
}

TEST(CompanionFiles, FoundWhateverTheLetterCaseOfTheirName) {
  castflow::test::TempHome home;
  // cast01.ROS and cast01.ros are two separate files here, which shows that an exact spelling wins
  // over one differing only in case.
  for (const char* name : {"cast01.hex", "cast01.con", "CAST01.BL", "cast01.ROS", "cast01.ros", "cast02.bsr"}) {
    home.WriteFile(std::string("raw/") + name, "x");
  }
  std::string raw = (home.root() / "raw" / "cast01.hex").string();
  std::string dir = (home.root() / "raw").string();
  EXPECT_EQ(castflow::FindCompanionFile(raw, ".CON"), dir + "/cast01.con");
  // The extension may come without its dot, and the stem may differ in case as well: cast01 finds
  // CAST01.BL.
  EXPECT_EQ(castflow::FindCompanionFile(raw, "BL"), dir + "/CAST01.BL");
  EXPECT_EQ(castflow::FindCompanionFile(raw, ".ROS"), dir + "/cast01.ROS");  // the exact name first
  EXPECT_EQ(castflow::FindCompanionFile(raw, ".ros"), dir + "/cast01.ros");
  EXPECT_EQ(castflow::FindCompanionFile(raw, ".BSR"), std::nullopt);  // another cast's file
  // Where the search would find nothing, CompanionPath still builds a path, with the extension as
  // asked for. For a file that exists it gives the spelling on disk.
  EXPECT_EQ(castflow::CompanionPath(raw, ".NAV"), dir + "/cast01.NAV");
  EXPECT_EQ(castflow::CompanionPath(raw, ".BL"), dir + "/CAST01.BL");
}

TEST(SameFile, DecidedByFileIdentity) {
  castflow::test::TempHome home;
  // Both files hold the same text, so comparing contents would wrongly call them one file.
  std::filesystem::path a = home.WriteFile("d/a.cnv", "same");
  std::filesystem::path b = home.WriteFile("d/b.cnv", "same");
  std::filesystem::path link = home.root() / "d" / "link.cnv";
  std::filesystem::path hard = home.root() / "d" / "hard.cnv";
  std::filesystem::create_symlink(a, link);
  // A hard link needs its target to exist, so a.cnv is written first.
  std::filesystem::create_hard_link(a, hard);
  std::string missing = (home.root() / "d" / "none.cnv").string();
  struct Case {
    std::string x, y;
    bool same;
  };
  // Another spelling of the path, a symbolic link and a hard link all lead to the file itself. A
  // path without a file has no identity, so it is not even the same as itself.
  const Case cases[] = {
      {a.string(), a.string(), true},
      {a.string(), (home.root() / "d" / "." / "a.cnv").string(), true},
      {a.string(), link.string(), true},
      {a.string(), hard.string(), true},
      {a.string(), b.string(), false},  // equal contents, another file
      {a.string(), (home.root() / "d" / "A.cnv").string(), false},
      {missing, missing, false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " vs " + c.y);
    EXPECT_EQ(castflow::IsSameFile(c.x, c.y), c.same);
  }
}

}  // namespace
