/*
 * Table-driven checks of the helpers that split a path, swap its extension, tidy typed paths and
 * tell files from directories. The first three tests feed literal strings and compare whole
 * results, so separators, blanks and letter case count. The last one builds real entries under a
 * temporary home, because its answers depend on what the disk holds. Loops trace their input, so a
 * failing row names itself.
 */
#include "platform/toolbox/path_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_home.h"

namespace {

TEST(PathHelpers, SplitsPathsIntoTheirParts) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
    const char* stem;
    const char* extension;
  };
  const Case cases[] = {
      {"/data/cruise 7/Cast01.CNV", "/data/cruise 7", "Cast01.CNV", "Cast01", "CNV"},
      {"/data.v2/cast", "/data.v2", "cast", "cast", ""},  // a dot in the directory is no extension
      {"cast.tar.gz", "", "cast.tar.gz", "cast.tar", "gz"},
      {"/cast.cnv", "/", "cast.cnv", "cast", "cnv"},
      {"/data/", "/data", "", "", ""},
      {"/data/..", "/data", "..", "..", ""},
      {"out.", "", "out.", "out", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractDirectory(c.path), c.directory);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    // The second argument 1 asks for the name without its last extension: "cast.tar.gz" gives
    // "cast.tar" and "out." gives "out", while ".." stays whole.
    EXPECT_EQ(ExtractFileName(c.path, 1), c.stem);
    EXPECT_EQ(ExtractExtension(c.path), c.extension);
  }
}

TEST(PathHelpers, SetExtensionReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  // The new extension may come with or without its dot; "wmf" and ".jpg" both end up behind a
  // single one. An empty extension takes the old dot away too.
  const Case cases[] = {
      {"/out/cast01.cnv", "wmf", "/out/cast01.wmf"},
      {"/out/cast01.cnv", ".jpg", "/out/cast01.jpg"},
      {"/out/cast01", "bmp", "/out/cast01.bmp"},
      {"/out/cast01.cnv", "", "/out/cast01"},  // the printer's empty extension
      {"/out.d/cast01", "CON", "/out.d/cast01.CON"},
      {"result.CNV", "cnv", "result.cnv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.extension);
    EXPECT_EQ(SetExtension(c.path, c.extension), c.expected);
  }
}

TEST(PathHelpers, FixPathTidiesTypedPaths) {
  struct Case {
    const char* typed;
    const char* fixed;
  };
  // Outer blanks and quotes go, while blanks inside stay. The root keeps its slash although other
  // trailing slashes are dropped, and "./" becomes "." rather than nothing.
  const Case cases[] = {
      {"  /data//cruise/  ", "/data/cruise"},
      {"\"/data/with blank/\"", "/data/with blank"},
      {"/data/./cast.cnv", "/data/cast.cnv"},
      {"./cast.cnv", "cast.cnv"},
      {"/", "/"},
      {"./", "."},
      {"/data/../Cast", "/data/../Cast"},  // ".." is left to the file system (links); case kept
      {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(FixPath(c.typed), c.fixed);
  }
}

TEST(PathHelpers, TellsFilesFromDirectories) {
  castflow::test::TempHome home;
  std::filesystem::path file = home.WriteFile("in/cast.cnv", "x");
  std::filesystem::path dir = home.root() / "in";
  std::filesystem::path link = home.root() / "link.cnv";
  std::filesystem::create_symlink(file, link);
  // The target "gone.cnv" is not created, so the zeros expected for this link show that links are
  // followed and judged by their target.
  std::filesystem::create_symlink(home.root() / "gone.cnv", home.root() / "dangling.cnv");
  struct Case {
    std::string path;
    BOOL valid, directory, isFile;
  };
  const Case cases[] = {
      {file.string(), 1, 0, 1},
      {dir.string(), 1, 1, 0},
      {link.string(), 1, 0, 1},
      {(home.root() / "dangling.cnv").string(), 0, 0, 0},
      {(home.root() / "in" / "CAST.CNV").string(), 0, 0, 0},  // another spelling is another name
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsPathValid(c.path), c.valid);
    EXPECT_EQ(IsDirectory(c.path), c.directory);
    EXPECT_EQ(IsFile(c.path), c.isFile);
  }
}

}  // namespace
