#include "apps/launcher/launcher.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "apps/launcher/command_line_refusal.h"
#include "apps/option_scanner/option_scanner.h"
#include "framework/core/module_names.h"
#include "framework/core/process_module.h"
#include "framework/core/run_report.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/class_registry.h"
#include "platform/com/system_message.h"
#include "platform/msgbox/message_box.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace castflow {

LauncherBuild LauncherBuildOf(int moduleId) { return {moduleId, moduleId == 6 || moduleId == 7 || moduleId == 12}; }

std::string_view LauncherOptionSet(const LauncherBuild& build) {
  return build.takes_instrument ? "PCIOAFXSM" : "PIOAFXSM";
}

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!line.empty()) line += ' ';
    const bool has_blank = arg.find_first_of(" \t") != std::string_view::npos;
    const bool is_option = arg.size() >= 2 && (arg[0] == '/' || arg[0] == '-');
    // A blank right behind the letter is no value: left as it is, the scanner sees it so.
    const bool kept = is_option && arg.size() > 2 && (arg[2] == '"' || arg[2] == ' ' || arg[2] == '\t');
    if (!has_blank || kept) {
      line += arg;  // nothing to keep together, the value is quoted already, or there is none
    } else if (is_option) {
      // An option with a value: the quotes go around the value, glued to the letter.
      line += arg.substr(0, 2);
      line += '"';
      line += arg.substr(2);
      line += '"';
    } else {
      line += '"';
      line += arg;
      line += '"';
    }
  }
  return line;
}

}  // namespace castflow

void ShowSystemError(HRESULT hresult) {
  const std::string text = castflow::SystemMessageText(hresult);
  MessageBox(nullptr, text.c_str(), "Error", MB_OK);
}

namespace {

// The program setup path remembered for the module, or "PSU not found".
std::string IniProgramSetupPath(const char* displayName) {
  char value[512];
  const std::string ini = castflow::SuiteIniPath().string();
  GetPrivateProfileString(displayName, "program setup path", "PSU not found", value, sizeof value, ini.c_str());
  return value;
}

// Where the worker hands over a run that finished its whole list.
struct CompletedRunSlot {
  std::mutex mutex;
  std::shared_ptr<castflow::CompletedRun> run;
};

// Drops one trailing separator of an output directory, but keeps the one of a short root.
std::string TrimOutputDirectory(std::string dir) {
  if (dir.size() > 4 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

bool ApplyLauncherOptions(IProcessModule& module, const castflow::LauncherBuild& build, std::string_view line) {
  const char* displayName = castflow::GetModuleDisplayName(build.module_id);

  if (std::optional<std::string> setup = GetOptionValue(line, 'P')) {
    if (!module.LoadProgramSetup(setup->c_str(), TRUE)) return false;
  } else {
    const std::string remembered = IniProgramSetupPath(displayName);
    if (!module.LoadProgramSetup(remembered.c_str(), FALSE)) return false;
  }

  std::optional<std::string> instrument;
  if (build.takes_instrument) {
    instrument = GetOptionValue(line, 'C');
    if (instrument && !module.SetInstrumentPath(instrument->c_str())) return false;
  }

  if (std::optional<std::string> pattern = GetOptionValue(line, 'I')) {
    if (!module.SetInputFiles(pattern->c_str())) return false;
  } else if (instrument) {
    MessageBox(nullptr, "Must specify input files when an instrument configuration is specified.", displayName, MB_OK);
    return false;
  }

  if (std::optional<std::string> dir = GetOptionValue(line, 'O')) {
    const std::string trimmed = TrimOutputDirectory(*dir);
    if (!module.SetOutputDir(trimmed.c_str())) return false;
  }
  if (std::optional<std::string> append = GetOptionValue(line, 'A')) module.SetNameAppend(append->c_str());
  if (std::optional<std::string> file = GetOptionValue(line, 'F')) module.SetOutputFile(file->c_str());
  if (std::optional<std::string> extra = GetOptionValue(line, 'X')) module.SetExtraOptions(extra->c_str());
  return true;
}

LauncherOutcome RunModuleFromCommandLine(const castflow::LauncherBuild& build, std::string_view commandLine) {
  LauncherOutcome outcome;
  if (const std::optional<OptionFault> fault =
          FindOptionFault(commandLine, castflow::LauncherValueLetters(build), castflow::LauncherFlagLetters())) {
    castflow::ShowOptionFault(*fault, castflow::GetModuleDisplayName(build.module_id),
                              castflow::OptionList(castflow::LauncherOptionSet(build)));
    return outcome;
  }
  IProcessModule* module = nullptr;
  const HRESULT hr = CoCreateInstance(MODULE_CLSIDS[build.module_id], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule,
                                      reinterpret_cast<void**>(&module));
  if (FAILED(hr) || module == nullptr) {
    ShowSystemError(hr);
    return outcome;
  }

  // Run reports only its last run: input files the sheet refused, and files that failed
  // while the run went on, come from the run report. Shared, in case a worker that was
  // given up on reports after this routine has returned.
  const auto filesMissed = std::make_shared<std::atomic<int>>(0);
  castflow::RunListener listener;
  listener.input_file_ended = [filesMissed](int, bool completed) {
    if (!completed) ++*filesMissed;
  };
  listener.input_files_refused = [filesMissed](int count) { *filesMissed += count; };
  const auto completedRun = std::make_shared<CompletedRunSlot>();
  listener.run_completed = [completedRun](std::shared_ptr<castflow::CompletedRun> run) {
    std::lock_guard<std::mutex> lock(completedRun->mutex);
    completedRun->run = std::move(run);
  };
  const castflow::RunListener previous = castflow::SetRunListener(std::move(listener));

  int completed = 0;
  if (!HasAnyOption(commandLine, castflow::LauncherOptionSet(build))) {
    completed = module->Run(FALSE, FALSE, FALSE);
  } else if (ApplyLauncherOptions(*module, build, commandLine)) {
    outcome.auto_start = FindOptionFlag(commandLine, 'S') != 0;
    const bool minimized = outcome.auto_start && FindOptionFlag(commandLine, 'M') != 0;
    completed = module->Run(outcome.auto_start ? TRUE : FALSE, minimized ? TRUE : FALSE, FALSE);
  }

  module->Release();
  CoFreeUnusedLibraries();
  castflow::SetRunListener(previous);
  outcome.files_missed = *filesMissed;
  {
    std::lock_guard<std::mutex> lock(completedRun->mutex);
    outcome.completed_run = std::move(completedRun->run);
  }
  outcome.completed = completed == 1 && *filesMissed == 0;
  return outcome;
}
