// Entry point of every launcher program; CASTFLOW_MODULE_ID and CASTFLOW_TAKES_INSTRUMENT
// are set by the build for each module's launcher.
#include <cstdio>
#include <filesystem>

#include "apps/launcher/command_line_refusal.h"
#include "apps/launcher/launcher.h"
#include "apps/launcher/launcher_help.h"
#include "platform/com/class_registry.h"
#include "platform/ui/ui_application.h"

int main(int argc, char** argv) {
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
  CoInitialize(nullptr);
  const int cancelledBefore = castflow::ui::HeadlessSheetCancelCount();
  const LauncherOutcome outcome = RunModuleFromCommandLine(build, line);
  // A sheet opened without /S waits for a user; closed because nobody could answer it, it
  // ran nothing: say so, or the user cannot tell. A sheet that was to start at once and
  // stopped has shown its own message.
  if (!outcome.auto_start && castflow::ui::HeadlessSheetCancelCount() > cancelledBefore)
    std::fputs("No window can open without a display, so nothing was run; /S starts the run.\n", stderr);
  CoUninitialize();
  return outcome.completed ? 0 : 1;  // a script or scheduler can tell a failed run from a good one
}
