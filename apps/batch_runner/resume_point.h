// Where a run of a batch file stopped, kept per batch file (by its absolute path) in the
// suite's .ini file: keys "path", "line stopped" and "file stopped" (a 1-based file number
// within the line's module), always written together in one rewrite of the file; and in a
// hidden file beside the batch file, which counts first, so that a run resumed with
// another settings folder, or none, finds it. Running one batch file never reads or
// erases another's point.
#pragma once

#include <filesystem>
#include <string>

namespace castflow::batch {

struct ResumePoint {
  int line = 0;  // 0: nothing to resume for this batch file
  int file = 0;
};

// The .ini section that holds the point of the batch file at `batchPath`.
std::string ResumePointSection(const std::string& batchPath);

// The hidden file beside the batch file at `batchPath` that holds its point.
std::filesystem::path ResumePointBeside(const std::string& batchPath);

// The stored point of the batch file at `batchPath` (compared byte by byte), else line 0.
ResumePoint ReadResumePoint(const std::string& batchPath);

// A run of `batchPath` stopped (or is about to run) at `line`, within it at `file`. False
// when the point can be kept neither beside the batch file nor in the settings folder.
[[nodiscard]] bool WriteResumePoint(const std::string& batchPath, int line, int file);

// The last run of `batchPath` ended at the end of its batch file: nothing to resume. False
// when the point cannot be removed (the copy beside the batch file, or the .ini's where
// no copy beside it counts).
[[nodiscard]] bool WriteRunCompleted(const std::string& batchPath);

}  // namespace castflow::batch
