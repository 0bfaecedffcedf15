/*
 * Takes exclusive kernel locks without waiting, first on the setup file, then on the output
 * folder. The open descriptors carry the locks until Release closes them, and a refusal at either
 * step gives back whatever was taken.
 */
#include "framework/core/run_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace castflow {

namespace {

enum class LockResult { kTaken, kBusy, kFailed };

// An exclusive lock without waiting on the file or folder at `path` itself.
LockResult TryLock(const std::string& path, int flags, int* fd, int* error) {
  *fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (*fd < 0) {
    *error = errno;
    return LockResult::kFailed;
  }
  // The lock belongs to this one opening of the file, so a second opening conflicts even within
  // the same process.
  if (::flock(*fd, LOCK_EX | LOCK_NB) == 0) return LockResult::kTaken;
  *error = errno;
  ::close(*fd);
  *fd = -1;
  return *error == EWOULDBLOCK ? LockResult::kBusy : LockResult::kFailed;
}

// Locks `path` for the run; empty when taken, else why not. `what` names it ("The output
// folder /data/out").
std::string LockFor(const std::string& what, const std::string& path, int flags, int* fd) {
  int error = 0;
  switch (TryLock(path, flags, fd, &error)) {
    case LockResult::kTaken:
      return "";
    case LockResult::kBusy:
      return what + " is in use by another run; nothing was processed.";
    case LockResult::kFailed:
      break;
  }
  return what + " cannot be locked for the run (" + std::strerror(error) + "); nothing was processed.";
}

}  // namespace

bool RunLocks::Acquire(const std::string& setupPath, const std::string& outputDir, std::string* refusal) {
  // Locks left from an earlier Acquire must go first, or this object's own descriptor would make
  // the same path look busy.
  Release();
  std::string text;
  if (!setupPath.empty()) text = LockFor("The program setup " + setupPath, setupPath, O_RDONLY, &setup_fd_);
  if (text.empty() && !outputDir.empty())
    text = LockFor("The output folder " + outputDir, outputDir, O_RDONLY | O_DIRECTORY, &folder_fd_);
  if (text.empty()) return true;
  Release();
  if (refusal != nullptr) *refusal = text;
  return false;
}

void RunLocks::Release() {
  if (setup_fd_ >= 0) ::close(setup_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  // With -1 a repeated Release, such as the destructor's, does not close a descriptor number since
  // reused.
  setup_fd_ = folder_fd_ = -1;
}

}  // namespace castflow
