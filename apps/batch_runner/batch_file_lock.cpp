/*
 * Takes an exclusive advisory flock on the batch file's own descriptor without waiting, and holds
 * it until the destructor closes that descriptor.
 */
#include "apps/batch_runner/batch_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace castflow::batch {

BatchFileLock::BatchFileLock(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved before close(), which may overwrite errno and so change the refusal text.
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  refusal_ = error == EWOULDBLOCK ? "the batch file is in use by another run"
                                  : std::string("the batch file cannot be locked (") + std::strerror(error) + ")";
}

BatchFileLock::~BatchFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace castflow::batch
