// Buffered reading of a .cnv or .ros file in binary mode: header lines ended by CR LF,
// then ASCII rows or binary records. The reader keeps one buffer and hands out views
// into it, so a scan is parsed without copying.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace castflow {

enum class LineStatus {
  kLine,     // a line was read
  kEnd,      // no byte left
  kTooLong,  // longer than the limit before its line feed
  kNoCrLf,   // ended by a lone line feed, or by the end of the file
};

class CnvInput {
 public:
  CnvInput() = default;
  ~CnvInput();
  CnvInput(const CnvInput&) = delete;
  CnvInput& operator=(const CnvInput&) = delete;

  bool Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Length of the file when it was opened, in bytes.
  std::int64_t Length() const { return length_; }
  // Position of the next byte to read.
  std::int64_t Tell() const { return buffer_pos_ + static_cast<std::int64_t>(begin_); }
  bool Seek(std::int64_t position);

  // Reads the next line; `line` excludes the line end and stays valid until the next read.
  // A line that ends with a lone line feed, or with the end of the file, is returned in
  // `line` with kNoCrLf. Lines longer than max_length are not consumed.
  LineStatus ReadLine(std::string_view& line, std::size_t max_length);

  // The next line when it is exactly `length` bytes followed by CR LF, found without
  // looking for its end; null otherwise. Nothing is consumed: the caller takes the line
  // with Skip(length + 2) once it knows that the bytes hold no line feed of their own.
  const char* PeekLineOfLength(std::size_t length) {
    if (end_ - begin_ < length + 2 && Fill(length + 2) < length + 2) return nullptr;
    const char* start = buffer_.get() + begin_;
    return start[length] == '\r' && start[length + 1] == '\n' ? start : nullptr;
  }
  void Skip(std::size_t count) { begin_ += count; }
  // The same when the bytes hold no line feed either: the line ReadLine would give, for a
  // caller that reads only some of its bytes.
  const char* PeekWholeLineOfLength(std::size_t length);

  // Returns a pointer to the next `count` bytes and consumes them, or nullptr when fewer
  // remain (then `*available` tells how many; nothing is consumed).
  const char* ReadBytes(std::size_t count, std::size_t* available = nullptr);

 private:
  // Makes at least `count` bytes available from begin_, unless the file ends first.
  std::size_t Fill(std::size_t count);

  std::FILE* file_ = nullptr;
  std::int64_t length_ = 0;
  // Grows with what is read: a small file costs its own size, a large one a chunk at a
  // time (longer only for a longer line); never filled with anything but the file.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;        // next unread byte in buffer_
  std::size_t end_ = 0;          // bytes held in buffer_
  std::int64_t buffer_pos_ = 0;  // file position of buffer_[0]
  bool eof_ = false;
};

}  // namespace castflow
