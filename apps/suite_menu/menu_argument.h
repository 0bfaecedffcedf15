// The file the menu window is started with: an old program setup file (.psu), whose module
// is started at once, or an instrument configuration file (.con), opened in its dialog.
#pragma once

#include <string>
#include <string_view>

namespace castflow::menu {

struct MenuArgument {
  std::string path;           // empty: no usable file
  int psu_module_id = -1;     // the module of a .psu argument
  bool is_con = false;
};

// The module id of the first display name (in table order) found in the first 100 bytes
// of the file; -1 when there is none or the file cannot be read.
int FindModuleInSetupFile(const std::string& path);

// The program's arguments as given, joined by one blank: the path of its one file, blanks
// in it included (also when the path was not quoted and so came as several arguments).
std::string MenuCommandLine(int argc, const char* const* argv);

// The command line after the program name: a surrounding pair of double quotes dropped,
// then kept by its extension (any case): ".psu" with a known module, or ".con".
MenuArgument ReadMenuArgument(std::string_view commandLine);

}  // namespace castflow::menu
