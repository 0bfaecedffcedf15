/*
 * Takes paths apart and rebuilds them as text, and asks the file system what a path names. The
 * extract and replace functions share two index finders, so they agree on where the name and its
 * extension begin. FixPath and those functions never touch the disk; the three tests go through
 * one stat wrapper, which follows symbolic links and fails on an empty path.
 */
#include "platform/toolbox/path_helpers.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool StatPath(std::string_view path, struct stat& st) {
  if (path.empty()) return false;
  // The copy supplies the terminating zero that stat needs and a string_view does not promise.
  return ::stat(std::string(path).c_str(), &st) == 0;
}

// Index where the file name starts.
std::size_t NameStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Index of the dot that starts the extension within path, or npos.
std::size_t ExtensionDot(std::string_view path) {
  // Searching the name alone keeps a dot in a directory from counting: "/a.b/c" has no extension.
  // A leading dot does count, so ".nav" is all extension.
  std::size_t start = NameStart(path);
  std::string_view name = path.substr(start);
  if (name == "." || name == "..") return std::string_view::npos;
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? dot : start + dot;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // The ".." steps are resolved by text alone: "/a/link/../b" becomes "/a/b" even where link is a
  // symbolic link leading elsewhere.
  return error ? path : absolute.lexically_normal().string();
}

// Blanks go before quotes, so blanks inside the quotes survive. ".." components are kept, as
// dropping them could change the target behind a symbolic link. Example: "/data//x/./" becomes
// "/data/x".
std::string FixPath(std::string_view path) {
  std::size_t first = path.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  path = path.substr(first, path.find_last_not_of(kBlanks) - first + 1);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(pos, slash - pos);
    if (!part.empty() && part != ".") parts.push_back(part);
    pos = slash + 1;
  }
  std::string out;
  if (absolute) out.push_back('/');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back('/');
    out.append(parts[i].data(), parts[i].size());
  }
  // A path made only of "." components, such as "./", would otherwise come out empty.
  if (out.empty() && !path.empty()) out.push_back('.');
  return out;
}

BOOL IsPathValid(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) ? 1 : 0;
}

BOOL IsDirectory(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

BOOL IsFile(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) && S_ISREG(st.st_mode) ? 1 : 0;
}

std::string ExtractDirectory(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string ExtractFileName(std::string_view path, int withoutExtension) {
  std::size_t start = NameStart(path);
  std::size_t end = path.size();
  if (withoutExtension != 0) {
    std::size_t dot = ExtensionDot(path);
    if (dot != std::string_view::npos) end = dot;
  }
  return std::string(path.substr(start, end - start));
}

std::string ExtractExtension(std::string_view path) {
  std::size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string SetExtension(std::string_view path, std::string_view extension) {
  std::size_t dot = ExtensionDot(path);
  // Only the last extension is replaced: "cast.01.hex" with ".CON" gives "cast.01.CON", and "cast"
  // gives "cast.CON".
  std::string out(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  if (!extension.empty()) {
    out += '.';
    out += extension;
  }
  return out;
}
