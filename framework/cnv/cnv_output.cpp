/*
 * Gathers output in one memory buffer and hands it to the file in large pieces, while lines
 * reserved earlier can still be filled in. Open or OpenTemporary must come first; the writing
 * methods then append, and Flush empties the buffer and advances flushed_, the file position at
 * which the buffer starts. PatchLine compares against it to choose between memory and file. The
 * appending methods return no errors: failed_ collects them until the next open, and Flush, Sync
 * and Close tell of them.
 */
#include "framework/cnv/cnv_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/files/leftover_temporaries.h"

namespace castflow {

// The result is lost here, so a caller who must know that the data were written calls Close first.
CnvOutput::~CnvOutput() { Close(); }

bool CnvOutput::Open(const std::filesystem::path& path) {
  Close();
  failed_ = false;
  flushed_ = 0;
  used_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ != nullptr) Start();
  return file_ != nullptr;
}

bool CnvOutput::OpenTemporary(const std::filesystem::path& directory, std::filesystem::path* created) {
  Close();
  failed_ = false;
  flushed_ = 0;
  used_ = 0;
  std::filesystem::path name;
  const int fd = CreateClaimedTemporary(directory, &name);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  // No stream owns the descriptor yet, so both it and the new file are removed by hand.
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  }
  Start();
  if (created != nullptr) *created = name;
  return true;
}

void CnvOutput::Start() {
  if (buffer_ != nullptr) return;
  // While fewer than kFlushAt bytes are used, a line of kLineRoom bytes and its CR LF still fit.
  capacity_ = kFlushAt + kLineRoom + 2;
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);  // written before it is read
}

bool CnvOutput::Flush() {
  if (file_ == nullptr) {
    // Nowhere to write: what was buffered is lost, and that is a failed write.
    if (used_ > 0) failed_ = true;
    used_ = 0;
    return false;
  }
  if (used_ > 0) {
    if (std::fwrite(buffer_.get(), 1, used_, file_) != used_) failed_ = true;
    // Counted even after a failed write, so that positions go on matching what was appended.
    flushed_ += static_cast<std::int64_t>(used_);
    used_ = 0;
  }
  return !failed_;
}

void CnvOutput::MakeRoom(std::size_t room) {
  Start();
  // The buffer never grows, so room must not exceed capacity_.
  if (capacity_ - used_ < room) Flush();
}

void CnvOutput::Append(const char* data, std::size_t count) {
  Start();
  if (capacity_ - used_ < count) {
    // What is buffered goes out first, which keeps the bytes in order if the new ones bypass the
    // buffer.
    Flush();
    if (count > capacity_) {
      // Longer than the whole buffer: straight to the file.
      if (file_ == nullptr || std::fwrite(data, 1, count, file_) != count) failed_ = true;
      flushed_ += static_cast<std::int64_t>(count);
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, data, count);
  used_ += count;
  if (used_ >= kFlushAt) Flush();
}

bool CnvOutput::Sync(dev_t* device, ino_t* inode) {
  if (file_ == nullptr) return false;
  Flush();
  // The bytes pass from the stream to the system and then to the disk; fsync alone would miss
  // those still in the stream.
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) failed_ = true;
  struct stat st {};
  if (::fstat(::fileno(file_), &st) != 0) failed_ = true;
  if (device != nullptr) *device = st.st_dev;
  if (inode != nullptr) *inode = st.st_ino;
  return !failed_;
}

bool CnvOutput::Close() {
  // A repeated Close gives the same answer as the first.
  if (file_ == nullptr) return !failed_;
  Flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void CnvOutput::Write(std::string_view text) { Append(text.data(), text.size()); }

void CnvOutput::WriteLine(std::string_view text) {
  if (text.size() <= kLineRoom) {
    char* line = LineRoom(text.size());
    std::memcpy(line, text.data(), text.size());
    EndLine(line + text.size());
    return;
  }
  Append(text.data(), text.size());
  Append("\r\n", 2);
}

void CnvOutput::WriteBytes(const void* data, std::size_t count) { Append(static_cast<const char*>(data), count); }

std::int64_t CnvOutput::ReserveLine(std::string_view blanks) {
  // Taken before the line is written, so it is the place PatchLine needs.
  std::int64_t position = Tell();
  WriteLine(blanks);
  return position;
}

std::int64_t CnvOutput::ReserveLine(std::size_t blank_count) {
  return ReserveLine(std::string(blank_count, ' '));
}

bool CnvOutput::PatchLine(std::int64_t position, std::string_view text, std::size_t reserved_width) {
  // A longer text would run over the line end and the next line; a shorter one leaves the
  // remaining blanks.
  if (file_ == nullptr || text.size() > reserved_width || position < 0) return false;
  // With flushed_ at 1000, position 1040 is byte 40 of the buffer.
  if (position >= flushed_) {
    // Still in the buffer.
    std::size_t at = static_cast<std::size_t>(position - flushed_);
    if (at + text.size() > used_) return false;
    std::memcpy(buffer_.get() + at, text.data(), text.size());
    return true;
  }
  if (!Flush()) return false;
  // The second seek returns to the end, so that later rows are appended and do not overwrite the
  // lines after the patch.
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0 ||
      std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fseek(file_, 0, SEEK_END) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace castflow
