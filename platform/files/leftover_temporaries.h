// The hidden temporary files a file is written to before it is renamed into place: every
// output of a run, the suite's .ini file, a chart's picture. The process writing one holds
// a lock on it; one whose process was killed holds none, and the next writer that meets it
// in that folder removes it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace castflow {

// Names of the temporaries: this prefix and six more characters.
inline constexpr const char* kOutputTemporaryPrefix = ".castflow-";

// Creates a new temporary in `directory` (the current folder when empty), open for writing,
// with the usual permissions of a new file (0666 less the umask), and owned by this process
// (a lock the kernel drops when the process ends, however it ends). Its descriptor and
// *path set, or -1 with errno set.
[[nodiscard]] int CreateOwnedTemporary(const std::filesystem::path& directory, std::string* path);

// Removes the temporaries in `directory` (the current folder when empty) that no running
// process owns; returns the names removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& directory);

}  // namespace castflow
