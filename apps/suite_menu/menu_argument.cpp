/*
 * Reads the program's arguments as the path of one file: the joined line loses its quotes, is
 * sorted by extension and, for a .psu, the file is searched for a module name. A path that fits
 * neither kind gives a default MenuArgument, so callers look at its fields and not at an error.
 */
#include "apps/suite_menu/menu_argument.h"

#include <filesystem>
#include <fstream>

#include "framework/core/module_names.h"

namespace castflow::menu {
namespace {

std::string UpperExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return extension;
}

}  // namespace

int FindModuleInSetupFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return -1;
  std::ifstream file(path, std::ios::binary);
  char head[100];
  file.read(head, sizeof head);
  // A file shorter than 100 bytes leaves the rest of head unset, so the search covers only what
  // was read.
  const std::string_view bytes(head, static_cast<std::size_t>(file.gcount()));
  for (const SModuleName& row : MODULE_NAMES)
    if (bytes.find(row.name) != std::string_view::npos) return row.id;
  return -1;
}

std::string MenuCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

MenuArgument ReadMenuArgument(std::string_view commandLine) {
  MenuArgument argument;
  std::string path(commandLine);
  if (path.empty()) return argument;
  // A lone quote becomes an empty path, which has no extension and so selects nothing.
  if (path.front() == '"') path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
  const std::string extension = UpperExtension(path);
  if (extension == "PSU") {
    argument.psu_module_id = FindModuleInSetupFile(path);
    if (argument.psu_module_id != -1) argument.path = path;
  } else if (extension == "CON") {
    argument.path = path;
    argument.is_con = true;
  }
  return argument;
}

}  // namespace castflow::menu
