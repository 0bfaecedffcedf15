// Refusing a command line (or a batch file's module line) that holds what the module's
// program does not understand, before anything is created or run, and telling a request
// for help from an option.
#pragma once

#include <string>
#include <string_view>

#include "apps/option_scanner/option_faults.h"

namespace castflow {

struct LauncherBuild;

// The option letters of a launcher build that take a value, and those that take none.
std::string_view LauncherValueLetters(const LauncherBuild& build);
std::string_view LauncherFlagLetters();

// "/P /C /I" for "PCI".
std::string OptionList(std::string_view letters);

// Shows the "Command Line Error" box for `fault` in a line of the module `displayName`,
// naming the option and listing `options` (as OptionList gives them).
void ShowOptionFault(const OptionFault& fault, std::string_view displayName, std::string_view options);

// --help, -h, /h, -? and /?.
bool IsHelpArgument(std::string_view argument);

}  // namespace castflow
