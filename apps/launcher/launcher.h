// The command-line launcher: creates one module through the class registry, hands it the
// options of its command line, runs it and exits. Every launcher program is this code with
// its module as a build constant.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/com/com_types.h"

namespace castflow {

class CompletedRun;

struct LauncherBuild {
  int module_id;          // row of MODULE_NAMES and index of MODULE_CLSIDS
  bool takes_instrument;  // the three builds that accept /C
};

// The build of a module's launcher: /C for Raw Decode, Derive and Bottle Summary.
LauncherBuild LauncherBuildOf(int moduleId);

// The option letters a build understands.
std::string_view LauncherOptionSet(const LauncherBuild& build);

// Rebuilds one command line from a launcher's arguments, so that an argument holding a
// blank (a quoted value on the shell's command line) reaches the scanner as one value.
// Every argument of a launcher is an option: one that begins with '/' or '-' gets the quotes
// around its value. Programs that take paths as arguments keep their arguments as given.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace castflow

// The system's text for the code in a box captioned "Error".
void ShowSystemError(HRESULT hresult);

struct IProcessModule;

// The launcher's steps from the program setup to /X: LoadProgramSetup with /P or the
// remembered program setup path, then the setters of the options present. False when a
// setter refused (it showed its box) or /C came without /I. The batch runner and the menu
// window apply their option texts the same way.
bool ApplyLauncherOptions(IProcessModule& module, const castflow::LauncherBuild& build, std::string_view line);

struct LauncherOutcome {
  // The module ran and reported its run completed, with every input file it was handed
  // accepted and finished. False also when it could not be created or a setter refused,
  // so that a script can tell a failed run.
  bool completed = false;
  // Run was asked to start processing at once (/S).
  bool auto_start = false;
  // Input files the sheet refused or that failed while the run went on.
  int files_missed = 0;
  // A run that finished its whole list, holding its locks: its entries leave the record
  // as the launcher's last act, so that a launcher killed before then is resumed by
  // skipping every file, not by doing them again.
  std::shared_ptr<castflow::CompletedRun> completed_run;
};

// The launcher's main routine; expects the class registry to be initialised.
LauncherOutcome RunModuleFromCommandLine(const castflow::LauncherBuild& build, std::string_view commandLine);
