// The moment an output is about to replace a file: a run that records its progress is told
// which file the rename creates, before the rename, so that after a kill it can tell from
// the disk whether the rename happened (the output then has the noted identity).
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace castflow {

struct CommitNotice {
  std::string target;      // the file the output replaces or creates
  dev_t device = 0;        // identity of the finished temporary file, which the rename keeps
  ino_t inode = 0;
  off_t size = 0;
  long long mtime_ns = 0;  // modification time, nanoseconds since the epoch
  bool replaces_input = false;  // the output is written onto the file it was read from
};

// Handed with the file to the code that commits its outputs, and called before each
// rename; false stops the commit (the output is then discarded: a run that cannot note the
// commit must not let it happen). An empty watcher lets every commit happen.
using CommitWatcher = std::function<bool(const CommitNotice&)>;

// True when `watcher` is empty or agrees to the commit.
[[nodiscard]] inline bool AgreesToCommit(const CommitWatcher& watcher, const CommitNotice& notice) {
  return !watcher || watcher(notice);
}

}  // namespace castflow
