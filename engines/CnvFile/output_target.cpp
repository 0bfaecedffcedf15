#include "engines/CnvFile/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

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

// The output and, beside it, the system's reason (a folder without write permission, a
// full disk).
bool CannotOpen(const fs::path& output, int error) {
  const std::string name = error != 0 ? output.string() + "\n" + std::system_category().message(error) : output.string();
  DisplayErrorText("Error, can't open ", name.c_str());
  return false;
}

}  // namespace

bool OutputTarget::Open(const fs::path& input, const fs::path& output, OutputKind kind,
                        const std::vector<fs::path>& companions) {
  Discard();
  std::error_code ec;
  same_as_input_ = fs::equivalent(input, output, ec) && !ec;
  // A link or another name of a file the run reads: the result would destroy the file it
  // is made from. Only the input itself may be replaced, by a run of its own kind.
  const fs::path* read = same_as_input_ && kind == OutputKind::kOtherThanInput ? &input : nullptr;
  for (const fs::path& companion : companions)
    if (read == nullptr && !companion.empty() && fs::equivalent(companion, output, ec) && !ec) read = &companion;
  if (read != nullptr) {
    const std::string text = "Error, output file " + output.string() + " is the input file ";
    DisplayErrorText(text.c_str(), read->c_str());
    return false;
  }
  // Replace what a symbolic link points at, not the link.
  target_ = fs::exists(output, ec) ? fs::weakly_canonical(output, ec) : fs::absolute(output, ec);
  if (ec || target_.empty()) target_ = output;
  if (fs::is_directory(target_, ec)) return CannotOpen(output, EISDIR);
  fs::path directory = target_.parent_path();
  errno = 0;
  if (!file_.OpenTemporary(directory, &temporary_)) return CannotOpen(output, errno);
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
