// Running a program of the build as a real process without a display: its exit status
// and what it wrote on standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace castflow::test {

struct ProcessResult {
  int exit_code = -1;     // -1: did not end by itself
  std::string errors;     // standard error, without the toolkit's own notices
};

// Runs `program` from the build (the folder CASTFLOW_BIN names) with `args` (each one
// argument, as a shell would pass a quoted value) without a display, in `workDir`; ends
// it after a minute.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir);

// The names of the entries of `dir`, sorted.
std::vector<std::string> OutputNames(const std::filesystem::path& dir);

}  // namespace castflow::test
