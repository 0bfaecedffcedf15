// One run at a time on a program setup and on an output folder: a second run started while
// the first is working is refused at once, before it touches anything. The locks are
// kernel locks, so a run that is killed leaves none behind.
#pragma once

#include <string>

namespace castflow {

class RunLocks {
 public:
  RunLocks() = default;
  ~RunLocks() { Release(); }
  RunLocks(const RunLocks&) = delete;
  RunLocks& operator=(const RunLocks&) = delete;

  // Takes the lock of the program setup `setupPath` (none when empty) and of the folder
  // `outputDir`. False, with `busy` saying which is in use, when another run holds one;
  // then neither is held.
  bool Acquire(const std::string& setupPath, const std::string& outputDir, std::string* busy);
  void Release();

 private:
  int setup_fd_ = -1;
  int folder_fd_ = -1;
};

}  // namespace castflow
