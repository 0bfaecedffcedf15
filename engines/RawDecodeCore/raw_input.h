// Buffered reading of a raw data file (.hex text or binary .dat) in binary mode.
// Lines end with a line feed; carriage returns are dropped. A line longer than the
// caller's limit is consumed whole and reported as too long, so that a damaged line
// never runs into the next one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace castflow {

class RawInput {
 public:
  RawInput() = default;
  ~RawInput();
  RawInput(const RawInput&) = delete;
  RawInput& operator=(const RawInput&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }

  std::int64_t Length() const { return length_; }
  std::int64_t Tell() const { return buffer_pos_ + static_cast<std::int64_t>(begin_); }
  bool Seek(std::int64_t position);
  bool AtEnd();

  // Reads the next line into `line` (valid until the next read), without its line feed
  // and carriage returns. False at the end of the file. *tooLong is set when the line
  // held more than maxLength characters; `line` then holds its first maxLength.
  bool ReadLine(std::string_view& line, std::size_t maxLength, bool* tooLong = nullptr);

  // The next count bytes, or null (nothing consumed) when fewer remain.
  const unsigned char* ReadBytes(std::size_t count);

 private:
  std::size_t Fill(std::size_t count);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::int64_t length_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::int64_t buffer_pos_ = 0;
  bool eof_ = false;
  std::string line_;
};

}  // namespace castflow
