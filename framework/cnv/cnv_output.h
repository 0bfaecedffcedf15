// Buffered writing of a .cnv or .ros file in binary mode with explicit CR LF line ends,
// and the reserved header lines: written as blanks first, overwritten in place once the
// values they carry (row count, spans, interval) are known.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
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
  // Writes what is buffered and closes; false when any write failed.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  // True once a write has failed (disk full, I/O error).
  bool Failed() const { return failed_; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text, then CR LF
  void WriteBytes(const void* data, std::size_t count);
  std::int64_t Tell() const { return flushed_ + static_cast<std::int64_t>(buffer_.size()); }

  // Writes `blanks` as a line (with CR LF) and returns its position.
  std::int64_t ReserveLine(std::string_view blanks);
  std::int64_t ReserveLine(std::size_t blank_count);
  // Writes `text` over the start of the reserved line at `position` without a line end,
  // so the line keeps the rest of its blanks. False when the text is longer than the
  // reserved width (nothing written) or the write fails.
  bool PatchLine(std::int64_t position, std::string_view text, std::size_t reserved_width);

 private:
  bool Flush();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  std::int64_t flushed_ = 0;  // bytes written to the file so far
  bool failed_ = false;
};

}  // namespace castflow
