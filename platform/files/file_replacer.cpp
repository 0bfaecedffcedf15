#include "platform/files/file_replacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace castflow {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int errnum) { return std::system_category().message(errnum); }

// A name for the temporary file: hidden, beside the target, unlikely to be taken.
std::string TempName(const fs::path& target, unsigned attempt) {
  static thread_local std::mt19937 random(std::random_device{}());
  const fs::path dir = target.parent_path();
  std::string name = "." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000u + attempt);
  return (dir / name).string();
}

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

  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = TempName(path, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = temp;
      target_ = path.string();
      return true;
    }
    if (errno != EEXIST) return Fail(target, errno);
  }
  return Fail(target, EEXIST);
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
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int errnum = errno;
    ::unlink(temp_.c_str());
    return Fail(target_, errnum);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int errnum = errno;
    ::unlink(temp_.c_str());
    return Fail(target_, errnum);
  }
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
