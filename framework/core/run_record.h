// The record of finished files: what the runs of one program setup finished in one output
// folder, kept in that folder (a hidden file), so that a run that was stopped, failed or
// killed is resumed at exactly the files not yet done, whoever resumes it and from wherever.
//
// Each entry proves one file: the identity of its input before it was processed (device,
// inode, size, modification time), a fingerprint of the setup's processing settings, and
// the identity each output had when it was put in place. A file of a list counts as done
// only while the disk still shows that: the same input (or, written onto itself, the
// output itself, wherever it was renamed to, or that output touched since: same device,
// inode, size and header) and those outputs, for the same settings.
// Entries belong to the files, not to one list: a run adds its own and removes only its
// own. The outputs of a file are noted, with the temporaries they are written to, before
// the first of them is renamed: a run killed after the renames is told by the disk that
// the file is done, and one killed before or between them has the renames left made by
// the next run. The record is written whole (a temporary file, written through to the
// disk, renamed) with a checksum, under the output folder's lock; it is gone once every
// run in the folder has completed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/commit_watch.h"

namespace castflow {

struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed); nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);
// `path` made absolute, links resolved: how the record names files.
std::string RecordedPath(const std::string& path);

// A file put in place together with an entry's output, before it (a text export's header
// beside its table).
struct RecordedOutput {
  std::string path;
  FileIdentity id;
  std::string temporary;  // the finished temporary it is renamed from (noted before the rename)
};

// An identity an in-place output took later, and its header's digest then (empty when not
// known): see RecordEntry::later.
struct LaterOutput {
  FileIdentity id;
  std::string header_digest;
};

struct RecordEntry {
  enum class State : char {
    kCommitting = 'p',  // noted before the renames: done once the disk shows every output
    kDone = 'd',
    kCompleted = 'c',   // done by a run that completed; gone once its runner took it as complete
  };
  State state = State::kDone;
  std::string fingerprint;
  std::string input;  // as processed
  FileIdentity input_id;
  std::string output;
  FileIdentity output_id;
  bool in_place = false;  // the output was written onto its input
  // Written onto its input: the digest of the output's header (HeaderDigest), which holds
  // this run's processing lines. A file found with the output's device, inode and size but
  // another modification time (touched since) is the output while its header digest is this.
  // Empty in entries of older records: they are proved by the identity alone.
  std::string header_digest;
  std::string output_temporary;           // see RecordedOutput::temporary
  std::vector<RecordedOutput> companions;  // renamed before the output, in that order
  // Identities the output took since, when another setup's run processed it in place (with
  // the digest of that run's header) or it was found touched: it still holds this run's
  // work, so it still proves the file done.
  std::vector<LaterOutput> later;
};

// The entry of the file being processed (`processing`: its input and settings) noted
// before the renames of `notice`: the output is the file written onto the input, else the
// last one renamed; the others are its companions.
RecordEntry CommittingEntry(const RecordEntry& processing, const CommitNotice& notice);

// One file of a run's list.
struct ListedInput {
  std::string input;   // recorded path
  std::string name;    // for messages
};

class RunRecord {
 public:
  // The record of the setup at `setupPath` in the folder `outputDir` (both as given).
  RunRecord(const std::string& setupPath, const std::string& outputDir);
  RunRecord() = default;

  // The records other setups keep in `outputDir`, besides `own` (a record file), loaded;
  // one that cannot be read is left out (its own run refuses it).
  static std::vector<RunRecord> OthersIn(const std::string& outputDir, const std::filesystem::path& own);

  const std::filesystem::path& File() const { return file_; }

  // Reads the record; a record that is not there is empty. False, with `problem` saying
  // why, when it is there but cannot be read or is damaged: nothing is then to be guessed.
  [[nodiscard]] bool Load(std::string* problem);

  // For each file of `list`: the entry that proves it done for `fingerprint` (-1 for none;
  // an empty `fingerprint` takes entries of any settings). Entries of a completed run count
  // only when `completedCounts`. An in-place output proved by its header digest after its
  // modification time changed has its identity now noted in the entry (written with the
  // record's next write), so that later runs know it at once.
  std::vector<int> Match(const std::vector<ListedInput>& list, const std::string& fingerprint, bool completedCounts);
  const RecordEntry& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  // Inputs a stopped run of these settings listed that are no longer there, and files of
  // `list` no such run listed: how the list differs from the one resumed.
  std::vector<std::string> GoneInputs(const std::vector<ListedInput>& list, const std::string& fingerprint) const;
  std::vector<std::string> NewInputs(const std::vector<ListedInput>& list, const std::string& fingerprint,
                                     const std::vector<int>& matches) const;

  // A run of `list` begins: the entries of its files are replaced by `kept` (entry indexes
  // from Match that it skips), the gone inputs of earlier runs are forgotten, and its list
  // is noted. Written at once.
  [[nodiscard]] bool Begin(const std::vector<ListedInput>& list, const std::string& fingerprint,
                           const std::vector<int>& kept, std::string* problem);
  // Renames that a run of `fingerprint` noted and did not live to make (killed between
  // noting its outputs and renaming the last of them): made now, when every output is in
  // place or still in its noted temporary and the input is as it was, so that the file is
  // done as that run left it. Otherwise nothing is renamed and the file is done again (its
  // temporaries are leftovers). Run under the folder's lock before any sweep of leftover
  // temporaries; returns the names of the inputs whose outputs were put in place.
  std::vector<std::string> FinishPendingRenames(const std::string& fingerprint);
  // The entry of a file: noted before its renames, or once it is done.
  [[nodiscard]] bool Note(const RecordEntry& entry, std::string* problem);
  // The run of `list` completed: its entries and its list are removed (the record goes
  // when nothing is left), or only marked completed when `markOnly` (see RemoveCompleted).
  [[nodiscard]] bool Complete(const std::vector<ListedInput>& list, bool markOnly, std::string* problem);
  // The file `path`, whose identity is `before`, is being replaced in place, by a run of
  // another setup, by the file `after` with the header digest `afterHeader`: the entries it
  // proved (by its identity, or touched, by its header) now also take `after` as proof.
  // Written at once when any entry took it.
  [[nodiscard]] bool CarryOver(const std::string& path, const FileIdentity& before, const FileIdentity& after,
                               const std::string& afterHeader, std::string* problem);
  // Removes the entries this run marked completed (the record goes when nothing is left).
  [[nodiscard]] bool RemoveCompleted(std::string* problem);

 private:
  [[nodiscard]] bool Write(std::string* problem);

  std::filesystem::path file_;
  std::string setup_;
  std::vector<RecordEntry> entries_;
  struct Listed {
    std::string fingerprint;
    std::string input;
  };
  std::vector<Listed> listed_;
  std::set<std::string> own_inputs_;  // inputs of the entries the current run owns
};

}  // namespace castflow
