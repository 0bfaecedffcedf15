// What a writer killed before its rename leaves behind: a temporary of the one name scheme,
// partly written, that no process owns any more (the kernel drops a killed process's locks
// as it closes its files; closing ours does the same).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/leftover_temporaries.h"

namespace castflow::test {

// Leaves such a temporary in `dir`; its name.
inline std::string LeaveKilledWritersTemporary(const std::filesystem::path& dir) {
  std::string path;
  const int fd = CreateOwnedTemporary(dir, &path);
  if (fd < 0) return {};
  const char partial[] = "[half a file";
  if (::write(fd, partial, sizeof partial - 1) < 0) path.clear();
  ::close(fd);
  return std::filesystem::path(path).filename().string();
}

}  // namespace castflow::test
