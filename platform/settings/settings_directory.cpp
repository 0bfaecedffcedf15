/*
 * Picks the settings directory from the environment, creates it when needed and builds the .ini
 * path on it; an empty path passes through both functions as the sign of failure.
 */
#include "platform/settings/settings_directory.h"

#include <cstdlib>
#include <system_error>

namespace castflow {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next choice is tried.
  if (value == nullptr || *value == '\0') return {};
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path SettingsDirectory() {
  std::filesystem::path dir = FromEnvironment("CASTFLOW_HOME");
  if (dir.empty()) {
    std::filesystem::path config = FromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) {
      std::filesystem::path home = FromEnvironment("HOME");
      if (home.empty()) return {};
      config = home / ".config";
    }
    dir = config / "castflow";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test decides the outcome; the error code of the creation is not looked at.
  if (!std::filesystem::is_directory(dir, ec)) return {};
  return dir;
}

std::filesystem::path SuiteIniPath() {
  std::filesystem::path dir = SettingsDirectory();
  if (dir.empty()) return {};
  return dir / kSuiteIniName;
}

}  // namespace castflow
