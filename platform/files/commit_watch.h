// The moment outputs are about to replace files: a run that records its progress notes
// here which files the renames create and from which temporaries, before the first rename,
// so that after a kill it can tell from the disk which renames happened (an output then has
// the noted identity) and finish those that did not.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace castflow {

// One file a commit puts in place.
struct CommittedFile {
  std::string target;      // the file the output replaces or creates
  std::string temporary;   // the finished temporary renamed onto it
  dev_t device = 0;        // identity of the finished temporary file, which the rename keeps
  ino_t inode = 0;
  off_t size = 0;
  long long mtime_ns = 0;  // modification time, nanoseconds since the epoch
  bool replaces_input = false;  // the output is written onto the file it was read from
};

// The files one commit puts in place together (a text export's header and table), in the
// order they are renamed: the run's main output last.
struct CommitNotice {
  std::vector<CommittedFile> files;
  bool ReplacesInput() const {
    for (const CommittedFile& file : files)
      if (file.replaces_input) return true;
    return false;
  }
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
