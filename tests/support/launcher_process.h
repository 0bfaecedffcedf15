// Running a program of the build as a real process without a display: its exit status
// and what it wrote on standard error.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace castflow::test {

struct ProcessResult {
  int exit_code = -1;     // -1: did not end by itself
  std::string errors;     // standard error, without the toolkit's own notices
};

// A program started by StartProgram and not yet finished.
struct StartedProgram {
  int pid = -1;
  int errors_fd = -1;  // read end of its standard error
};

// Starts `program` as RunProgram does and returns at once.
StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& workDir);

// Starts the executable `path` (searched in PATH when it has no slash) as StartProgram starts
// a program of the build.
StartedProgram StartExecutable(const std::string& path, const std::vector<std::string>& args,
                               const std::filesystem::path& workDir);

// Collects the standard error of a started program and waits until it ends; ends it when
// it is still running after `timeoutSeconds`.
ProcessResult FinishProgram(StartedProgram& started, int timeoutSeconds = 60);

// Runs `program` from the build (the folder CASTFLOW_BIN names) with `args` (each one
// argument, as a shell would pass a quoted value) without a display, in `workDir`; ends
// it after a minute.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir);

// Passes when `run` ended with exit status 1 (nothing was run) and what it wrote on
// standard error ends with `tail`, the last box a launcher shows before it gives up.
::testing::AssertionResult RefusedWith(const ProcessResult& run, const std::string& tail);

// The names of the entries of `dir`, sorted, without the record of finished files.
std::vector<std::string> OutputNames(const std::filesystem::path& dir);

}  // namespace castflow::test
