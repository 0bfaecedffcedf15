// Where a batch run stopped: section [Batch] of the suite's .ini file, keys "path",
// "line stopped" and "file stopped" (a 1-based file number within the line's module).
#pragma once

#include <string>

namespace castflow::batch {

struct ResumePoint {
  int line = 0;  // 0: nothing to resume for this batch file
  int file = 0;
};

// The stored point when "path" is exactly `batchPath` (byte by byte), else line 0.
ResumePoint ReadResumePoint(const std::string& batchPath);

// A run of `batchPath` stopped (or is about to run) at `line`, within it at `file`.
void WriteResumePoint(const std::string& batchPath, int line, int file);

// The module line now running has finished the files before `file`: only "file stopped"
// changes, in one write, so that a runner killed at any moment leaves a whole point.
void WriteResumeFile(int file);

// The last run ended at the end of its batch file: "run completed", 0, 0.
void WriteRunCompleted();

}  // namespace castflow::batch
