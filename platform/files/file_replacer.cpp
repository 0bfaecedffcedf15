#include "platform/files/file_replacer.h"

#include "platform/files/leftover_temporaries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace castflow {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int errnum) { return std::system_category().message(errnum); }

}  // namespace

void SyncParentDirectory(const fs::path& file) {
  // A rename is durable once the directory that holds the name is written through.
  const std::string dir = file.parent_path().string();
  const int dirfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

FileReplacer::~FileReplacer() { Abandon(); }

bool FileReplacer::Fail(const std::string& what, int errnum) {
  error_ = what + ": " + ErrorText(errnum);
  return false;
}

bool FileReplacer::Begin(const std::string& target) {
  Abandon();
  error_.clear();
  if (target.empty()) return Fail("No file name", ENOENT);

  std::error_code ec;
  fs::path path(target);
  // Replace the file a link points to, not the link.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec) return Fail(target, ec.value());
    path = resolved;
  }
  if (path.filename().empty()) return Fail(target, EISDIR);

  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(target, EISDIR);
    // A file the user may not change must stay as it is, even though the directory would
    // let us replace it.
    if (::access(path.c_str(), W_OK) != 0) return Fail(target, errno);
  } else if (errno != ENOENT) {
    return Fail(target, errno);
  }

  // Beside the target, under the one name scheme whose leftovers a later writer removes.
  std::string temp;
  const int fd = CreateOwnedTemporary(path.parent_path(), &temp);
  if (fd < 0) return Fail(target, errno);
  fd_ = fd;
  temp_ = temp;
  target_ = path.string();
  return true;
}

bool FileReplacer::Write(std::string_view content) {
  if (fd_ < 0) return Fail(target_, EBADF);
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int errnum = errno;
      Abandon();
      return Fail(target_, errnum);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FileReplacer::Commit() {
  if (fd_ < 0) return Fail(target_, EBADF);
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
  if (::fsync(fd_) != 0) {
    const int errnum = errno;
    Abandon();
    return Fail(target_, errnum);
  }
  // Renamed while still open: the lock that marks the temporary as ours is held until it
  // has its final name, so no sweep of leftovers can take it in between.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int errnum = errno;
    Abandon();
    return Fail(target_, errnum);
  }
  ::close(fd_);  // written through already: nothing is left to fail
  fd_ = -1;
  SyncParentDirectory(target_);
  temp_.clear();
  return true;
}

void FileReplacer::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
  }
  temp_.clear();
}

}  // namespace castflow

namespace castflow {

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view content, std::string* error) {
  FileReplacer file;
  const bool ok = file.Begin(path.string()) && file.Commit(content);
  if (!ok && error != nullptr) *error = file.error();
  return ok;
}

}  // namespace castflow
