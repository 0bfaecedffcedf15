// Replacing a file as a whole: the new content goes to a temporary file beside the target,
// is flushed to disk and then renamed over the target, so that readers see either the old
// file or the complete new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace castflow::xml {

class FileReplacer {
 public:
  FileReplacer() = default;
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;
  ~FileReplacer();  // removes a temporary file that was never committed

  // Checks that `target` can be created or replaced and creates the temporary file.
  // False with error() set otherwise. A symbolic link is followed, so the file it points
  // to is replaced and the link stays.
  bool Begin(const std::string& target);
  // Writes content into the temporary file and renames it over the target. The target keeps
  // its permission bits when it existed. False with error() set; the target is untouched.
  bool Commit(std::string_view content);
  // Drops the temporary file; the target is untouched.
  void Abandon();

  bool active() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& what, int errnum);

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace castflow::xml
