#include "apps/batch_runner/module_line_check.h"

#include <optional>

#include "apps/launcher/command_line_refusal.h"
#include "apps/launcher/launcher.h"
#include "apps/option_scanner/option_faults.h"
#include "framework/core/module_names.h"

namespace castflow::batch {

bool ModuleLineOptionsUnderstood(int moduleId, std::string_view options) {
  const LauncherBuild build = LauncherBuildOf(moduleId);
  const std::string_view valueLetters = LauncherValueLetters(build);
  // /S is the launchers' "start at once", which a module line does anyway: taken, not refused.
  const std::optional<OptionFault> fault = FindOptionFault(options, valueLetters, "WMDS");
  if (!fault) return true;
  ShowOptionFault(*fault, GetModuleDisplayName(moduleId), OptionList(std::string(valueLetters) + "WMD"));
  return false;
}

}  // namespace castflow::batch
