// Where an engine writes its output file. The output is written to a new temporary file
// in the output's own directory and only put in place by Commit, so a failed run never
// leaves a half-written file behind and never destroys the file it reads, even when the
// output path names the input file (same file by identity: links and other spellings
// count as the same file). Only a run that writes the kind of file it reads may replace its
// input (an in-place run); an output of another kind over its input is refused.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "framework/cnv/cnv_output.h"
#include "platform/files/commit_watch.h"

namespace castflow {

// What an output is to the input it is made from.
enum class OutputKind {
  kSameAsInput,    // the kind of file the run reads: writing it over the input is an in-place run
  kOtherThanInput, // another kind (.cnv from raw scans, .asc from a .cnv ...): never over its input
};

class OutputTarget {
 public:
  OutputTarget() = default;
  ~OutputTarget();  // discards an uncommitted temporary file
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  // Creates the temporary file for `output`. False, after reporting why to the page of the
  // run, when it cannot be created, when an output of another kind is the input itself, or
  // when the output is one of `companions`: the other files the run reads (configuration,
  // bottle log, serial numbers ...), which no output may replace, whichever of the two
  // names a link onto the other. `watcher` is the run's for this file (the record's
  // CommitWatch), told of the commit before it happens; empty where no run keeps a record.
  [[nodiscard]] bool Open(const std::filesystem::path& input, const std::filesystem::path& output, OutputKind kind,
                          const CommitWatcher& watcher, const std::vector<std::filesystem::path>& companions = {});
  CnvOutput& file() { return file_; }
  // True when the output path names the input file.
  bool IsInput() const { return same_as_input_; }

  // Writes the temporary file through to the disk and closes it, so that Commit has only
  // the rename left: a run that puts several files in place together finishes them all
  // first. False when writing failed; the temporary file is then removed.
  [[nodiscard]] bool Finish();
  // Finishes the temporary file when that is not done yet and renames it over the output
  // (shown first to the watcher given to Open). False when writing or the rename failed,
  // or the watcher refused it; the temporary file is then removed and the output left as
  // it was.
  [[nodiscard]] bool Commit() { return CommitTogether({this}); }
  // Puts several outputs of one input in place as one: all are finished, then noted
  // together to the run's commit watcher (every temporary with its target) before the
  // first rename, then renamed in the order given, the main output last. A run killed
  // between two renames is finished by the next run from what was noted. False, with
  // `failed` set to the output at fault, when one could not be written or renamed; the
  // temporaries not yet renamed are then removed.
  [[nodiscard]] static bool CommitTogether(const std::vector<OutputTarget*>& targets,
                                           const OutputTarget** failed = nullptr);
  // A file the run writes for its own use (a bottle log made from an auto-fire file), put
  // in place like an output but not one that shows the input done: the commit watcher is
  // not told of it.
  void SetHelperFile() { helper_ = true; }
  // Closes and removes the temporary file.
  void Discard();

 private:
  void ReleaseOwner();

  CnvOutput file_;
  std::filesystem::path target_;     // the file the result replaces (links resolved)
  std::filesystem::path temporary_;
  CommitWatcher watcher_;
  bool same_as_input_ = false;
  int owner_ = -1;                   // keeps the temporary's lock until it is renamed or removed
  bool finished_ = false;            // written through and closed: only the rename is left
  dev_t device_ = 0;                 // the finished temporary's identity, which the rename keeps
  ino_t inode_ = 0;
  bool helper_ = false;
};

}  // namespace castflow
