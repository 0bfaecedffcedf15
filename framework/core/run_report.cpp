#include "framework/core/run_report.h"

#include "framework/core/guarded_hook.h"

namespace castflow {
namespace {

GuardedHook<RunListener> g_listener;

}  // namespace

RunListener SetRunListener(RunListener listener) { return g_listener.Set(std::move(listener)); }

void ReportInputFileEnded(int index, bool completed) {
  const RunListener listener = g_listener.Get();
  if (listener.input_file_ended) listener.input_file_ended(index, completed);
}

void ReportInputFilesRefused(int count) {
  const RunListener listener = g_listener.Get();
  if (listener.input_files_refused) listener.input_files_refused(count);
}

bool ReportRunCompleted(const std::filesystem::path& record) {
  const RunListener listener = g_listener.Get();
  if (!listener.run_completed) return false;
  listener.run_completed(record);
  return true;
}

bool RunResumesStoppedLine() { return g_listener.Get().resumes_stopped_line; }

}  // namespace castflow
