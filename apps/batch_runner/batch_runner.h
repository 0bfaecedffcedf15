// The batch runner: runs a batch file line by line. A line whose first word is a module
// keyword runs that module through its module interface in batch mode; any other line
// runs in the shell. Where a run stopped is kept in [Batch] of the suite's .ini file, and
// the next run of the same batch file offers to resume there.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "apps/batch_runner/batch_file_reader.h"

namespace castflow::batch {

enum class RunEnd {
  kCompleted,  // the end of the batch file was reached
  kStopped,    // a line halted, a parameter was wrong, or a stop signal arrived
  kCancelled,  // Cancel at the resume question: nothing ran, the stored point stays
};

class BatchRun {
 public:
  // `arguments`: the runner's arguments, argument 0 being the batch file as given;
  // `path`: the batch file's absolute path (stored with the resume point and compared
  // with it, so that another batch file of the same name never takes it for its own).
  BatchRun(std::vector<std::string> arguments, std::string path, BatchFileReader& file);

  // Asks about a stored resume point, then runs the lines.
  RunEnd Run();

  // Counts the module windows that closed unstarted because nobody could answer them (no
  // display); a /W line whose window did so is told on standard error.
  void SetUnstartedWindowCounter(int (*counter)()) { unstarted_windows_ = counter; }

  // Where a run that stopped resumes: the line where it stopped and the module's count of
  // files done + 1, or behind that line when its module finished its whole list (its run
  // is taken as complete once the point is behind it).
  int LineToResume() const { return finished_line_ >= line_number_ ? finished_line_ + 1 : line_number_; }
  int FileToResume() const { return finished_line_ >= line_number_ ? 1 : FileNumber(); }
  // Shell lines whose command ended with an exit status other than 0; the run goes on
  // behind them, but did not do everything it was asked to.
  int FailedCommands() const { return failed_commands_; }
  // Input files of module lines that were refused or failed while their run went on.
  int FailedFiles() const { return failed_files_; }

 private:
  // Reads the next line without its line end; false at the end of the file, and after
  // the box for a line too long or a failed read (unreadable_ set).
  bool ReadLine(std::string& line);
  bool AskToResume();
  // Runs one line that is neither a comment nor empty; false when the run must stop.
  bool RunLine(const std::string& raw);
  bool RunModuleLine(int keywordIndex, const std::string& line);
  bool RunShellLine(const std::string& line);
  // The file number within the line where the run stopped (the module's count + 1).
  int FileNumber() const { return last_processed_ + 1; }
  // Records the line about to run, so that a runner ended by a signal or a crash resumes here.
  // False, having said why, when where the run is cannot be kept: the line is not run.
  [[nodiscard]] bool RecordLineAboutToRun();

  std::vector<std::string> arguments_;
  std::string path_;
  BatchFileReader& file_;
  bool unreadable_ = false;  // a line could not be read: the run stops there
  int line_number_ = 1;
  int last_processed_ = 0;
  bool last_line_ = false;
  bool restart_ = false;  // No at the resume question: every module starts at its first file
  int resumed_line_ = 0;  // Yes at the resume question: the line resumed
  std::atomic<int> finished_line_{0};  // the last line whose module finished its whole list
  int failed_commands_ = 0;
  int failed_files_ = 0;
  std::string shell_;     // the shell's path, looked up once
  int (*unstarted_windows_)() = nullptr;
};

// The program: `arguments` are the program's arguments as given, the batch file first.
// Returns the exit status: 0 when the batch file ran to its end and every shell command
// ended with status 0, 1 when nothing ran, the run stopped or a shell command failed.
// `unstartedWindows`, where given, counts module windows closed unstarted for want of a display.
int RunBatchRunner(std::vector<std::string> arguments, int (*unstartedWindows)() = nullptr);

}  // namespace castflow::batch
