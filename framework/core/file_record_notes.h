// What the record of finished files learns of the one file a run is processing. Its
// outputs are noted, with their temporaries, before they are renamed: a run killed between
// the renames and the note of the finished file is told by the disk that the file is done,
// or has its pending renames made by the next run. A commit the record cannot note does
// not happen; outputs cut short by a stop are not noted (unless they replace the input).
// Without a plan (no record is kept) every commit happens.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "framework/core/run_record.h"
#include "platform/files/commit_watch.h"

namespace castflow {

struct RunPlan;

class FileRecordNotes {
 public:
  // `stop` is the run's stop flag.
  FileRecordNotes(RunPlan* plan, const std::string& inputPath, const std::atomic<int>& stop);
  FileRecordNotes(const FileRecordNotes&) = delete;
  FileRecordNotes& operator=(const FileRecordNotes&) = delete;

  // The file's commit watcher, handed to the engine in its record; valid while this lives.
  CommitWatcher Watcher();

  bool ReplacedInput() const { return replaced_input_; }
  bool RecordLost() const { return record_lost_; }
  const std::string& Problem() const { return problem_; }

  // Notes the file done by the output as it is in place now (outputs noted before their
  // renames already do). False when the record cannot note it.
  [[nodiscard]] bool NoteDone(const std::string& output);

 private:
  bool OnCommit(const CommitNotice& notice);

  RunPlan* plan_;
  const std::atomic<int>& stop_;
  RecordEntry entry_;  // the file as the record will hold it
  std::optional<FileIdentity> noted_output_;
  bool replaced_input_ = false;
  bool record_lost_ = false;
  std::string problem_;
};

}  // namespace castflow
