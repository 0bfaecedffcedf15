/*
 * Builds the help text as one string from fixed pieces, the caller's program name, the module's
 * display name and the build's instrument flag; the caller prints it.
 */
#include "apps/launcher/launcher_help.h"

#include "apps/launcher/launcher.h"
#include "framework/core/module_names.h"

namespace castflow {

std::string LauncherHelpText(const LauncherBuild& build, std::string_view programName) {
  // The name is shown as passed in; main has already cut argv[0] down to its file name, so no
  // folder appears in the usage line.
  std::string text = "Usage: " + std::string(programName) + " [options]\n" + "Runs the " +
                     GetModuleDisplayName(build.module_id) +
                     " module. Each option is '/' or '-' and one letter (any case), its value\n"
                     "right behind the letter with no blank; a value with blanks is quoted whole:\n"
                     "\"/I/data/cruise 1/*.cnv\".\n\n"
                     "  /P<file>     program setup file (.psa, or an old .psu); without /P the one remembered\n"
                     "               in CastflowSuite.ini\n";
  // Only a build that takes an instrument gets the /C line. It stands between /P and /I, so the
  // text is put together in two parts around it.
  if (build.takes_instrument)
    text += "  /C<file>     instrument configuration file (.con); only together with /I\n";
  text +=
      "  /I<pattern>  input files (a path with * and ?)\n"
      "  /O<folder>   output folder\n"
      "  /A<text>     text appended to output names\n"
      "  /F<name>     output file name (one input file only)\n"
      "  /X<text>     extra options for the engine\n"
      "  /S           start processing at once; without it the module's window opens\n"
      "  /M           start minimized (with /S)\n"
      "  --help, -h, /?  this text\n\n"
      "Without any option the window opens with the remembered setup. Without a display, messages\n"
      "go to standard error. Exit status 0 when the run completed with every input file processed,\n"
      "else 1. An option this program does not take, or one given no value, is refused and nothing\n"
      "is run.\n";
  return text;
}

}  // namespace castflow
