/*
 * Creates output temporaries under an flock and sweeps a directory for those whose lock is free.
 * Both sides try the same non-blocking exclusive lock on the temporary itself, so the sweep can
 * tell a running writer from one that has ended without recording any process id.
 */
#include "platform/files/leftover_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace castflow {

namespace fs = std::filesystem;

void ClaimTemporary(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

int CreateClaimedTemporary(const fs::path& directory, fs::path* created) {
  std::string name = (directory.empty() ? fs::path(".") : directory) / (std::string(kOutputTemporaryPrefix) + "XXXXXX");
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  ClaimTemporary(fd);
  if (created != nullptr) *created = name;
  return fd;
}

std::vector<std::string> RemoveLeftoverTemporaries(const fs::path& directory) {
  std::vector<std::string> removed;
  const std::size_t prefix = std::strlen(kOutputTemporaryPrefix);
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkstemp replaces the six X characters, so with the ten characters of the prefix only a name
    // of exactly 16 can be a candidate.
    if (name.size() != prefix + 6 || name.compare(0, prefix, kOutputTemporaryPrefix) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A lock we get is a lock nobody holds: the run that wrote the file has ended.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(it->path().c_str()) == 0)
      removed.push_back(name);
    ::close(fd);
  }
  return removed;
}

}  // namespace castflow
