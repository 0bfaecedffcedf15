#include "framework/core/file_outcome.h"

#include "framework/core/module_object.h"

namespace castflow {

FileOutcome DecideFileOutcome(const FileReport& report) {
  if (report.record_lost) return FileOutcome::kRecordLost;
  if (report.result == 0) {
    // A file cut short by the user's stop is not done, and the run ends at it: the question
    // about the next file is for a file that failed by itself.
    if (report.stop_requested) return FileOutcome::kStopped;
    return report.input_damaged ? FileOutcome::kRefusedDamaged : FileOutcome::kFailed;
  }
  // A stop that came after the output replaced the input still leaves the file done.
  if (report.stop_requested)
    return report.replaced_input ? FileOutcome::kDoneThenStopped : FileOutcome::kStopped;
  return report.result == PROCESS_FILE_DAMAGED ? FileOutcome::kDonePassingOver : FileOutcome::kDone;
}

}  // namespace castflow
