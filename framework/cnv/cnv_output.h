// Buffered writing of a .cnv or .ros file in binary mode with explicit CR LF line ends,
// and the reserved header lines: written as blanks first, overwritten in place once the
// values they carry (row count, spans, interval) are known.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace castflow {

class CnvOutput {
 public:
  CnvOutput() = default;
  ~CnvOutput();
  CnvOutput(const CnvOutput&) = delete;
  CnvOutput& operator=(const CnvOutput&) = delete;

  // Creates or truncates `path`.
  bool Open(const std::filesystem::path& path);
  // Creates a new file with a unique name in `directory` (never an existing one) and
  // returns its path in `created`.
  bool OpenTemporary(const std::filesystem::path& directory, std::filesystem::path* created);
  // Writes what is buffered through to the disk and gives the open file's identity;
  // false when any write failed.
  bool Sync(dev_t* device, ino_t* inode);
  // Writes what is buffered and closes; false when any write failed.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  // A second descriptor of the open file (the same open file, and so the same lock), or -1.
  int DuplicateDescriptor() const;
  // True once a write has failed (disk full, I/O error).
  bool Failed() const { return failed_; }

  void Write(std::string_view text);
  // text, then CR LF; always one line: a NUL in the text is left out, a line end within
  // it is written as '?'.
  void WriteLine(std::string_view text);
  void WriteBytes(const void* data, std::size_t count);
  std::int64_t Tell() const { return flushed_ + static_cast<std::int64_t>(used_); }

  // A line built in place: LineRoom gives room for `room` bytes (at most kLineRoom), and
  // EndLine(end) takes the bytes written up to `end`, followed by CR LF. Nothing else may be
  // written in between.
  static constexpr std::size_t kLineRoom = 1 << 16;
  char* LineRoom(std::size_t room) {
    if (capacity_ - used_ < room + 2) MakeRoom(room + 2);
    return buffer_.get() + used_;
  }
  void EndLine(char* end) {
    std::memcpy(end, "\r\n", 2);
    used_ = static_cast<std::size_t>(end + 2 - buffer_.get());
    if (used_ >= kFlushAt) Flush();
  }

  // A line of up to `room` bytes of any width: built in place when room is at most
  // kLineRoom, else in `aside` (grown to room bytes), from which FinishLine(end) writes it.
  char* StartLine(std::size_t room, std::vector<char>& aside) {
    if (room <= kLineRoom) {
      aside_line_ = nullptr;
      return LineRoom(room);
    }
    if (aside.size() < room) aside.resize(room);
    aside_line_ = aside.data();
    return aside_line_;
  }
  void FinishLine(char* end) {
    if (aside_line_ == nullptr) {
      EndLine(end);
    } else {
      WriteLine(std::string_view(aside_line_, static_cast<std::size_t>(end - aside_line_)));
    }
  }

  // Writes `blanks` as a line (with CR LF) and returns its position.
  std::int64_t ReserveLine(std::string_view blanks);
  std::int64_t ReserveLine(std::size_t blank_count);
  // Writes `text` over the start of the reserved line at `position` without a line end,
  // so the line keeps the rest of its blanks. False when the text is longer than the
  // reserved width (nothing written) or the write fails.
  bool PatchLine(std::int64_t position, std::string_view text, std::size_t reserved_width);

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;  // buffered bytes that are written out

  bool Flush();
  // Starts the buffer when it is not there yet.
  void Start();
  // Flushes so that `room` bytes fit (room is at most kLineRoom + 2).
  void MakeRoom(std::size_t room);
  void Append(const char* data, std::size_t count);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // kFlushAt + kLineRoom + 2 bytes once started
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::int64_t flushed_ = 0;  // bytes written to the file so far
  bool failed_ = false;
  char* aside_line_ = nullptr;  // the line StartLine began outside the buffer
};

}  // namespace castflow
