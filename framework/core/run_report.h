// What a program that runs modules in its own process learns of a run beyond Run's
// result: which input files the worker finished, and how many files of the list it was
// handed the File Setup page refused. The worker and the page report here; the launchers
// and the batch runner listen, the batch runner so that a runner that is killed knows
// which files of its module line are done.
#pragma once

#include <functional>
#include <memory>

namespace castflow {

class CompletedRun;

struct RunListener {
  // On the worker thread, after the input file at `index` (0-based in the run's list) was
  // processed through; `completed` is false for a file that failed while the run went on.
  std::function<void(int index, bool completed)> input_file_ended;
  // On the user-interface thread: `count` files of the list a sheet opened with were refused.
  std::function<void(int count)> input_files_refused;
  // On the worker thread, when every file of the list is finished and the record marks the
  // run's entries completed: the listener keeps `run` (which holds the run's locks) and
  // clears it once the run can no longer be taken for an interrupted one: the launcher as
  // its last act, the batch runner once its point has moved past the line. A record left
  // so by a kill in between makes the resumed run skip the files, not do them twice.
  // Without a listener the worker clears its entries at once.
  std::function<void(std::shared_ptr<CompletedRun> run)> run_completed;
  // The run resumes the module line at which a batch run stopped or was killed: a record
  // that shows its whole list finished counts (the runner had not yet moved past the
  // line). Any other batch line starts afresh from such a record.
  bool resumes_stopped_line = false;
};

// Installs `listener` for every module in the process and returns the previous one; an
// empty listener stops the reports.
RunListener SetRunListener(RunListener listener);

void ReportInputFileEnded(int index, bool completed);
void ReportInputFilesRefused(int count);
// True when a listener takes charge of clearing completed runs.
bool RunCompletionTakenOver();
void ReportRunCompleted(std::shared_ptr<CompletedRun> run);
bool RunResumesStoppedLine();

}  // namespace castflow
