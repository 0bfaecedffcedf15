// The lock a batch runner holds on its batch file while it runs it: a kernel lock on the
// file itself, so that a runner that is killed leaves none behind and no lock file is made.
#pragma once

#include <string>

namespace castflow::batch {

class BatchFileLock {
 public:
  // Takes the lock of the batch file at `path` without waiting.
  explicit BatchFileLock(const std::string& path);
  ~BatchFileLock();
  BatchFileLock(const BatchFileLock&) = delete;
  BatchFileLock& operator=(const BatchFileLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held.
  const std::string& refusal() const { return refusal_; }

 private:
  int fd_ = -1;
  std::string refusal_;
};

}  // namespace castflow::batch
