// What a program that runs modules in its own process learns of a run beyond Run's
// result: which input files the worker finished, and how many files of the list it was
// handed the File Setup page refused. The worker and the page report here; the launchers
// and the batch runner listen, the batch runner so that a runner that is killed knows
// which files of its module line are done.
#pragma once

#include <functional>

namespace castflow {

struct RunListener {
  // On the worker thread, after the input file at `index` (0-based in the run's list) was
  // processed through; `completed` is false for a file that failed while the run went on.
  std::function<void(int index, bool completed)> input_file_ended;
  // On the user-interface thread: `count` files of the list a sheet opened with were refused.
  std::function<void(int count)> input_files_refused;
};

// Installs `listener` for every module in the process and returns the previous one; an
// empty listener stops the reports.
RunListener SetRunListener(RunListener listener);

void ReportInputFileEnded(int index, bool completed);
void ReportInputFilesRefused(int count);

}  // namespace castflow
