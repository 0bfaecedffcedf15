/*
 * Updates the run records before an in-place replacement and after a completed run, and passes a
 * failed write back to the caller.
 */
#include "framework/core/run_plan.h"

namespace castflow {

bool RunPlan::NoteInPlaceCommit(const RecordEntry& committing, std::string* problem) {
  for (RunRecord& other : others) {
    if (!other.CarryOver(committing.input, committing.input_id, committing.output_id, committing.header_digest,
                         problem)) {
      if (problem != nullptr)
        *problem = "the record of another setup " + other.File().string() + ", which shows this file done, cannot be "
                   "updated: " + *problem;
      return false;
    }
  }
  return record.Note(committing, problem);
}

bool CompletedRun::Clear(std::string* problem) {
  // The plan is dropped even when the removal fails, so a second call returns true without trying
  // again.
  if (!plan_) return true;
  const bool cleared = plan_->record.RemoveCompleted(problem);
  plan_.reset();  // the locks go last
  return cleared;
}

}  // namespace castflow
