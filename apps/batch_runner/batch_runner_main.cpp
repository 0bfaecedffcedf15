// The BatchRunner program: BatchRunner batchfile [arguments for %1 to %9] [#option ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/batch_runner/batch_help.h"
#include "apps/batch_runner/batch_runner.h"
#include "apps/launcher/command_line_refusal.h"
#include "apps/stop_signals/module_stopper.h"
#include "apps/stop_signals/stop_request.h"
#include "platform/ui/ui_application.h"

int main(int argc, char** argv) {
  // Ctrl+C and SIGTERM are caught from the first moment: one that comes while the program
  // starts up is told below, never a silent end; during the run they stop it at the line
  // being run, which is resumed next time.
  castflow::InstallStopSignals();
  // The arguments as given: a batch file path or a '#' option holding a blank stays whole.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && castflow::IsHelpArgument(arguments[0])) {
    std::fputs(castflow::batch::BatchRunnerHelpText().c_str(), stdout);
    return 0;  // nothing opened, nothing recorded
  }
  // Module sheets need the application object on this thread; with no display a sheet left
  // waiting for a user (a /W line) closes as by Cancel, so an unattended run always ends.
  castflow::ui::EnsureApplication();
  castflow::ui::SetHeadlessAutoCancel(true);
  castflow::WatchStopSignalsDuringModuleRuns();
  if (castflow::StopRequested()) {
    // Nothing read, nothing run, and a stored point of an earlier run kept as it was.
    std::fputs("Batch run stopped by a signal before it began; nothing was run.\n", stderr);
    return 1;
  }
  const int status = castflow::batch::RunBatchRunner(std::move(arguments), &castflow::ui::HeadlessSheetCancelCount);
  // The run's point is cleared as the last thing it does: the libraries' teardown would
  // only widen the moment in which a kill leaves a finished run looking unfinished.
  std::fflush(nullptr);
  std::_Exit(status);
}
