// Entry point of every launcher program; CASTFLOW_MODULE_ID and CASTFLOW_TAKES_INSTRUMENT
// are set by the build for each module's launcher.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "apps/launcher/command_line_refusal.h"
#include "apps/launcher/launcher.h"
#include "apps/launcher/launcher_help.h"
#include "apps/stop_signals/module_stopper.h"
#include "apps/stop_signals/stop_request.h"
#include "framework/core/module_names.h"
#include "framework/core/run_plan.h"
#include "platform/com/class_registry.h"
#include "platform/ui/ui_application.h"

int main(int argc, char** argv) {
  // Ctrl+C and SIGTERM are caught from the first moment: one that comes while the program
  // starts up is told below, never a silent end. During the run they stop it as Stop
  // Process does: the file being worked on is abandoned (its temporary file removed) and
  // the files finished stay recorded.
  castflow::InstallStopSignals();
  const castflow::LauncherBuild build{CASTFLOW_MODULE_ID, CASTFLOW_TAKES_INSTRUMENT != 0};
  for (int i = 1; i < argc; ++i) {
    if (castflow::IsHelpArgument(argv[i])) {
      const std::string help = castflow::LauncherHelpText(build, std::filesystem::path(argv[0]).filename().string());
      std::fputs(help.c_str(), stdout);
      return 0;  // answered before anything is created, so nothing is written
    }
  }
  const std::string line = castflow::JoinCommandLine(argc, argv);
  // Module sheets need the application object on this thread; with no display a sheet left
  // waiting for a user closes as by Cancel, so a headless launcher always ends.
  castflow::ui::EnsureApplication();
  castflow::ui::SetHeadlessAutoCancel(true);
  castflow::WatchStopSignalsDuringModuleRuns();
  const char* name = castflow::GetModuleDisplayName(build.module_id);
  if (castflow::StopRequested()) {
    std::fprintf(stderr, "%s: stopped by a signal before the run began; nothing was processed.\n", name);
    return 1;
  }
  CoInitialize(nullptr);
  const int cancelledBefore = castflow::ui::HeadlessSheetCancelCount();
  const LauncherOutcome outcome = RunModuleFromCommandLine(build, line);
  // A sheet opened without /S waits for a user; closed because nobody could answer it, it
  // ran nothing: say so, or the user cannot tell. A sheet that was to start at once and
  // stopped has shown its own message.
  if (castflow::StopRequested() && !outcome.completed) {
    std::fprintf(stderr,
                 "%s: stopped by a signal; the files it finished are recorded, and the same command run again "
                 "does the others.\n",
                 name);
  } else if (castflow::StopRequested()) {
    std::fprintf(stderr, "%s: a stop signal came after the last file; every file was processed.\n", name);
  } else if (!outcome.auto_start && castflow::ui::HeadlessSheetCancelCount() > cancelledBefore) {
    std::fputs("No window can open without a display, so nothing was run; /S starts the run.\n", stderr);
  } else if (outcome.files_missed > 0) {
    std::fprintf(stderr, "%s: %d input file%s not processed (see the messages above).\n", name, outcome.files_missed,
                 outcome.files_missed == 1 ? " was" : "s were");
  }
  CoUninitialize();
  int status = outcome.completed ? 0 : 1;  // a script or scheduler can tell a failed run from a good one
  if (outcome.completed_run) {
    // The run finished its whole list: its entries leave the record as the last act of
    // the process, under the run's locks, so that a launcher killed before then is resumed
    // by skipping every file. The libraries' teardown would only widen that moment, and
    // keeps nothing.
    const std::string record = outcome.completed_run->RecordFile();
    std::string problem;
    if (!outcome.completed_run->Clear(&problem)) {
      std::fprintf(stderr,
                   "%s: the record of finished files %s cannot be cleared: %s. Remove it before the next run over "
                   "these files, or that run skips them.\n",
                   name, record.c_str(), problem.c_str());
      status = 1;
    }
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
