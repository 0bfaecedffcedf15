/*
 * Exercises reading and writing of INI files through the Windows-style profile calls, with real
 * files in a temporary home. The read tests pin down lookup, truncation, name lists and number
 * parsing; the write tests compare the whole file afterwards, because a change to one key must
 * leave the other lines as they were. The last tests cover replacement of the file on disk:
 * symbolic links, temporaries left by killed processes, and two processes writing at once.
 */
#include "platform/profile/private_profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/file_replacer.h"
#include "tests/support/leftover_temporary.h"
#include "tests/support/temp_home.h"

namespace {

using castflow::test::ReadWholeFile;
using castflow::test::TempHome;

// Returns the text found, checking the terminator on the way. The buffer starts full of '#', so a
// zero at the returned length must have been written by the call, and the length must not count
// it.
std::string Get(const char* section, const char* key, const char* def, const std::string& file, DWORD size = 256) {
  std::string buffer(size, '#');
  DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, file.c_str());
  EXPECT_EQ(buffer[n], '\0');
  return buffer.substr(0, n);
}

// Mixes CRLF and LF line ends, blanks around names and values, and a second [Lag Shift] section,
// so that one text serves both the lookup rules and the test that rewriting preserves such
// details.
const char kSuite[] =
    "; suite settings\r\n"
    "[Lag Shift]\r\n"
    "program setup path = /data/cruise 7/LagShift.psa \r\n"
    "Confirm .PSU changes=no\r\n"
    "empty=\r\n"
    "\r\n"
    "[batch]\n"
    "path=run completed\n"
    "line stopped=\t12\n"
    "[Lag Shift]\r\n"
    "hidden=second section\r\n";

TEST(PrivateProfile, ReadsWithWindowsLookupRules) {
  TempHome home;
  std::string file = home.WriteFile("suite.ini", kSuite).string();
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  };
  const Case cases[] = {
      {"Lag Shift", "program setup path", "PSU not found", "/data/cruise 7/LagShift.psa"},  // blanks trimmed
      {"LAG SHIFT", "confirm .psu changes", "yes", "no"},                                  // any letter case
      {"Lag Shift", "empty", "x", ""},                  // present but empty is not missing
      {"Lag Shift", "missing", "yes", "yes"},           // missing key
      {"Layer Mean", "path", "PSU not found", "PSU not found"},  // missing section
      {"Batch", "path", "", "run completed"},           // LF line ends
      {"Batch", "line stopped", "0", "12"},
      {"Lag Shift", "hidden", "first only", "first only"},  // only the first section of a name counts
      {"Lag Shift", "missing", "default  ", "default"},      // the default loses trailing blanks
      {"Lag Shift", "missing", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(Get(c.section, c.key, c.def, file), c.expected);
  }
  // A file that does not exist reads like a missing key.
  EXPECT_EQ(Get("Lag Shift", "path", "gone", (home.root() / "none.ini").string()), "gone");
}

TEST(PrivateProfile, TruncatesToTheBuffer) {
  TempHome home;
  std::string file = home.WriteFile("t.ini", "[s]\nk=abcdefgh\n").string();
  // One place of the buffer goes to the terminator: size 5 returns four characters, size 9 just
  // holds all eight, and size 1 leaves an empty string. The default is cut in the same way.
  EXPECT_EQ(Get("s", "k", "", file, 5), "abcd");
  EXPECT_EQ(Get("s", "k", "", file, 9), "abcdefgh");
  EXPECT_EQ(Get("s", "k", "", file, 1), "");
  EXPECT_EQ(Get("s", "none", "0123456789", file, 4), "012");
  // With size 0 there is no room even for the terminator, so the byte must stay as it was.
  char untouched = '#';
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", &untouched, 0, file.c_str()), 0u);
  EXPECT_EQ(untouched, '#');
}

TEST(PrivateProfile, NullKeyOrSectionListsNames) {
  TempHome home;
  std::string file = home.WriteFile("t.ini", "[One]\na=1\nB=2\n[two]\n[one]\nc=3\n").string();
  char buffer[64];
  DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
  // Names are each closed by a zero and the list by one more, which the returned length leaves
  // out; hence n + 1. For "One" and "two" that is 8 + 1 = 9 bytes. The later [one] differs only in
  // letter case and is not listed again.
  EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0two\0\0", 9));
  n = GetPrivateProfileString("ONE", nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0B\0\0", 5));
  n = GetPrivateProfileString(nullptr, nullptr, "", buffer, 6, file.c_str());  // truncated list
  // A list that is cut ends in two zeros, so the length is the size less two: 6 - 2 = 4, which
  // covers "One" and its own zero.
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buffer, 6), std::string("One\0\0\0", 6));
}

TEST(PrivateProfile, ReadsIntegers) {
  TempHome home;
  std::string file = home.WriteFile("t.ini", "[w]\ntop=120\nleft=-8\nbad=abc\nlead=42px\nempty=\nbig=99999999999\n"
                                         "signs=--9223372036854775808\nplus=+-3\nsmall=-99999999999\n").string();
  struct Case {
    const char* key;
    int expected;
  };
  // The default 7 applies to a missing key and to an empty value, but text that does not start
  // with a number gives 0. Digits before other text count, so "42px" is 42. Numbers too large for
  // an int stop at its limits, and a doubled sign gives 0. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int.
  const Case cases[] = {{"top", 120}, {"left", -8}, {"bad", 0}, {"lead", 42}, {"empty", 7}, {"missing", 7},
                        {"big", 2147483647}, {"signs", 0}, {"plus", 0}, {"small", -2147483647 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("w", c.key, 7, file.c_str())), c.expected);
  }
}

TEST(PrivateProfile, WritesKeepEveryOtherLine) {
  TempHome home;
  std::string file = home.WriteFile("suite.ini", kSuite).string();

  // An existing key is found in any letter case, and its line keeps the old spelling of the name
  // while the value changes.
  ASSERT_TRUE(WritePrivateProfileString("lag shift", "CONFIRM .PSU CHANGES", "yes", file.c_str()));
  // A new key goes after the last entry of the first section of that name, ahead of the blank line
  // that separates it from the next section.
  ASSERT_TRUE(WritePrivateProfileString("Lag Shift", "overwrite output warning", "no", file.c_str()));
  // The added line ends in CRLF even though the lines of [batch] end in LF; those existing ends
  // are not converted.
  ASSERT_TRUE(WritePrivateProfileString("Batch", "file stopped", "3", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Chart View", "top", "10", file.c_str()));

  EXPECT_EQ(ReadWholeFile(file),
            "; suite settings\r\n"
            "[Lag Shift]\r\n"
            "program setup path = /data/cruise 7/LagShift.psa \r\n"
            "Confirm .PSU changes=yes\r\n"
            "empty=\r\n"
            "overwrite output warning=no\r\n"
            "\r\n"
            "[batch]\n"
            "path=run completed\n"
            "line stopped=\t12\n"
            "file stopped=3\r\n"
            "[Lag Shift]\r\n"
            "hidden=second section\r\n"
            "\r\n"
            "[Chart View]\r\n"
            "top=10\r\n");
  EXPECT_EQ(Get("Batch", "file stopped", "", file), "3");
}

TEST(PrivateProfile, NullValueDeletesKeyAndNullKeyDeletesSection) {
  TempHome home;
  std::string file = home.WriteFile("t.ini", "[a]\nx=1\ny=2\n\n[b]\nz=3\n[A]\nx=4\n").string();
  // Reading uses only the first section of a name, but deletion reaches the repeated ones too: x
  // goes from both [a] and [A].
  ASSERT_TRUE(WritePrivateProfileString("A", "X", nullptr, file.c_str()));
  EXPECT_EQ(ReadWholeFile(file), "[a]\ny=2\n\n[b]\nz=3\n[A]\n");
  // Both sections must go, since the second would otherwise become the first and its entries would
  // come to light. The blank line after the section goes with it.
  ASSERT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadWholeFile(file), "[b]\nz=3\n");
  // Deleting what is not there succeeds and creates no file.
  std::string none = (home.root() / "none.ini").string();
  EXPECT_TRUE(WritePrivateProfileString("a", "x", nullptr, none.c_str()));
  EXPECT_FALSE(std::filesystem::exists(none));
}

// Each refused text would read back as something else: a line break in a value starts new lines,
// here even a section; "a=b" as a key would be split at the equals sign; a bracket would end the
// section name early; and a blank key names nothing. The missing folder makes the write itself
// fail. After all of them the file must be unchanged.
TEST(PrivateProfile, RefusesTextThatWouldBreakTheFile) {
  TempHome home;
  std::string file = home.WriteFile("t.ini", "[Batch]\npath=run completed\n").string();
  EXPECT_FALSE(WritePrivateProfileString("Batch", "path", "/x\n[Batch]\nline stopped=99", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("Batch", "a=b", "1", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("Ba]tch", "a", "1", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("Batch", "  ", "1", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("Batch", "a", "1", (home.root() / "no dir" / "t.ini").c_str()));
  EXPECT_EQ(ReadWholeFile(file), "[Batch]\npath=run completed\n");
}

// A name without a folder is resolved to the settings directory, for reading as well as writing,
// and not to the current directory.
TEST(PrivateProfile, BareFileNameLivesInTheSettingsDirectory) {
  TempHome home;
  ASSERT_TRUE(WritePrivateProfileString("Derive", "confirm .CON changes", "no", "CastflowSuite.ini"));
  EXPECT_EQ(ReadWholeFile(home.settings() / "CastflowSuite.ini"), "[Derive]\nconfirm .CON changes=no\n");
  EXPECT_EQ(castflow::ReadProfileString("derive", "CONFIRM .con CHANGES", "yes", "CastflowSuite.ini"), "no");
}

// Renaming a new file over the link's own path would put a regular file in its place and leave the
// real file stale, so the write has to go to the link's target.
TEST(PrivateProfile, WritesThroughASymbolicLinkToItsFile) {
  TempHome home;
  std::filesystem::path real = home.WriteFile("real.ini", "[s]\nk=1\n");
  std::filesystem::path link = home.root() / "link.ini";
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", link.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real), "[s]\nk=2\n");
}

// A writer killed between its temporary and the rename leaves the temporary behind: the
// next write of a settings file in that folder removes it, and leaves alone the temporary of
// a writer still at work there.
TEST(PrivateProfile, AWriteRemovesTheTemporariesOfKilledWriters) {
  TempHome home;
  const std::string leftover = castflow::test::LeaveKilledWritersTemporary(home.settings());
  ASSERT_FALSE(leftover.empty());
  // Begin creates this writer's temporary beside other.ini, and it stays open across the write
  // below to play the part of a live process.
  castflow::FileReplacer working;
  ASSERT_TRUE(working.Begin((home.settings() / "other.ini").string()));
  std::vector<std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(home.settings()))
    before.push_back(entry.path().filename().string());
  ASSERT_EQ(before.size(), 2u) << "the leftover and the working writer's temporary";

  ASSERT_TRUE(WritePrivateProfileString("Derive", "confirm .CON changes", "no", "CastflowSuite.ini"));
  EXPECT_FALSE(std::filesystem::exists(home.settings() / leftover));
  std::vector<std::string> temporaries;
  for (const auto& entry : std::filesystem::directory_iterator(home.settings())) {
    const std::string name = entry.path().filename().string();
    // The folder now also holds the settings file, so only names with the temporary prefix are
    // counted.
    if (name.rfind(castflow::kOutputTemporaryPrefix, 0) == 0) temporaries.push_back(name);
  }
  EXPECT_EQ(temporaries.size(), 1u) << "the working writer's temporary stays";
  // Commit succeeds only if the cleanup left this writer's temporary in place.
  ASSERT_TRUE(working.Commit("[s]\nk=1\n"));
  EXPECT_EQ(ReadWholeFile(home.settings() / "other.ini"), "[s]\nk=1\n");
}

// Two processes add keys to one file at the same time; every key must survive.
TEST(PrivateProfile, ConcurrentWritersLoseNothing) {
  TempHome home;
  // The file does not exist yet, so the two processes also compete to create it.
  std::string file = (home.root() / "shared.ini").string();
  constexpr int kWrites = 150;
  const char* owners[] = {"a", "b"};
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        std::string key = std::string(owners[p]) + std::to_string(i);
        // Both write their own keys into one shared section, and a counter of their own.
        if (!WritePrivateProfileString("Shared", key.c_str(), "v", file.c_str())) ++failures;
        if (!WritePrivateProfileString(owners[p], "count", std::to_string(i + 1).c_str(), file.c_str())) ++failures;
      }
      // The child reports through its exit status and leaves with _exit, which skips destructors
      // and exit handlers, so it cannot run on into the parent's checks or clean up what the
      // parent still uses.
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    // Both children must have ended before the file is read, or the checks would see a
    // half-finished run.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (const char* owner : owners) {
    // The counter's last value is i + 1 for i = 149, so 150 shows that no older copy of the file
    // replaced a newer one at the end.
    EXPECT_EQ(castflow::ReadProfileInt(owner, "count", 0, file), kWrites);
    for (int i = 0; i < kWrites; ++i) {
      std::string key = std::string(owner) + std::to_string(i);
      ASSERT_EQ(castflow::ReadProfileString("Shared", key, "lost", file), "v") << key;
    }
  }
  // Nothing but the file and its lock file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.root()), {}), 3);  // + home/
}

}  // namespace
