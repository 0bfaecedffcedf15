// What the record of finished files learns of the one file a run is processing. An output
// that replaces its input is noted before the rename: a run killed between the rename and
// the note of the finished file is then told by the disk that the file is done. A commit
// the record cannot note does not happen. Without a plan (no record is kept) every commit
// happens.
#pragma once

#include <optional>
#include <string>

#include "framework/core/run_record.h"
#include "platform/files/commit_watch.h"

namespace castflow {

struct RunPlan;

class FileRecordNotes {
 public:
  FileRecordNotes(RunPlan* plan, const std::string& inputPath);
  FileRecordNotes(const FileRecordNotes&) = delete;
  FileRecordNotes& operator=(const FileRecordNotes&) = delete;

  // The file's commit watcher, handed to the engine in its record; valid while this lives.
  CommitWatcher Watcher();

  bool ReplacedInput() const { return replaced_input_; }
  bool RecordLost() const { return record_lost_; }
  const std::string& Problem() const { return problem_; }

  // Notes the file done by the output as it is in place now (one noted before an in-place
  // rename already does). False when the record cannot note it.
  [[nodiscard]] bool NoteDone(const std::string& output);

 private:
  bool OnCommit(const CommitNotice& notice);

  RunPlan* plan_;
  RecordEntry entry_;  // the file as the record will hold it
  std::optional<FileIdentity> noted_output_;
  bool replaced_input_ = false;
  bool record_lost_ = false;
  std::string problem_;
};

}  // namespace castflow
