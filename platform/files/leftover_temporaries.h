// The hidden temporary files outputs are written to before they are renamed into place.
// The run writing one holds a lock on it; one whose run was killed holds none, and the
// next run on that folder removes it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace castflow {

// Names of output temporaries: this prefix and six more characters.
inline constexpr const char* kOutputTemporaryPrefix = ".castflow-";

// Marks the open temporary `fd` as owned by this run (a lock the kernel drops when the
// process ends, however it ends).
void ClaimTemporary(int fd);

// Creates a new output temporary in `directory` (the current one when empty), claimed by
// this run; its descriptor (open for writing) and its path in *created, or -1 with errno set.
int CreateClaimedTemporary(const std::filesystem::path& directory, std::filesystem::path* created);

// Removes the output temporaries in `directory` that no running process owns; returns the
// names removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& directory);

}  // namespace castflow
