#include "apps/batch_runner/batch_runner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "apps/batch_runner/batch_file_lock.h"
#include "apps/batch_runner/batch_keywords.h"
#include "apps/batch_runner/batch_line.h"
#include "apps/batch_runner/module_line_check.h"
#include "apps/batch_runner/module_line_text.h"
#include "apps/batch_runner/resume_point.h"
#include "apps/batch_runner/shell_command.h"
#include "apps/batch_runner/shell_line_text.h"
#include "apps/stop_signals/stop_request.h"
#include "apps/launcher/launcher.h"
#include "apps/option_scanner/option_scanner.h"
#include "framework/core/module_names.h"
#include "framework/core/process_module.h"
#include "framework/core/run_plan.h"
#include "framework/core/run_report.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/class_registry.h"
#include "platform/files/leftover_temporaries.h"
#include "platform/files/regular_file.h"
#include "platform/msgbox/message_box.h"
#include "platform/settings/settings_directory.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/toolbox/text_helpers.h"

namespace castflow::batch {
namespace {

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string LineCaption(int lineNumber) { return "Batch Run Error, line " + std::to_string(lineNumber); }

// The file that keeps where a batch run is, for messages.
std::string ResumePointFile() {
  const std::filesystem::path ini = SuiteIniPath();
  return ini.empty() ? std::string("the suite's settings folder (none could be made)") : ini.string();
}


}  // namespace

BatchRun::BatchRun(std::vector<std::string> arguments, std::string path, BatchFileReader& file)
    : arguments_(std::move(arguments)), path_(std::move(path)), file_(file) {}

bool BatchRun::ReadLine(std::string& line) {
  const LineRead read = file_.ReadLine(line);
  if (read == LineRead::kLine) {
    last_line_ = file_.AtEnd();
    return true;
  }
  if (read == LineRead::kEnd) return false;
  unreadable_ = true;
  const std::string text =
      read == LineRead::kTooLong
          ? "The line is longer than " + std::to_string(kBatchLineLimit) +
                " characters, so no part of it was run.\n\n" + line.substr(0, 200) + "..."
          : path_ + " could not be read: " + file_.Error();
  MessageBox(nullptr, text.c_str(), LineCaption(line_number_).c_str(), MB_OK | MB_ICONERROR);
  return false;
}

bool BatchRun::AskToResume() {
  const ResumePoint point = ReadResumePoint(path_);
  if (point.line == 0 || (point.line == 1 && point.file == 1)) return true;
  const std::string text = "Do you want to resume processing your batch file,\n" + path_ +
                           ", from the point of interruption?\n\nPress 'Yes' to resume processing from line " +
                           std::to_string(point.line) + ", file " + std::to_string(point.file) +
                           ".\nPress 'No' to start at the beginning of the batch file.";
  switch (MessageBox(nullptr, text.c_str(), "Prior Batch Run Was Interruped", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
      std::string skipped;
      while (line_number_ < point.line && ReadLine(skipped)) ++line_number_;
      resumed_line_ = point.line;
      return true;
    }
    case IDNO:
      restart_ = true;
      return true;
    default:
      return false;
  }
}

RunEnd BatchRun::Run() {
  if (!AskToResume()) return RunEnd::kCancelled;
  std::string raw;
  while (!unreadable_ && ReadLine(raw)) {
    last_processed_ = 0;
    if (StopRequested()) return RunEnd::kStopped;
    if (!raw.empty() && raw[0] != '@' && !RunLine(raw)) return RunEnd::kStopped;
    if (last_line_) break;
    ++line_number_;
  }
  return unreadable_ ? RunEnd::kStopped : RunEnd::kCompleted;
}

bool BatchRun::RunLine(const std::string& raw) {
  if (raw.find('\0') != std::string::npos) {
    // The shell and the module interface take C texts: the line would be cut at the NUL.
    const std::string text = "The line holds a NUL character, so no part of it was run.\n\n" + ShortenedForMessage(raw);
    MessageBox(nullptr, text.c_str(), LineCaption(line_number_).c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  const std::optional<std::string> expanded = ExpandParameters(raw, arguments_, line_number_);
  if (!expanded) return false;
  if (IsBlankText(*expanded)) return true;

  const std::string firstWord = expanded->substr(0, expanded->find_first_of(" \t"));
  const int keyword = FindBatchKeyword(firstWord);
  bool ok = false;
  if (keyword >= 0) {
    const std::string line = ModuleLineOptions(raw, arguments_);
    if (firstWord.size() + 1 + line.size() > kBatchLineLimit) {
      ShowLineTooLong(raw, "with the '#' options appended", line_number_);
      return false;
    }
    if (!RecordLineAboutToRun()) return false;
    ok = RunModuleLine(keyword, line);
  } else {
    const std::string command = ShellLineText(raw, arguments_);
    if (std::string(kShellName).size() + 4 + command.size() > kBatchLineLimit) {
      ShowLineTooLong(raw, "as a shell command", line_number_);
      return false;
    }
    if (!RecordLineAboutToRun()) return false;
    ok = RunShellLine(command);
  }

  if (StopRequested()) {
    // A line that still completed is done: the run resumes behind it.
    if (ok && !last_line_) {
      ++line_number_;
      last_processed_ = 0;
    }
    return ok && last_line_;
  }
  if (!ok) {
    const std::string text =
        path_ + " halted on line " + std::to_string(line_number_) + ", file " + std::to_string(FileNumber()) + ".";
    MessageBox(nullptr, text.c_str(), "Batch Run Halted", MB_OK | MB_ICONERROR);
  }
  return ok;
}

bool BatchRun::RecordLineAboutToRun() {
  // The resumed line keeps the point it was stopped at until its module reports.
  if (line_number_ == resumed_line_ || WriteResumePoint(path_, line_number_, 1)) return true;
  // Without its point, a run stopped in this line would be run again from an earlier one,
  // whose files would then be done twice.
  const std::string text = "Where the batch run is cannot be kept beside the batch file (" +
                           ResumePointBeside(path_).string() + ") nor in " + ResumePointFile() + ", so line " +
                           std::to_string(line_number_) +
                           " was not run. Once either can be written, run the batch file again.";
  MessageBox(nullptr, text.c_str(), LineCaption(line_number_).c_str(), MB_OK | MB_ICONERROR);
  return false;
}

bool BatchRun::RunModuleLine(int keywordIndex, const std::string& line) {
  if (!ModuleLineOptionsUnderstood(BATCH_KEYWORDS[keywordIndex].module_id, line)) return false;
  IProcessModule* module = nullptr;
  const HRESULT hr = CoCreateInstance(MODULE_CLSIDS[BATCH_KEYWORDS[keywordIndex].module_id], nullptr,
                                      CLSCTX_INPROC_SERVER, IID_IProcessModule, reinterpret_cast<void**>(&module));
  if (FAILED(hr) || module == nullptr) {
    ShowSystemError(hr);
    return false;
  }
  int id = module->GetModuleID();
  if (id < 0 || id >= kModuleCount) id = BATCH_KEYWORDS[keywordIndex].module_id;
  const LauncherBuild build = LauncherBuildOf(id);

  BOOL autoStart = TRUE;
  BOOL minimized = FALSE;
  bool pause = false;
  if (HasAnyOption(line, build.takes_instrument ? "PCIOAFXWMD" : "PIOAFXWMD")) {
    if (!ApplyLauncherOptions(*module, build, line)) {
      module->Release();
      CoFreeUnusedLibraries();
      return false;
    }
    const bool wait = FindOptionFlag(line, 'W') != 0;
    autoStart = wait ? FALSE : TRUE;
    minimized = !wait && FindOptionFlag(line, 'M') != 0 ? TRUE : FALSE;
    pause = FindOptionFlag(line, 'D') != 0 && !last_line_;
  }
  // Which files of the line are done is the module's own record (by file identity); after
  // No at the resume question every module starts at its first file.
  if (restart_) module->SetLastProcessed(0);
  // The stored point follows the files the module finishes (one whole write each time),
  // and files the module refused or failed while its run went on make the run fail.
  castflow::RunListener fileProgress;
  fileProgress.input_file_ended = [this](int index, bool completed) {
    // Within a line the module's record of finished files tells which are done: a point
    // that cannot follow a file only says less.
    if (completed) static_cast<void>(WriteResumePoint(path_, line_number_, index + 2));
    else ++failed_files_;
  };
  fileProgress.input_files_refused = [this](int count) { failed_files_ += count; };
  // The module finished its whole list: the point moves behind the line before the
  // module's record of the line is cleared, so that a runner killed in between resumes
  // either this line with its record (every file skipped) or the next line.
  fileProgress.run_completed = [this](std::shared_ptr<castflow::CompletedRun> run) {
    const std::string record = run->RecordFile();
    if (!WriteResumePoint(path_, line_number_ + 1, 1)) {
      // The line's entries stay, marked completed: the line run again skips every file.
      ++failed_files_;
      std::fprintf(stderr,
                   "%s, line %d: where the batch run is cannot be kept in %s, so the record of finished files %s "
                   "is kept; run the batch file again once the settings folder can be written.\n",
                   path_.c_str(), line_number_, ResumePointFile().c_str(), record.c_str());
      return;
    }
    finished_line_ = line_number_;
    std::string problem;
    if (!run->Clear(&problem)) {
      ++failed_files_;
      std::fprintf(stderr,
                   "%s, line %d: the record of finished files %s cannot be cleared: %s. Remove it before the next "
                   "run over these files, or that run skips them.\n",
                   path_.c_str(), line_number_, record.c_str(), problem.c_str());
    }
  };
  fileProgress.resumes_stopped_line = line_number_ == resumed_line_;
  const castflow::RunListener previous = castflow::SetRunListener(std::move(fileProgress));
  const int unstartedBefore = unstarted_windows_ != nullptr ? unstarted_windows_() : 0;
  const int result = module->Run(autoStart, minimized, TRUE);
  castflow::SetRunListener(previous);
  if (result != 1 && !autoStart && unstarted_windows_ != nullptr && unstarted_windows_() > unstartedBefore)
    std::fprintf(stderr, "%s, line %d: no window can open without a display, so the line waiting for its start (/W) ran nothing.\n",
                 path_.c_str(), line_number_);
  last_processed_ = module->GetLastProcessed();
  module->Release();
  CoFreeUnusedLibraries();

  if (pause && result == 1 && !StopRequested()) {
    const std::string text = std::string(GetModuleDisplayName(id)) + " program, on line " +
                             std::to_string(line_number_) + ", has finished processing.\nDo you want to continue?";
    if (MessageBox(nullptr, text.c_str(), "Batch Run Paused", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  return result == 1;
}

bool BatchRun::RunShellLine(const std::string& line) {
  if (shell_.empty()) shell_ = FindOnPath(kShellName);
  if (shell_.empty()) {
    const std::string text = "Cannot run: " + line + "\n\n" + kShellName + " was not found in your PATH environment variable.";
    MessageBox(nullptr, text.c_str(), LineCaption(line_number_).c_str(), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const ShellResult result = RunShellCommand(shell_, line);
  switch (result.outcome) {
    case ShellOutcome::kEnded:
      // The next lines still run, but the run must not end as if everything had worked.
      if (result.exit_status != 0 || result.signal != 0) {
        ++failed_commands_;
        const std::string how = result.signal != 0 ? "was ended by signal " + std::to_string(result.signal)
                                                   : "ended with exit status " + std::to_string(result.exit_status);
        std::fprintf(stderr, "%s, line %d: the command %s: %s\n", path_.c_str(), line_number_, how.c_str(),
                     line.c_str());
      }
      return true;
    case ShellOutcome::kStopped:
      return false;
    case ShellOutcome::kNotStarted:
      break;
  }
  const std::string text = "Command failed: " + line;
  MessageBox(nullptr, text.c_str(), LineCaption(line_number_).c_str(), MB_OK | MB_ICONINFORMATION);
  return false;
}

int RunBatchRunner(std::vector<std::string> given, int (*unstartedWindows)()) {
  if (given.empty()) {
    MessageBox(nullptr, "Batch file not specified.", nullptr, MB_OK | MB_ICONERROR);
    return 1;
  }
  std::vector<std::string> arguments = std::move(given);
  const std::string path = arguments[0];

  std::string why;
  // A FIFO or a device is refused at once: it would block the run, or never end.
  const int fd = OpenRegularFile(path.c_str(), &why);
  if (fd < 0) {
    // The reason on a line of its own, behind the message users know.
    const std::string text = path + " could not be opened.\n" + why;
    MessageBox(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    return 1;
  }
  BatchFileReader file(fd, kBatchLineLimit);

  const std::string absolutePath = AbsolutePath(path);
  // One runner per batch file: a second one would run its lines over the first's files
  // and write its own point over the first's.
  BatchFileLock lock(path);
  if (!lock.held()) {
    std::fprintf(stderr, "Batch run of %s refused: %s; nothing was run.\n", absolutePath.c_str(),
                 lock.refusal().c_str());
    return 1;
  }
  // Temporaries of a point written by a runner that was killed.
  castflow::RemoveLeftoverTemporaries(std::filesystem::path(absolutePath).parent_path());
  CoInitialize(nullptr);
  BatchRun run(std::move(arguments), absolutePath, file);
  run.SetUnstartedWindowCounter(unstartedWindows);
  const RunEnd end = run.Run();
  if (end == RunEnd::kStopped) {
    if (!WriteResumePoint(absolutePath, run.LineToResume(), run.FileToResume()))
      std::fprintf(stderr, "Batch run of %s: where it stopped (line %d, file %d) cannot be kept in %s.\n",
                   absolutePath.c_str(), run.LineToResume(), run.FileToResume(), ResumePointFile().c_str());
    if (StopRequested()) {
      std::fprintf(stderr, "Batch run of %s stopped by a signal on line %d, file %d; run it again to resume there.\n",
                   absolutePath.c_str(), run.LineToResume(), run.FileToResume());
    }
  }
  CoUninitialize();
  ::close(fd);
  if (end == RunEnd::kCompleted && run.FailedFiles() > 0)
    std::fprintf(stderr, "Batch run of %s: %d input file%s not processed (see the messages above).\n",
                 absolutePath.c_str(), run.FailedFiles(), run.FailedFiles() == 1 ? " was" : "s were");
  // Last: a runner killed before this resumes behind the last line and runs nothing again.
  if (end == RunEnd::kCompleted && !WriteRunCompleted(absolutePath)) {
    // Left behind the last line, the point would make the next run of the file run nothing.
    std::fprintf(stderr, "Batch run of %s completed, but its point cannot be cleared in %s; remove the section of "
                 "this batch file there before running it again.\n", absolutePath.c_str(), ResumePointFile().c_str());
    return 1;
  }
  return end == RunEnd::kCompleted && run.FailedCommands() == 0 && run.FailedFiles() == 0 ? 0 : 1;
}

}  // namespace castflow::batch
