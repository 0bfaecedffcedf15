// What became of one input file of a run, decided in one place from what the engine and
// the record reported, so that the worker acts on a single value: the record's note, the
// question about the next file, the end of the run and the reports to the page and to the
// program that started the module.
#pragma once

namespace castflow {

enum class FileOutcome {
  kDone,             // processed; the run goes on
  kDonePassingOver,  // processed with damaged parts passed over (and said so); the run goes on,
                     // but the file does not count as completed
  kDoneThenStopped,  // its output had replaced the input when a stop came: done, and the run ends at it
  kFailed,           // failed by itself: the run asks whether to go on (a batch run ends)
  kRefusedDamaged,   // refused as damaged (cut short): left out like a file refused before the run
  kStopped,          // stopped by the user or by Cancel in the overwrite question: not done, the run ends
  kRecordLost,       // the record could not note it: not done, and the run ends naming the record
};

// What a file's processing reported.
struct FileReport {
  int result = 0;               // ProcessFile's: 0 failed, PROCESS_FILE_DAMAGED, else done or stopped
  bool stop_requested = false;  // the stop flag was set when ProcessFile returned
  bool input_damaged = false;   // a reader refused the input as damaged
  bool replaced_input = false;  // an output was put in place over the input
  bool record_lost = false;     // the record could not note the file
};

FileOutcome DecideFileOutcome(const FileReport& report);

// The record holds the file as done (its output is there).
inline bool IsDone(FileOutcome outcome) {
  return outcome == FileOutcome::kDone || outcome == FileOutcome::kDonePassingOver ||
         outcome == FileOutcome::kDoneThenStopped;
}

// The run goes on with the next file without asking.
inline bool GoesOn(FileOutcome outcome) {
  return outcome == FileOutcome::kDone || outcome == FileOutcome::kDonePassingOver ||
         outcome == FileOutcome::kRefusedDamaged;
}

}  // namespace castflow
