/*
 * Fills in one entry for the input at construction, and both kinds of note start from it. The
 * watcher sends each commit through OnCommit, which notes it first and refuses it if the record
 * fails. NoteDone comes afterwards and adds a note only where no commit left one.
 */
#include "framework/core/file_record_notes.h"

#include "framework/core/header_digest.h"
#include "framework/core/run_plan.h"

namespace castflow {

FileRecordNotes::FileRecordNotes(RunPlan* plan, const std::string& inputPath, const std::atomic<int>& stop)
    : plan_(plan), stop_(stop) {
  if (plan_ == nullptr) return;
  entry_.fingerprint = plan_->fingerprint;
  entry_.input = RecordedPath(inputPath);
  entry_.input_id = IdentityOf(inputPath).value_or(FileIdentity{});
}

CommitWatcher FileRecordNotes::Watcher() {
  return [this](const CommitNotice& notice) { return OnCommit(notice); };
}

bool FileRecordNotes::NoteDone(const std::string& output) {
  if (plan_ == nullptr) return true;
  const std::optional<FileIdentity> made = IdentityOf(output);
  // No identity means no output to note, which counts as success and not as a lost record.
  if (!made || noted_output_) return true;
  RecordEntry done = entry_;
  done.state = RecordEntry::State::kDone;
  done.output = RecordedPath(output);
  done.output_id = *made;
  done.in_place = replaced_input_ || done.output == done.input;
  if (done.in_place) done.header_digest = HeaderDigest(output);
  record_lost_ = !plan_->record.Note(done, &problem_);
  return !record_lost_;
}

bool FileRecordNotes::OnCommit(const CommitNotice& notice) {
  // After a stop, an output that leaves the input alone is let through without a note.
  if (plan_ != nullptr && (notice.ReplacesInput() || stop_ == 0)) {
    const RecordEntry committing = CommittingEntry(entry_, notice);
    // Written onto its input, the file is also noted in the records of other setups that
    // show it done (their work is in it).
    const bool noted = notice.ReplacesInput() ? plan_->NoteInPlaceCommit(committing, &problem_)
                                              : plan_->record.Note(committing, &problem_);
    if (!noted) {
      record_lost_ = true;
      return false;
    }
    // Set only once the note is held, because NoteDone skips its own when this has a value.
    noted_output_ = committing.output_id;
  }
  if (notice.ReplacesInput()) replaced_input_ = true;
  return true;
}

}  // namespace castflow
