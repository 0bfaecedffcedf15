// Finding files: wildcard patterns against a directory listing, and the companion files
// (.CON, .BL, .BSR, .AFM, .HDR, .NAV, .SN, .ROS) that sit beside a data file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace castflow {

struct FoundFile {
  std::string directory;  // absolute, without a trailing "/"
  std::string name;       // as the file system spells it
  std::string path() const { return directory == "/" ? "/" + name : directory + "/" + name; }
};

// TRUE when name matches pattern: "*" stands for any run of characters, "?" for one;
// letters match in either case, as patterns written for the original platform expect; a
// pattern ending in ".*" also matches a name without any dot ("*.*" matches everything).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The regular files that the last component of pattern matches in the directory the rest
// names (the current directory when there is none), sorted by name byte by byte. Names
// beginning with "." are found only by a pattern beginning with ".". A pattern without
// wildcards finds that one file when it exists. A missing or unreadable directory finds none.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// The file beside dataPath with the given extension (".CON" or "CON"): the exact name
// when it exists, else the name whose spelling differs only in letter case (the first by
// byte order when there are several). Nothing when there is none.
std::optional<std::string> FindCompanionFile(std::string_view dataPath, std::string_view extension);

// The companion file when it exists, else the exact name it would have.
std::string CompanionPath(std::string_view dataPath, std::string_view extension);

}  // namespace castflow
