#include "framework/core/run_locks.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "framework/core/run_progress.h"

namespace castflow {

namespace fs = std::filesystem;

namespace {

// An exclusive lock without waiting; -1 when another holder has it (or it cannot be had).
int TryLock(const fs::path& path, int flags, bool* busy) {
  *busy = false;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *busy = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool RunLocks::Acquire(const std::string& setupPath, const std::string& outputDir, std::string* busy) {
  Release();
  bool inUse = false;
  if (!setupPath.empty()) {
    // Beside the setup's progress record, which only the run holding this lock writes.
    const RunProgress progress(setupPath);
    if (!progress.File().empty()) {
      std::error_code ec;
      fs::create_directories(progress.File().parent_path(), ec);
      setup_fd_ = TryLock(progress.File().string() + ".lock", O_RDWR | O_CREAT, &inUse);
      if (inUse) {
        if (busy != nullptr)
          *busy = "The program setup " + setupPath + " is in use by another run; nothing was processed.";
        return false;
      }
    }
  }
  if (!outputDir.empty()) {
    // The folder itself is locked, so that nothing is left in it.
    folder_fd_ = TryLock(outputDir, O_RDONLY | O_DIRECTORY, &inUse);
    if (inUse) {
      Release();
      if (busy != nullptr)
        *busy = "The output folder " + outputDir + " is in use by another run; nothing was processed.";
      return false;
    }
  }
  return true;
}

void RunLocks::Release() {
  if (setup_fd_ >= 0) ::close(setup_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  setup_fd_ = folder_fd_ = -1;
}

}  // namespace castflow
