#include "engines/CnvFile/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engines/EngineSupport/error_reporting.h"
#include "platform/files/file_replacer.h"

namespace castflow {

namespace fs = std::filesystem;

namespace {

// A temporary file its writer closed already (a run that completes all its outputs before
// it commits any): written through to the disk, and its identity.
bool SyncClosed(int fd, dev_t* device, ino_t* inode) {
  struct stat st {};
  const bool ok = fd >= 0 && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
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
                        const CommitWatcher& watcher, const std::vector<fs::path>& companions) {
  Discard();
  watcher_ = watcher;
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
  // Held until the rename: the temporary stays marked as ours (its lock) even once the
  // writer has closed it, so no sweep of leftovers takes it.
  owner_ = file_.DuplicateDescriptor();
  if (owner_ < 0) {
    const int error = errno;
    Discard();
    return CannotOpen(output, error);
  }
  // The result keeps the permissions of the file it replaces; a new file has the usual
  // ones (0666 less the umask) from its creation.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) ::chmod(temporary_.c_str(), st.st_mode & 07777);
  return true;
}

bool OutputTarget::Finish() {
  if (temporary_.empty()) return false;
  if (finished_) return true;
  bool ok = file_.IsOpen() ? file_.Sync(&device_, &inode_) && file_.Close()
                           : file_.Close() && SyncClosed(owner_, &device_, &inode_);
  if (!ok) Discard();
  finished_ = ok;
  return ok;
}

bool OutputTarget::CommitTogether(const std::vector<OutputTarget*>& targets, const OutputTarget** failed) {
  auto fail = [&](const OutputTarget* at) {
    if (failed != nullptr) *failed = at;
    for (OutputTarget* target : targets) target->Discard();  // those renamed have no temporary left
    return false;
  };
  // The data reaches the disk before any name does, and a run that records its progress
  // notes every rename about to happen before the first one.
  CommitNotice notice;
  bool helpers = true;
  for (OutputTarget* target : targets) {
    if (!target->Finish()) return fail(target);
    helpers = helpers && target->helper_;
    CommittedFile file;
    file.target = target->target_.string();
    file.temporary = target->temporary_.string();
    file.replaces_input = target->same_as_input_;
    file.device = target->device_;
    file.inode = target->inode_;
    // Size and modification time complete the identity the output will have once renamed.
    struct stat st {};
    if (::stat(target->temporary_.c_str(), &st) != 0) return fail(target);
    file.size = st.st_size;
    file.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    notice.files.push_back(std::move(file));
  }
  // The main output, renamed last, carries the run's watcher for this file.
  if (!helpers && !targets.empty() && !AgreesToCommit(targets.back()->watcher_, notice)) return fail(targets.back());
  for (OutputTarget* target : targets) {
    std::error_code ec;
    fs::rename(target->temporary_, target->target_, ec);
    target->finished_ = false;
    if (ec) return fail(target);
    target->temporary_.clear();
    target->ReleaseOwner();
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (i == 0 || targets[i]->target_.parent_path() != targets[i - 1]->target_.parent_path())
      SyncParentDirectory(targets[i]->target_);
  return true;
}

void OutputTarget::ReleaseOwner() {
  if (owner_ >= 0) ::close(owner_);
  owner_ = -1;
}

void OutputTarget::Discard() {
  finished_ = false;
  file_.Close();
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
  }
  ReleaseOwner();  // after the removal: until then the temporary is ours
}

}  // namespace castflow
