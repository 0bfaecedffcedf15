/*
 * Starts a program as a child process with its standard error on a pipe, then turns what came
 * through into an exit status and filtered text. Starting and finishing are separate steps, so a
 * caller can act on the running child in between. The StartedProgram handed from one to the other
 * carries the pid and the pipe's read end, and finishing closes the pipe, reaps the child and
 * resets both to -1.
 */
#include "tests/support/launcher_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Notices of the window toolkit on a machine without a display ("QStandardPaths: ...",
// "qt.qpa.fonts: ...", the offscreen platform's size hints); not the program's output.
bool IsToolkitNotice(const std::string& line) {
  if (line.rfind("qt.", 0) == 0 || line.rfind("This plugin does not support", 0) == 0) return true;
  const std::size_t colon = line.find(':');
  // A "Q" name whose colon comes before the first blank: in "QStandardPaths: x" the colon is at 14
  // and the blank at 15. Without a blank, find gives npos, which is above any position, so that
  // line counts too.
  return line.size() > 2 && line[0] == 'Q' && std::isupper(static_cast<unsigned char>(line[1])) &&
         colon != std::string::npos && line.find(' ') > colon;
}

}  // namespace

StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
  return StartExecutable(std::string(std::getenv("CASTFLOW_BIN")) + "/" + program, args, workDir);
}

StartedProgram StartExecutable(const std::string& path, const std::vector<std::string>& args, const fs::path& workDir) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The child would otherwise inherit the "offscreen" value set for the test program itself.
    unsetenv("QT_QPA_PLATFORM");
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(path.c_str(), argv.data());
    // Reached only when the exec failed. _exit skips the exit handlers and stream buffers copied
    // from the test program.
    _exit(127);
  }
  // While the parent held a write end, read would not report end of file even after the child had
  // ended.
  close(pipeFds[1]);
  return StartedProgram{pid, pipeFds[0]};
}

ProcessResult FinishProgram(StartedProgram& started, int timeoutSeconds) {
  std::string raw;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd fd{started.errors_fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[512];
    const ssize_t n = read(started.errors_fd, chunk, sizeof chunk);
    if (n <= 0) break;
    raw.append(chunk, static_cast<std::size_t>(n));
  }
  close(started.errors_fd);
  started.errors_fd = -1;
  // This must come before the wait, which has no time limit. SIGKILL also ends a child held by
  // SIGSTOP.
  if (timedOut) kill(started.pid, SIGKILL);
  int status = 0;
  waitpid(started.pid, &status, 0);
  started.pid = -1;

  ProcessResult result;
  result.exit_code = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(raw);
  std::string line;
  // Each kept line gets a newline, even a last one that came without, so an expected tail has to
  // end in one.
  while (std::getline(lines, line))
    if (!IsToolkitNotice(line)) result.errors += line + "\n";
  return result;
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
  StartedProgram started = StartProgram(program, args, workDir);
  if (started.pid < 0) return {};
  return FinishProgram(started);
}

::testing::AssertionResult RefusedWith(const ProcessResult& run, const std::string& tail) {
  // The size is compared first because the unsigned subtraction would wrap for a shorter text.
  const bool endsWithTail =
      run.errors.size() >= tail.size() && run.errors.compare(run.errors.size() - tail.size(), tail.size(), tail) == 0;
  if (run.exit_code == 1 && endsWithTail) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit status " << run.exit_code << " (1 expected); standard error:\n"
                                       << run.errors << "\nshould end with:\n"
                                       << tail;
}

std::vector<std::string> OutputNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // The record of finished files a run leaves when it left a file out is no output.
    const std::string name = entry.path().filename().string();
    if (name.rfind(".castflow-record.", 0) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace castflow::test
