// One run at a time on a program setup and on an output folder: a second run started while
// the first is working is refused at once, before it touches anything. The locks are
// kernel locks on the setup file and on the folder themselves, so a run that is killed
// leaves none behind and no lock file is ever left lying about.
#pragma once

#include <string>

namespace castflow {

class RunLocks {
 public:
  RunLocks() = default;
  ~RunLocks() { Release(); }
  RunLocks(const RunLocks&) = delete;
  RunLocks& operator=(const RunLocks&) = delete;

  // Takes the lock of the program setup `setupPath` and of the folder `outputDir` (none
  // for an empty path). False, with `refusal` saying which is in use or cannot be locked and why;
  // then neither is held. A run never goes on without both.
  [[nodiscard]] bool Acquire(const std::string& setupPath, const std::string& outputDir, std::string* refusal);
  void Release();

 private:
  int setup_fd_ = -1;
  int folder_fd_ = -1;
};

}  // namespace castflow
