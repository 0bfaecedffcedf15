/*
 * Finds files by listing one directory and comparing names, without descending into
 * subdirectories. A wildcard search splits the pattern into directory and name, runs the name
 * through the matcher and returns sorted results with an absolute directory. The companion search
 * swaps the extension of a data path, tries that exact name first and lists the directory only
 * when it is absent. Directories that cannot be read count as empty.
 */
#include "platform/toolbox/file_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/toolbox/path_helpers.h"

namespace castflow {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// Length of the UTF-8 character starting at text[i], so that "?" takes a whole character.
std::size_t CharLength(std::string_view text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Greedy match that remembers only the latest "*". On a mismatch that star takes one more byte and
// matching restarts behind it: with "*ab" against "aab", "b" fails at the second "a", the star
// takes the first "a", and "ab" then fits. Going back to earlier stars is not needed, since the
// latest one can absorb whatever they could.
bool Match(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharLength(name, n);
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string DirectoryOf(std::string_view path) {
  std::string dir = ExtractDirectory(path);
  return dir.empty() ? "." : dir;
}

std::string AbsoluteDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  // FixPath drops the "." that a relative directory leaves at the end and the trailing "/", which
  // FoundFile::path() relies on when it joins the name.
  return FixPath(ec ? dir : abs.string());
}

// Regular files of a directory (symbolic links followed), in no particular order.
std::vector<std::string> RegularFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return names;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_ec;
    // The separate error code lets an entry whose type cannot be read be skipped while the listing
    // goes on.
    if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (Match(pattern, name)) return true;
  // "*.*" needs a dot, so "README" fails the first match; cut to "*", the pattern accepts it.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    return Match(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::vector<FoundFile> found;
  std::string namePattern = ExtractFileName(pattern);
  if (namePattern.empty()) return found;
  std::string dir = DirectoryOf(pattern);
  if (!HasWildcard(namePattern)) {
    // No listing here: the file system looks the name up, so its own rules on letter case apply,
    // not those of MatchesWildcard.
    if (IsFile(pattern)) found.push_back({AbsoluteDirectory(dir), namePattern});
    return found;
  }
  bool wantHidden = namePattern.front() == '.';
  std::string absolute = AbsoluteDirectory(dir);
  for (std::string& name : RegularFiles(dir)) {
    if (name.front() == '.' && !wantHidden) continue;
    if (MatchesWildcard(namePattern, name)) found.push_back({absolute, std::move(name)});
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

std::optional<std::string> FindCompanionFile(std::string_view dataPath, std::string_view extension) {
  std::string wanted = SetExtension(dataPath, extension);
  if (ExtractFileName(wanted).empty()) return std::nullopt;
  if (IsFile(wanted)) return wanted;
  std::string wantedName = ExtractFileName(wanted);
  std::vector<std::string> matches;
  for (std::string& name : RegularFiles(DirectoryOf(wanted))) {
    if (EqualNoCase(name, wantedName)) matches.push_back(std::move(name));
  }
  if (matches.empty()) return std::nullopt;
  // The listing has no set order; sorting makes the choice among several spellings repeatable.
  std::sort(matches.begin(), matches.end());
  std::string dir = ExtractDirectory(wanted);
  // The result keeps the directory as the caller wrote it, so a bare "x.cnv" yields "X.CON" and
  // not "./X.CON".
  if (dir.empty()) return matches.front();
  return dir == "/" ? "/" + matches.front() : dir + "/" + matches.front();
}

std::string CompanionPath(std::string_view dataPath, std::string_view extension) {
  std::optional<std::string> found = FindCompanionFile(dataPath, extension);
  return found ? *found : SetExtension(dataPath, extension);
}

}  // namespace castflow
