#include "framework/core/run_report.h"

#include <mutex>

namespace castflow {
namespace {

std::mutex g_mutex;
RunListener g_listener;

// A copy, so that a report never runs under the lock.
RunListener CurrentListener() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_listener;
}

}  // namespace

RunListener SetRunListener(RunListener listener) {
  std::lock_guard<std::mutex> lock(g_mutex);
  RunListener previous = std::move(g_listener);
  g_listener = std::move(listener);
  return previous;
}

void ReportInputFileEnded(int index, bool completed) {
  const RunListener listener = CurrentListener();
  if (listener.input_file_ended) listener.input_file_ended(index, completed);
}

void ReportInputFilesRefused(int count) {
  const RunListener listener = CurrentListener();
  if (listener.input_files_refused) listener.input_files_refused(count);
}

}  // namespace castflow
