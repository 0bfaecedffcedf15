// What the runs of one program setup have finished, file by file, so that a run that was
// stopped, failed or killed is resumed at exactly the files not yet done, whatever was
// added to, removed from or renamed in its folder meanwhile.
//
// A file is known by its input and the output it went to (output folder, name append and
// name), both absolute with links resolved: the same input processed into another folder
// is not done there. Before an output replaces its input the record notes the identity
// (device and inode) of the file the rename will put there; a run killed between that
// rename and the record of the finished file is then told by the disk whether the rename
// happened. A run that finished its whole list marks the record complete; whoever ran it
// clears it once the run can no longer be taken for an interrupted one (see RunListener),
// so that a kill in between makes the next run skip the files rather than do them twice.
// The record is a small text file in the settings directory, rewritten whole through a
// temporary file, written through to the disk and renamed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/commit_watch.h"

namespace castflow {

struct FileIdentity {
  std::string input;
  std::string output;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of an input and output path as given (made absolute, links resolved).
FileIdentity IdentifyFile(const std::string& inputPath, const std::string& outputPath);

// What a new run of a list learns from the record.
struct ResumePlan {
  std::vector<char> finished;        // per file of the list: done earlier into the same output
  int count = 0;                     // files marked in `finished`
  std::vector<std::string> added;    // names in the list the recorded run did not have
  std::vector<std::string> gone;     // names the recorded run had that the list lacks
};

class RunProgress {
 public:
  // The record of the program setup at `setupPath` (absolute); without a path there is no
  // record and every operation does nothing.
  explicit RunProgress(const std::string& setupPath);

  // Reads the record; false when there is none. A noted commit that the disk shows to
  // have happened counts as finished. The files of a run marked complete count only when
  // `completedCounts`; otherwise that run is taken as cleared.
  bool Load(bool completedCounts = true);
  bool Exists() const { return loaded_; }
  bool Completed() const { return completed_; }
  const std::filesystem::path& File() const { return file_; }

  ResumePlan Plan(const std::vector<FileIdentity>& list) const;

  // A run of `list` starts, skipping the files marked in `skipped`: the record holds the
  // list and, when the run skips any, the files finished earlier and the skipped ones;
  // otherwise none. Written at once.
  bool Begin(const std::vector<FileIdentity>& list, const std::vector<char>& skipped);
  // The output of `file` is about to be renamed into place (see CommitNotice).
  bool NoteCommitting(const FileIdentity& file, const CommitNotice& notice);
  // `file` is done.
  bool NoteFinished(const FileIdentity& file);
  // The whole list is done; the record stays until Erase.
  bool MarkCompleted();
  // Nothing is left to resume in the list's output folders (the record goes once no other
  // folder's files are left in it).
  void Erase();

 private:
  struct Committing {
    FileIdentity file;
    std::string target;
    unsigned long long device = 0, inode = 0;
    bool replaces_input = false;
  };
  bool Write() const;
  void ForgetFolders(const std::vector<FileIdentity>& list);
  bool IsFinished(const FileIdentity& file) const;
  friend void EraseCompletedRun(const std::filesystem::path& record);
  RunProgress() = default;

  std::filesystem::path file_;  // empty: no record
  bool loaded_ = false;
  std::vector<FileIdentity> listed_;
  std::vector<FileIdentity> finished_;
  std::optional<Committing> committing_;
  bool completed_ = false;
};

// Clears the record at `record` if it still holds a run marked complete (a run begun since
// then is left alone).
void EraseCompletedRun(const std::filesystem::path& record);

}  // namespace castflow
