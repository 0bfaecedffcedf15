// An exclusive lock between processes that write the same file (the suite's .ini file, the
// class registration file): flock on a lock file beside it, held while the object lives.
#pragma once

#include <filesystem>

namespace castflow {

class ExclusiveFileLock {
 public:
  // Creates the lock file when needed and waits until the lock is ours.
  explicit ExclusiveFileLock(const std::filesystem::path& lockFile);
  ~ExclusiveFileLock();  // closing the descriptor releases the lock
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // False when the lock file could not be opened or locked.
  [[nodiscard]] bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace castflow
