#include "engines/CnvFile/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/EngineSupport/error_reporting.h"
#include "platform/files/commit_watch.h"
#include "platform/files/file_replacer.h"

namespace castflow {

namespace fs = std::filesystem;

namespace {

// A temporary file its writer closed already (a run that completes all its outputs before
// it commits any): written through to the disk, and its identity.
bool SyncClosed(const fs::path& path, dev_t* device, ino_t* inode) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  ::close(fd);
  *device = st.st_dev;
  *inode = st.st_ino;
  return ok;
}

}  // namespace

OutputTarget::~OutputTarget() { Discard(); }

namespace {

bool CannotOpen(const fs::path& output) {
  DisplayErrorText("Error, can't open ", output.c_str());
  return false;
}

}  // namespace

bool OutputTarget::Open(const fs::path& input, const fs::path& output, OutputKind kind) {
  Discard();
  std::error_code ec;
  same_as_input_ = fs::equivalent(input, output, ec) && !ec;
  if (same_as_input_ && kind == OutputKind::kOtherThanInput) {
    // A link or another name of the input: the result would destroy the file it is made from.
    const std::string text = "Error, output file " + output.string() + " is the input file ";
    DisplayErrorText(text.c_str(), input.c_str());
    return false;
  }
  // Replace what a symbolic link points at, not the link.
  target_ = fs::exists(output, ec) ? fs::weakly_canonical(output, ec) : fs::absolute(output, ec);
  if (ec || target_.empty()) target_ = output;
  if (fs::is_directory(target_, ec)) return CannotOpen(output);
  fs::path directory = target_.parent_path();
  if (!file_.OpenTemporary(directory, &temporary_)) return CannotOpen(output);
  // The result keeps the permissions of the file it replaces; a new file gets the
  // usual ones (0666 less the umask), not the private mode of a temporary file.
  struct stat st {};
  mode_t mode;
  if (::stat(target_.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::chmod(temporary_.c_str(), mode);
  return true;
}

bool OutputTarget::Commit() {
  if (temporary_.empty()) return false;
  // The data reaches the disk before the name does, and a run that records its progress
  // notes the file the rename will create before it happens.
  CommitNotice notice;
  notice.target = target_.string();
  notice.replaces_input = same_as_input_;
  bool ok = file_.IsOpen() ? file_.Sync(&notice.device, &notice.inode) && file_.Close()
                           : file_.Close() && SyncClosed(temporary_, &notice.device, &notice.inode);
  // Size and modification time complete the identity the output will have once renamed.
  struct stat st {};
  ok = ok && ::stat(temporary_.c_str(), &st) == 0;
  notice.size = st.st_size;
  notice.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  ok = ok && NoteCommit(notice);
  std::error_code ec;
  if (ok) fs::rename(temporary_, target_, ec);
  if (!ok || ec) {
    fs::remove(temporary_, ec);
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  SyncParentDirectory(target_);
  return true;
}

void OutputTarget::Discard() {
  file_.Close();
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
  }
}

}  // namespace castflow
