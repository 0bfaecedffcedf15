// A real program killed by itself (SIGKILL) at a chosen rename: the fault library of
// tests/support/kill_at_rename loaded with LD_PRELOAD. A test that uses it is built with
// CASTFLOW_KILL_AT_RENAME defined as the library's path.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"

namespace castflow::test {

struct RenameFault {
  bool after = true;      // killed just after the rename, else just before it
  std::string name_part;  // a text of the renamed-to file's name (".asc", ".castflow-record.")
  int nth = 1;            // which such rename, counted from 1 in the process
};

// Runs `program` as RunProgram does, killed at `fault`'s rename; a program that never makes
// that rename runs to its end.
inline ProcessResult RunWithRenameFault(const std::string& program, const std::vector<std::string>& args,
                                        const std::filesystem::path& workDir, const RenameFault& fault) {
  const char* variable = fault.after ? "CASTFLOW_TEST_KILL_AFTER_RENAME" : "CASTFLOW_TEST_KILL_BEFORE_RENAME";
  // Set for the child only: the test's own renames are not counted.
  ::setenv(variable, (fault.name_part + ":" + std::to_string(fault.nth)).c_str(), 1);
  ::setenv("LD_PRELOAD", CASTFLOW_KILL_AT_RENAME, 1);
  StartedProgram started = StartProgram(program, args, workDir);
  ::unsetenv("LD_PRELOAD");
  ::unsetenv(variable);
  if (started.pid < 0) return {};
  return FinishProgram(started);
}

}  // namespace castflow::test
