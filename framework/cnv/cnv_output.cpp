#include "framework/cnv/cnv_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace castflow {

namespace {
constexpr std::size_t kFlushAt = 1 << 20;
}

CnvOutput::~CnvOutput() { Close(); }

bool CnvOutput::Open(const std::filesystem::path& path) {
  Close();
  failed_ = false;
  flushed_ = 0;
  buffer_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ != nullptr) buffer_.reserve(kFlushAt + 4096);
  return file_ != nullptr;
}

bool CnvOutput::OpenTemporary(const std::filesystem::path& directory, std::filesystem::path* created) {
  Close();
  failed_ = false;
  flushed_ = 0;
  buffer_.clear();
  std::string name = (directory.empty() ? std::filesystem::path(".") : directory) / ".castflow-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  }
  buffer_.reserve(kFlushAt + 4096);
  if (created != nullptr) *created = name;
  return true;
}

bool CnvOutput::Flush() {
  if (file_ == nullptr) return false;
  if (!buffer_.empty()) {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    flushed_ += static_cast<std::int64_t>(buffer_.size());
    buffer_.clear();
  }
  return !failed_;
}

bool CnvOutput::Close() {
  if (file_ == nullptr) return !failed_;
  Flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void CnvOutput::Write(std::string_view text) {
  buffer_.insert(buffer_.end(), text.begin(), text.end());
  if (buffer_.size() >= kFlushAt) Flush();
}

void CnvOutput::WriteLine(std::string_view text) {
  buffer_.insert(buffer_.end(), text.begin(), text.end());
  buffer_.push_back('\r');
  buffer_.push_back('\n');
  if (buffer_.size() >= kFlushAt) Flush();
}

void CnvOutput::WriteBytes(const void* data, std::size_t count) {
  const char* p = static_cast<const char*>(data);
  buffer_.insert(buffer_.end(), p, p + count);
  if (buffer_.size() >= kFlushAt) Flush();
}

std::int64_t CnvOutput::ReserveLine(std::string_view blanks) {
  std::int64_t position = Tell();
  WriteLine(blanks);
  return position;
}

std::int64_t CnvOutput::ReserveLine(std::size_t blank_count) {
  return ReserveLine(std::string(blank_count, ' '));
}

bool CnvOutput::PatchLine(std::int64_t position, std::string_view text, std::size_t reserved_width) {
  if (file_ == nullptr || text.size() > reserved_width || position < 0) return false;
  if (position >= flushed_) {
    // Still in the buffer.
    std::size_t at = static_cast<std::size_t>(position - flushed_);
    if (at + text.size() > buffer_.size()) return false;
    std::copy(text.begin(), text.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  if (!Flush()) return false;
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0 ||
      std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fseek(file_, 0, SEEK_END) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace castflow
