// A real program killed by itself (SIGKILL) at a chosen rename: the fault library of
// tests/support/kill_at_rename loaded with LD_PRELOAD, and the check of a run killed
// between the renames of one input's outputs.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"

namespace castflow::test {

struct RenameFault {
  bool after = true;      // killed just after the rename, else just before it
  std::string name_part;  // a text of the renamed-to file's name (".asc", ".castflow-record."; "": any)
  int nth = 1;            // which such rename, counted from 1 in the process
  int signal = SIGKILL;   // SIGSTOP holds the program there; SIGTERM, SIGINT stop it there
};

// Starts `program` as StartProgram does, signalled at `fault`'s rename; a program that never
// makes that rename runs to its end.
StartedProgram StartWithRenameFault(const std::string& program, const std::vector<std::string>& args,
                                    const std::filesystem::path& workDir, const RenameFault& fault);
// The same, run to its end.
ProcessResult RunWithRenameFault(const std::string& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& workDir, const RenameFault& fault);

// The inode of the file at `path` (0 for none): a file made again has another.
ino_t InodeOf(const std::filesystem::path& path);

// A program killed between the renames of one input's outputs, over the files an earlier
// run left under the same names.
struct CutPair {
  std::string program;
  std::function<std::vector<std::string>(const std::filesystem::path& out)> args;
  RenameFault fault;
  std::string left_older;                 // the output the kill leaves as the earlier run's
  std::vector<std::string> put_in_place;  // outputs in place at the kill
  std::string finished;                   // the input whose outputs the next run puts in place
};

// Runs `pair` undisturbed into `reference`, then into `out` (filled first with an earlier
// run's files of the same names) killed at the fault, then again as the user would. Checks
// that the kill cut the pair, that the run again ends with status 0 and says it put the
// killed run's outputs of `finished` in place, that every output is as in `reference` (but
// for processing dates), none of `put_in_place` made again, and nothing else left.
void ExpectCutPairFinished(const CutPair& pair, const std::filesystem::path& reference,
                           const std::filesystem::path& out, const std::filesystem::path& workDir);

}  // namespace castflow::test
