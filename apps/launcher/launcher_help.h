// The text a launcher prints for --help: how it is called and what each option does.
#pragma once

#include <string>
#include <string_view>

namespace castflow {

struct LauncherBuild;

std::string LauncherHelpText(const LauncherBuild& build, std::string_view programName);

}  // namespace castflow
