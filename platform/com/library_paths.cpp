/*
 * Finds the file behind a code or data address and derives the program folders from it.
 * LibraryPathOf asks the loader first and falls back to the process's memory map when the loader
 * has no absolute name. ProgramDirectories applies it to an object of its own, after the running
 * program's path.
 */
#include "platform/com/library_paths.h"

#include <dlfcn.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>

namespace castflow {
namespace {

// The file mapped at `address` according to /proc/self/maps; used when the loader only
// knows the library by a relative name.
std::filesystem::path MappedFileOf(const void* address) {
  const auto target = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // "start-end perms offset dev inode   path"
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
    std::uintptr_t start = 0, end = 0;
    if (std::from_chars(line.data(), line.data() + dash, start, 16).ec != std::errc()) continue;
    if (std::from_chars(line.data() + dash + 1, line.data() + space, end, 16).ec != std::errc()) continue;
    // The end address is exclusive: a range 1000-2000 holds 1fff, while 2000 belongs to whatever
    // is mapped next.
    if (target < start || target >= end) continue;
    const std::size_t slash = line.find('/');
    // The address lies in a mapping without a file path, and ranges do not overlap, so further
    // lines cannot help.
    if (slash == std::string::npos) return {};
    return std::filesystem::path(line.substr(slash));
  }
  return {};
}

}  // namespace

std::filesystem::path LibraryPathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] == '/') {
    return std::filesystem::path(info.dli_fname).lexically_normal();
  }
  std::filesystem::path mapped = MappedFileOf(address);
  return mapped.empty() ? mapped : mapped.lexically_normal();
}

std::vector<std::filesystem::path> ProgramDirectories() {
  std::vector<std::filesystem::path> dirs;
  auto add = [&dirs](const std::filesystem::path& file) {
    if (file.empty()) return;
    std::error_code ec;
    // Resolving links and dots first lets the comparison below recognize one folder reached by two
    // spellings.
    std::filesystem::path dir = std::filesystem::weakly_canonical(file.parent_path(), ec);
    if (ec || dir.empty()) return;
    for (const std::filesystem::path& known : dirs) {
      if (known == dir) return;
    }
    dirs.push_back(dir);
  };
  std::error_code ec;
  // On failure read_symlink returns an empty path, which add ignores.
  add(std::filesystem::read_symlink("/proc/self/exe", ec));
  static const int anchor = 0;  // any object of this library will do
  add(LibraryPathOf(&anchor));
  return dirs;
}

}  // namespace castflow
