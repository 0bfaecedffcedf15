/*
 * Checks the launcher's argument joining and option letters by direct calls, then runs a real
 * program from the CASTFLOW_BIN folder with no display, comparing its standard error and exit
 * code.
 */
#include "apps/launcher/launcher.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_home.h"

namespace {

// Quotes go after the two-character option prefix, so /P/data/my cast.psa becomes /P"/data/my
// cast.psa"; without a prefix the whole argument is quoted, and a value already in quotes stays
// unchanged.
TEST(LauncherTest, JoinCommandLineKeepsBlankValuesTogether) {
  struct Case {
    std::vector<const char*> args;
    const char* expected;
  } cases[] = {
      {{"prog"}, ""},
      {{"prog", "/Pa.psa", "/S"}, "/Pa.psa /S"},
      {{"prog", "/P/data/my cast.psa", "/S"}, "/P\"/data/my cast.psa\" /S"},
      {{"prog", "-I/data/leg 2/*.cnv"}, "-I\"/data/leg 2/*.cnv\""},
      {{"prog", "/P\"/quoted already\""}, "/P\"/quoted already\""},
      {{"prog", "a b"}, "\"a b\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(castflow::JoinCommandLine(static_cast<int>(c.args.size()), c.args.data()), c.expected);
  }
}

// The comparison covers letter order too; here the two builds differ only by the C.
TEST(LauncherTest, OptionSetDependsOnInstrumentBuild) {
  EXPECT_EQ(castflow::LauncherOptionSet({7, true}), "PCIOAFXSM");
  EXPECT_EQ(castflow::LauncherOptionSet({3, false}), "PIOAFXSM");
}

// Runs a launcher program headless and returns its standard error; exit code in *status.
std::string RunLauncher(const std::string& program, const std::string& args, int* status) {
  const char* bin = std::getenv("CASTFLOW_BIN");
  // The order of redirections matters: standard error takes the pipe first, then standard output
  // is discarded. Reversed, both would be lost.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(bin ? bin : ".") + "/" + program + " " + args +
                        " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> chunk{};
  while (pipe != nullptr && std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
  // If popen fails, raw stays -1, which doesn't count as a normal exit, so *status becomes -1.
  const int raw = pipe != nullptr ? pclose(pipe) : -1;
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

TEST(LauncherTest, ModuleOutsideTheSuiteShowsClassNotRegisteredAndFails) {
  castflow::test::TempHome home;
  int status = -1;
  const std::string err = RunLauncher("FilterCmd", "/S", &status);
  EXPECT_EQ(err, "Error: Class not registered\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
