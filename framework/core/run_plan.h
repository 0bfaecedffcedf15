// The plan of one run, built by the File Setup page when the run starts and moved into the
// worker, which owns it until the run ends: the list with the files to skip and why, the
// record of finished files, and the locks the run holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/run_locks.h"
#include "framework/core/run_record.h"

namespace castflow {

struct RunPlan {
  std::unique_ptr<RunLocks> locks;
  RunRecord record;
  std::vector<RunRecord> others;    // of other setups in the output folder, which this run may change in place
  std::string fingerprint;          // of the setup's processing settings
  std::vector<ListedInput> list;    // the run's input files, in order
  std::vector<char> skip;           // per file: finished earlier, shown so by the record
  std::string notice;               // what the run skips and why, told when it begins
  bool list_cut = false;            // the checks left files of the given list out

  // A file about to be replaced in place by this run's output: noted in the record, and
  // in the records of other setups that show it done, so that their runs still know their
  // work is in it. Before the rename, so that a kill at any moment leaves both true.
  [[nodiscard]] bool NoteInPlaceCommit(const RecordEntry& committing, std::string* problem);
};

// A run that finished its whole list, handed to whoever ran it: its entries stay in the
// record, marked completed, until that program takes the run as complete and clears
// them, still holding the run's locks, as its last act.
class CompletedRun {
 public:
  explicit CompletedRun(std::unique_ptr<RunPlan> plan) : plan_(std::move(plan)) {}
  // Removes the run's entries (the record goes when nothing is left), then lets go of
  // the locks. False, with `problem` saying why, when the record could not be written.
  [[nodiscard]] bool Clear(std::string* problem);
  std::string RecordFile() const { return plan_ ? plan_->record.File().string() : std::string(); }

 private:
  std::unique_ptr<RunPlan> plan_;
};

}  // namespace castflow
