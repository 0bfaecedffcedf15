/*
 * Hands a run's events to one listener shared by the whole program; an event whose callback is
 * unset is dropped.
 */
#include "framework/core/run_report.h"

#include "framework/core/guarded_hook.h"

namespace castflow {
namespace {

GuardedHook<RunListener> g_listener;

}  // namespace

RunListener SetRunListener(RunListener listener) { return g_listener.Set(std::move(listener)); }

void ReportInputFileEnded(int index, bool completed) {
  // A local copy, so the test and the call use the same callback even if the listener is replaced
  // in between.
  const RunListener listener = g_listener.Get();
  if (listener.input_file_ended) listener.input_file_ended(index, completed);
}

void ReportInputFilesRefused(int count) {
  const RunListener listener = g_listener.Get();
  if (listener.input_files_refused) listener.input_files_refused(count);
}

bool RunCompletionTakenOver() { return static_cast<bool>(g_listener.Get().run_completed); }

// Without a callback, this function's share of `run` is released on return.
void ReportRunCompleted(std::shared_ptr<CompletedRun> run) {
  const RunListener listener = g_listener.Get();
  if (listener.run_completed) listener.run_completed(std::move(run));
}

bool RunResumesStoppedLine() { return g_listener.Get().resumes_stopped_line; }

}  // namespace castflow
