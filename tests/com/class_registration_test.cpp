/*
 * Checks the text file that maps class ids to libraries, by calling the registration functions and
 * then comparing their answers with the file's bytes. Each test creates a TempHome first, because
 * the registration path lies in its settings folder. The cases go from plain registering and
 * removing, through hand-edited content and refused input, to a file that cannot be written. The
 * last test forks several writers that share one file, then reads the result in the parent.
 */
#include "platform/com/class_registration.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/com/guid_text.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::ReadWholeFile;
using test::TempHome;

// Only the first field varies, so different values of n give different class ids.
GUID MakeClsid(std::uint32_t n) { return GUID{n, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}}; }

TEST(ClassRegistration, RegistersFindsReplacesAndRemoves) {
  TempHome home;
  EXPECT_EQ(ClassRegistrationPath(), home.settings() / "CastflowClasses.txt");
  EXPECT_FALSE(FindClassRegistration(MakeClsid(1)).has_value());  // no file yet

  // The path holds a blank and the next entry has an empty name; both must come back unchanged
  // from the tab-separated line.
  ASSERT_EQ(RegisterClassServer(MakeClsid(1), "COne", "/opt/castflow/lib one.so"), S_OK);
  ASSERT_EQ(RegisterClassServer(MakeClsid(2), "", "/opt/castflow/libtwo.so"), S_OK);
  std::optional<ClassRegistration> one = FindClassRegistration(MakeClsid(1));
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->prog_id, "COne");
  EXPECT_EQ(one->library, "/opt/castflow/lib one.so");
  EXPECT_EQ(FindClassRegistration(MakeClsid(2))->prog_id, "");

  // A second registration of a class replaces its entry in place.
  ASSERT_EQ(RegisterClassServer(MakeClsid(1), "COne", "/usr/lib/castflow/libone.so"), S_OK);
  std::vector<ClassRegistration> all = ReadClassRegistrations();
  // Still two entries after three registrations, and class 1 keeps index 0, so the new path went
  // into the old line's place.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].clsid, MakeClsid(1));
  EXPECT_EQ(all[0].library, "/usr/lib/castflow/libone.so");

  EXPECT_EQ(UnregisterClassServer(MakeClsid(1)), S_OK);
  // S_FALSE tells that there was nothing to remove, which is no failure: the first call already
  // took the entry out.
  EXPECT_EQ(UnregisterClassServer(MakeClsid(1)), S_FALSE);
  EXPECT_FALSE(FindClassRegistration(MakeClsid(1)).has_value());
  EXPECT_TRUE(FindClassRegistration(MakeClsid(2)).has_value());
}

TEST(ClassRegistration, KeepsLinesItDoesNotUnderstand) {
  TempHome home;
  const std::string clsid = GuidToString(MakeClsid(7));
  const std::string original =
      "# hand-written notes\r\n"
      "not an entry at all\n" +
      clsid + "\tCFirst\t/first/libseven.so\r\n" +  // Windows line end
      clsid + "\tCSecond\t/second/libseven.so\n" + GuidToString(MakeClsid(8)) + "\tCEight\t/lib/libeight.so";
  // The path is relative to the TempHome root and names the same file as ClassRegistrationPath().
  home.WriteFile("home/CastflowClasses.txt", original);

  // The first entry of a class counts; a CR before the line end is no part of the path.
  std::optional<ClassRegistration> seven = FindClassRegistration(MakeClsid(7));
  ASSERT_TRUE(seven.has_value());
  EXPECT_EQ(seven->library, "/first/libseven.so");
  EXPECT_EQ(FindClassRegistration(MakeClsid(8))->library, "/lib/libeight.so");

  // Both lines of class 7 must go. If only the first went, the lookup would then find
  // /second/libseven.so and the class would still be registered.
  ASSERT_EQ(UnregisterClassServer(MakeClsid(7)), S_OK);
  // Lines that are not entries keep their bytes, even the CR, while the last entry gains the line
  // end it lacked.
  EXPECT_EQ(ReadWholeFile(ClassRegistrationPath()),
            "# hand-written notes\r\nnot an entry at all\n" + GuidToString(MakeClsid(8)) + "\tCEight\t/lib/libeight.so\n");
}

TEST(ClassRegistration, RefusesEntriesTheFileCannotHold) {
  TempHome home;
  ASSERT_EQ(RegisterClassServer(MakeClsid(1), "COne", "/lib/libone.so"), S_OK);
  const std::string before = ReadWholeFile(ClassRegistrationPath());
  // A tab separates the fields and a newline ends the entry, so either one inside a value would be
  // read back as a different entry.
  EXPECT_EQ(RegisterClassServer(MakeClsid(2), "C\tTwo", "/lib/libtwo.so"), E_INVALIDARG);
  EXPECT_EQ(RegisterClassServer(MakeClsid(2), "CTwo\n", "/lib/libtwo.so"), E_INVALIDARG);
  EXPECT_EQ(RegisterClassServer(MakeClsid(2), "CTwo", "/lib/lib\ntwo.so"), E_INVALIDARG);
  EXPECT_EQ(RegisterClassServer(MakeClsid(2), "CTwo", "libtwo.so"), E_INVALIDARG);  // relative
  // Comparing the whole file shows that a refused call leaves the earlier entry as it was.
  EXPECT_EQ(ReadWholeFile(ClassRegistrationPath()), before);
}

TEST(ClassRegistration, FailsWithoutHarmWhenTheFileCannotBeWritten) {
  TempHome home;
  // The registration file's name is taken by a folder: nothing can be read or replaced.
  std::filesystem::create_directories(home.settings() / "CastflowClasses.txt" / "keep");
  EXPECT_EQ(RegisterClassServer(MakeClsid(1), "COne", "/lib/libone.so"), E_FAIL);
  EXPECT_EQ(UnregisterClassServer(MakeClsid(1)), E_FAIL);
  // The inner folder keeps this one from being empty, so it also shows that the failed calls
  // deleted nothing.
  EXPECT_TRUE(std::filesystem::is_directory(home.settings() / "CastflowClasses.txt" / "keep"));
  EXPECT_TRUE(ReadClassRegistrations().empty());

  // No settings folder at all (CASTFLOW_HOME below a plain file).
  const std::filesystem::path file = home.WriteFile("plain", "x");
  // A folder cannot exist below a plain file, so the settings folder cannot be created either.
  setenv("CASTFLOW_HOME", (file / "home").c_str(), 1);
  EXPECT_EQ(RegisterClassServer(MakeClsid(1), "COne", "/lib/libone.so"), E_FAIL);
  EXPECT_FALSE(FindClassRegistration(MakeClsid(1)).has_value());
}

TEST(ClassRegistration, ProcessesRegisteringAtOnceLoseNoEntry) {
  TempHome home;
  constexpr int kProcesses = 4;
  constexpr int kEntriesEach = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // Separate processes share no memory, so a mutex inside one process could not protect the read
    // and rewrite of the file.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kEntriesEach; ++i) {
        // Each child gets its own range, for example 2000 to 2039 for p = 2; the ranges stay apart
        // while kEntriesEach is at most 1000.
        const std::uint32_t n = static_cast<std::uint32_t>(p * 1000 + i);
        if (RegisterClassServer(MakeClsid(n), "CProcess" + std::to_string(p), "/lib/libclass" + std::to_string(n) + ".so") != S_OK) {
          ++failures;
        }
      }
      // _exit ends the child without running destructors, so its copy of home does not act on the
      // folder the others still use. An exit status holds 8 bits, enough for at most 40 failures.
      _exit(failures);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS has a meaning only if the child ended normally, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  const std::vector<ClassRegistration> all = ReadClassRegistrations();
  // 4 processes with 40 entries each give 160. A writer that overwrote another's change would
  // leave fewer.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kProcesses * kEntriesEach));
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kEntriesEach; ++i) {
      const std::uint32_t n = static_cast<std::uint32_t>(p * 1000 + i);
      std::optional<ClassRegistration> entry = FindClassRegistration(MakeClsid(n));
      ASSERT_TRUE(entry.has_value()) << n;
      EXPECT_EQ(entry->library, "/lib/libclass" + std::to_string(n) + ".so");
    }
  }
  // No temporary file is left behind.
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(home.settings())) {
    (void)item;
    ++files;
  }
  EXPECT_EQ(files, 2);  // the registration file and its lock file
}

}  // namespace
}  // namespace castflow
