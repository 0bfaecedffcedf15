#include "framework/core/run_plan.h"

namespace castflow {

bool CompletedRun::Clear(std::string* problem) {
  if (!plan_) return true;
  const bool cleared = plan_->record.RemoveCompleted(problem);
  plan_.reset();  // the locks go last
  return cleared;
}

}  // namespace castflow
