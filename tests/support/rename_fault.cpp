/*
 * Runs a program with a preloaded library that signals it at a chosen rename, and checks that the
 * next run completes what a killed one left half in place. The fault reaches the child through
 * environment variables that exist only around its start. The check runs the program undisturbed,
 * then killed, then once more over the same folder.
 */
#include "tests/support/rename_fault.h"

#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/cnv_read.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

namespace fs = std::filesystem;

StartedProgram StartWithRenameFault(const std::string& program, const std::vector<std::string>& args,
                                    const fs::path& workDir, const RenameFault& fault) {
  // A name_part of ".asc" with nth 2 becomes ".asc:2". The library splits at the last colon, so
  // name_part may hold colons itself.
  const char* variable = fault.after ? "CASTFLOW_TEST_KILL_AFTER_RENAME" : "CASTFLOW_TEST_KILL_BEFORE_RENAME";
  // Set for the child only: the test's own renames are not counted.
  ::setenv(variable, (fault.name_part + ":" + std::to_string(fault.nth)).c_str(), 1);
  ::setenv("CASTFLOW_TEST_RENAME_SIGNAL", std::to_string(fault.signal).c_str(), 1);
  ::setenv("LD_PRELOAD", CASTFLOW_KILL_AT_RENAME, 1);
  // The child gets its copy of the environment at the fork, so the variables can go as soon as
  // this returns.
  StartedProgram started = StartProgram(program, args, workDir);
  ::unsetenv("LD_PRELOAD");
  ::unsetenv("CASTFLOW_TEST_RENAME_SIGNAL");
  ::unsetenv(variable);
  return started;
}

ProcessResult RunWithRenameFault(const std::string& program, const std::vector<std::string>& args,
                                 const fs::path& workDir, const RenameFault& fault) {
  StartedProgram started = StartWithRenameFault(program, args, workDir, fault);
  if (started.pid < 0) return {};
  return FinishProgram(started);
}

ino_t InodeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void ExpectCutPairFinished(const CutPair& pair, const fs::path& reference, const fs::path& out,
                           const fs::path& workDir) {
  fs::create_directories(reference);
  ASSERT_EQ(RunProgram(pair.program, pair.args(reference), workDir).exit_code, 0);
  // Whatever is in the reference folder counts as an expected output, so it has to start without
  // other files.
  const std::vector<std::string> names = OutputNames(reference);
  const std::string older = "an earlier run's file\n";
  for (const std::string& name : names) WriteWholeFile(out / name, older);

  const ProcessResult killed = RunWithRenameFault(pair.program, pair.args(out), workDir, pair.fault);
  // -1 stands for an end by a signal, but also for a timeout.
  ASSERT_EQ(killed.exit_code, -1) << "not killed at the rename: " << killed.errors;
  EXPECT_EQ(ReadWholeFile(out / pair.left_older), older) << "the kill was to cut the pair";
  std::vector<ino_t> made;
  for (const std::string& name : pair.put_in_place) {
    EXPECT_NE(ReadWholeFile(out / name), older) << name << " was to be in place at the kill";
    // Taken before the next run: a file written anew and renamed into place would show another
    // inode.
    made.push_back(InodeOf(out / name));
  }

  const ProcessResult resumed = RunProgram(pair.program, pair.args(out), workDir);
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_NE(resumed.errors.find("the outputs of " + pair.finished + " that a killed run had written whole were put in place"),
            std::string::npos)
      << resumed.errors;
  EXPECT_EQ(OutputNames(out), names) << "no temporary is left";
  for (const std::string& name : names)
    EXPECT_EQ(ComparableText(out / name, out.string(), "<out>"), ComparableText(reference / name, reference.string(), "<out>"))
        << name;
  // made[i] belongs to put_in_place[i], as the loop above filled it in that order.
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(InodeOf(out / pair.put_in_place[i]), made[i]) << pair.put_in_place[i] << " was made again";
}

}  // namespace castflow::test
