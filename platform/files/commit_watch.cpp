/*
 * Keeps a separate commit watcher for each thread; a commit noted on a thread with none is let
 * through.
 */
#include "platform/files/commit_watch.h"

namespace castflow {
namespace {

thread_local CommitWatcher t_watcher;

}  // namespace

CommitWatcher SetCommitWatcher(CommitWatcher watcher) {
  CommitWatcher previous = std::move(t_watcher);
  t_watcher = std::move(watcher);
  return previous;
}

bool NoteCommit(const CommitNotice& notice) { return !t_watcher || t_watcher(notice); }

}  // namespace castflow
