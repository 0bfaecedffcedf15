#include "platform/files/leftover_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace castflow {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomLength = 6;

std::string RandomName() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random(std::random_device{}());
  std::string name = kOutputTemporaryPrefix;
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// True when `path` still names the file open as `fd`: a sweep of another process may have
// removed the name between its creation and our lock.
bool StillNamed(const std::string& path, int fd) {
  struct stat byName {}, byFd {};
  return ::stat(path.c_str(), &byName) == 0 && ::fstat(fd, &byFd) == 0 && byName.st_dev == byFd.st_dev &&
         byName.st_ino == byFd.st_ino;
}

}  // namespace

int CreateOwnedTemporary(const fs::path& directory, std::string* path) {
  const fs::path folder = directory.empty() ? fs::path(".") : directory;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = (folder / RandomName()).string();
    // Created with 0666 so that the umask gives a new file its usual permissions.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Owned once locked and still there; a sweep that took the name first removes it, and
    // we try another. (A file system without these locks keeps it unowned: no sweep can
    // lock it either, so none removes it.)
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno != EWOULDBLOCK) {
      *path = name;
      return fd;
    }
    if (locked && StillNamed(name, fd)) {
      *path = name;
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

std::vector<std::string> RemoveLeftoverTemporaries(const fs::path& directory) {
  std::vector<std::string> removed;
  const std::size_t prefix = std::strlen(kOutputTemporaryPrefix);
  std::error_code ec;
  for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix + kRandomLength || name.compare(0, prefix, kOutputTemporaryPrefix) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A lock we get is a lock nobody holds: the process that wrote the file has ended.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(it->path().c_str()) == 0)
      removed.push_back(name);
    ::close(fd);
  }
  return removed;
}

}  // namespace castflow
