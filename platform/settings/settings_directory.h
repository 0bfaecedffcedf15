// Where the suite keeps its settings: the .ini file, the class registration file.
#pragma once

#include <filesystem>

namespace castflow {

// $CASTFLOW_HOME when set, else $XDG_CONFIG_HOME/castflow, else ~/.config/castflow.
// The directory is created on first use; an empty path means it could not be created.
std::filesystem::path SettingsDirectory();

// The suite's .ini file inside the settings directory.
std::filesystem::path SuiteIniPath();

inline constexpr const char* kSuiteIniName = "CastflowSuite.ini";

}  // namespace castflow
