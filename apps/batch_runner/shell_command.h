// Shell lines of a batch file: run with the POSIX shell found on PATH, the runner waiting
// until the command has ended. The command writes to the runner's own standard output
// and error.
#pragma once

#include <string>

namespace castflow::batch {

// The name the runner looks for on PATH and shows in its messages.
inline constexpr const char* kShellName = "sh";

// The full path of `name` in the folders of the PATH environment variable, or empty.
std::string FindOnPath(const std::string& name);

enum class ShellOutcome {
  kEnded,       // the command ran and ended, with its exit status or signal
  kNotStarted,  // the shell could not be started
  kStopped,     // a stop signal arrived: the command and its children were ended
};

struct ShellResult {
  ShellOutcome outcome = ShellOutcome::kNotStarted;
  int exit_status = 0;  // of a command that ended by itself
  int signal = 0;       // the signal that ended the command, 0 when none did
};

// Runs `shellPath -c line` in a process group of its own and waits for it. On a stop
// signal the whole group gets SIGTERM, and SIGKILL when it is still there 5 s later.
ShellResult RunShellCommand(const std::string& shellPath, const std::string& line);

}  // namespace castflow::batch
