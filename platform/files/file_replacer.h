// Replacing a file as a whole: the new content goes to a temporary file beside the target
// (named as leftover_temporaries.h says), is flushed to disk and then renamed over the
// target, so that readers see either the old file or the complete new one, never a part.
#pragma once

#include <string>
#include <string_view>
#include <filesystem>

namespace castflow {

class FileReplacer {
 public:
  FileReplacer() = default;
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;
  ~FileReplacer();  // removes a temporary file that was never committed

  // Checks that `target` can be created or replaced and creates the temporary file.
  // False with error() set otherwise. A symbolic link is followed, so the file it points
  // to is replaced and the link stays.
  [[nodiscard]] bool Begin(const std::string& target);
  // Appends content to the temporary file. False with error() set; the temporary file is
  // dropped and the target is untouched.
  [[nodiscard]] bool Write(std::string_view content);
  // Flushes the temporary file to disk and renames it over the target. The target keeps
  // its permission bits when it existed. False with error() set; the target is untouched.
  [[nodiscard]] bool Commit();
  // Write(content), then Commit().
  [[nodiscard]] bool Commit(std::string_view content) { return Write(content) && Commit(); }
  // Drops the temporary file; the target is untouched.
  void Abandon();

  bool active() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& target() const { return target_; }

 private:
  bool Fail(const std::string& what, int errnum);

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace castflow

namespace castflow {

// Replaces the whole content of `path` through a FileReplacer; false with *error set when
// the file could not be written (the old file is then untouched).
[[nodiscard]] bool ReplaceFileContents(const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);

// Writes the directory holding `file` through to the disk, so that a rename into it
// survives a power cut.
void SyncParentDirectory(const std::filesystem::path& file);

}  // namespace castflow
