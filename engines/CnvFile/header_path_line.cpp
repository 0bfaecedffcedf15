/*
 * Builds a header line from a key, paths and a tail, then shortens folders while it exceeds
 * kMaxHeaderLine. Each path is split at its last '/', so only the folder part can shrink. Every
 * pass picks the longest folder that can still give characters and joins the line anew.
 */
#include "engines/CnvFile/header_path_line.h"

#include <cstddef>

namespace castflow {

namespace {

constexpr std::string_view kLeftOut = "...";

// A path split into its folder (with its last separator) and its file name; the folder
// may be shortened to "..." and its last `kept` characters.
struct PathParts {
  std::string folder, name;
  bool shortened = false;
  // Counted from the folder's end, so the separator is among them; 1 leaves just ".../".
  std::size_t kept = 0;

  std::size_t FolderLength() const { return shortened ? kLeftOut.size() + kept : folder.size(); }
  // The shortest folder text is "..." and the separator.
  bool CanShorten() const { return shortened ? kept > 1 : folder.size() > kLeftOut.size() + 1; }
  std::string Text() const {
    if (!shortened) return folder + name;
    return std::string(kLeftOut) + folder.substr(folder.size() - kept) + name;
  }
};

std::string Join(std::string_view key, const std::vector<PathParts>& parts, std::string_view tail) {
  std::string line(key);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) line += ' ';
    line += parts[i].Text();
  }
  line += tail;
  return line;
}

}  // namespace

std::string PathHeaderLine(std::string_view key, const std::vector<std::string>& paths, std::string_view tail) {
  std::vector<PathParts> parts;
  for (const std::string& path : paths) {
    const std::size_t slash = path.rfind('/');
    PathParts p;
    if (slash == std::string::npos) {
      p.name = path;
    } else {
      p.folder = path.substr(0, slash + 1);
      p.name = path.substr(slash + 1);
    }
    parts.push_back(std::move(p));
  }
  std::string line = Join(key, parts, tail);
  // Each pass takes at least one character from a folder, so the loop ends.
  while (line.size() > kMaxHeaderLine) {
    PathParts* longest = nullptr;
    for (PathParts& p : parts)
      if (p.CanShorten() && (longest == nullptr || p.FolderLength() > longest->FolderLength())) longest = &p;
    if (longest == nullptr) break;
    const std::size_t excess = line.size() - kMaxHeaderLine;
    const std::size_t length = longest->FolderLength();
    const std::size_t shortest = kLeftOut.size() + 1;
    // The folder gives up just the excess, but keeps at least 4 characters. Length 50 with excess
    // 10 gives 40, which is "..." and the last 37; length 12 with excess 10 gives 4, leaving the
    // rest to another folder.
    std::size_t target = length > excess + shortest ? length - excess : shortest;
    if (!longest->shortened && target >= longest->folder.size()) target = shortest;
    longest->shortened = true;
    longest->kept = target - kLeftOut.size();
    line = Join(key, parts, tail);
  }
  if (line.size() > kMaxHeaderLine) line.resize(kMaxHeaderLine);
  return line;
}

}  // namespace castflow
