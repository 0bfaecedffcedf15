/*
 * Pins down the three answers of FindElfExport: a symbol the library defines, a symbol it lacks or
 * merely calls, and a path that is no usable library. The built test libraries supply the first
 * two answers. Files written into a temporary home, a missing path and a directory supply the
 * third.
 */
#include "platform/com/elf_exports.h"

#include <gtest/gtest.h>

#include "tests/com/library_probe.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

TEST(ElfExports, TellsModuleLibrariesFromOtherFiles) {
  test::TempHome home;
  const std::string server = test::ReadWholeFile(test::TestServerPath());
  // A library of 4096 bytes or fewer would come through substr whole, and the truncated case would
  // then test an intact file.
  ASSERT_GT(server.size(), 4096u);
  const std::filesystem::path truncated = home.WriteFile("libcut.so", server.substr(0, 4096));
  const std::filesystem::path text = home.WriteFile("libtext.so", "INPUT(libc.so.6)\n");
  const std::filesystem::path empty = home.WriteFile("libempty.so", "");

  EXPECT_EQ(FindElfExport(test::TestServerPath(), "DllGetClassObject"), ElfExport::kExported);
  EXPECT_EQ(FindElfExport(test::TestServerPath(), "DllCanUnloadNow"), ElfExport::kExported);
  // One letter short of a real export, so a lookup that accepts prefixes fails here.
  EXPECT_EQ(FindElfExport(test::TestServerPath(), "DllGetClassObjec"), ElfExport::kNotExported);
  // Only called, not defined, in the broken library.
  EXPECT_EQ(FindElfExport(test::BrokenServerPath(), "castflow_com_test_missing_function"), ElfExport::kNotExported);
  EXPECT_EQ(FindElfExport(test::PlainLibraryPath(), "DllGetClassObject"), ElfExport::kNotExported);
  EXPECT_EQ(FindElfExport(truncated, "DllGetClassObject"), ElfExport::kNotLibrary);
  EXPECT_EQ(FindElfExport(text, "DllGetClassObject"), ElfExport::kNotLibrary);
  EXPECT_EQ(FindElfExport(empty, "DllGetClassObject"), ElfExport::kNotLibrary);
  EXPECT_EQ(FindElfExport(home.root() / "libnone.so", "DllGetClassObject"), ElfExport::kNotLibrary);
  EXPECT_EQ(FindElfExport(home.root(), "DllGetClassObject"), ElfExport::kNotLibrary);
}

}  // namespace
}  // namespace castflow
