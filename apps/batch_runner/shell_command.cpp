/*
 * Finds a program on PATH and runs one command line through it, in a process group of its own.
 * RunShellCommand forks and learns over a close-on-exec pipe whether the shell was started; only
 * then does WaitForChild poll for its end. Between polls it looks for a stop request, which it
 * passes on to the whole group.
 */
#include "apps/batch_runner/shell_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "apps/stop_signals/stop_request.h"

namespace castflow::batch {
namespace {

// The file type is checked as well because a folder can also pass the X_OK test.
bool IsExecutableFile(const std::filesystem::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Waits for the child; a stop request ends its process group.
ShellResult WaitForChild(pid_t child) {
  using Clock = std::chrono::steady_clock;
  bool stopping = false;
  Clock::time_point stopSent{};
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) {
      ShellResult result;
      // Once a stop has been passed on, the outcome is kStopped however the command ended, even if
      // it exited normally; its exit status or signal is still filled in.
      result.outcome = stopping ? ShellOutcome::kStopped : ShellOutcome::kEnded;
      if (ended == child && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
      if (ended == child && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
      return result;
    }
    if (StopRequested() && !stopping) {
      kill(-child, SIGTERM);
      stopping = true;
      stopSent = Clock::now();
    } else if (stopping && Clock::now() - stopSent > std::chrono::seconds(5)) {
      // The stop time is not renewed, so after the 5 s this is repeated at each poll until the
      // child is reaped.
      kill(-child, SIGKILL);
    }
    // A signal cuts the pause short, so a stop request is acted on at once.
    timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view folders = path;
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry is the current folder.
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (IsExecutableFile(candidate)) return candidate.string();
    if (colon == std::string_view::npos) return {};
    // "/a::/b" is tried as /a, then the current folder, then /b.
    folders.remove_prefix(colon + 1);
  }
}

ShellResult RunShellCommand(const std::string& shellPath, const std::string& line) {
  int execFailed[2];
  if (pipe2(execFailed, O_CLOEXEC) != 0) return {};
  // What the runner has buffered must come out ahead of the command's output, which goes to the
  // same streams.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) {
    close(execFailed[0]);
    close(execFailed[1]);
    return {};
  }
  if (child == 0) {
    // Its own process group, so that a stop ends the command's children as well.
    setpgid(0, 0);
    const char* argv[] = {kShellName, "-c", line.c_str(), nullptr};
    execv(shellPath.c_str(), const_cast<char* const*>(argv));
    const int error = errno;
    (void)!write(execFailed[1], &error, sizeof error);
    _exit(127);
  }
  // Set on both sides of the fork, so the group exists whichever process gets there first;
  // kill(-child) depends on it.
  setpgid(child, child);
  // The read below ends without data only when every write end is closed: this one here, the
  // child's by a successful execv. Left open, it would block for ever.
  close(execFailed[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(execFailed[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(execFailed[0]);
  // A whole errno arrived, so execv failed. The child is reaped here, and the default result says
  // kNotStarted.
  if (got == static_cast<ssize_t>(sizeof error)) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return {};
  }
  return WaitForChild(child);
}

}  // namespace castflow::batch
