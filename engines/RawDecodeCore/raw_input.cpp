/*
 * Serves lines and byte runs of one file through a sliding window: buffer_[begin_, end_) holds the
 * unread bytes, and buffer_pos_ is the file position of buffer_[0]. ReadLine, ReadBytes and AtEnd
 * all get their data through Fill, which may move, overwrite or reallocate the buffer. A pointer
 * from ReadBytes therefore holds only until the next of these calls.
 */
#include "engines/RawDecodeCore/raw_input.h"

#include <cstring>

namespace castflow {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

RawInput::~RawInput() { Close(); }

bool RawInput::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  path_ = path;
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    const long n = std::ftell(file_);
    length_ = n < 0 ? 0 : n;
  }
  std::fseek(file_, 0, SEEK_SET);
  buffer_.assign(kChunk * 2, '\0');
  begin_ = end_ = 0;
  buffer_pos_ = 0;
  eof_ = false;
  return true;
}

void RawInput::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  begin_ = end_ = 0;
  buffer_pos_ = 0;
  eof_ = false;
}

bool RawInput::Seek(std::int64_t position) {
  if (file_ == nullptr || position < 0) return false;
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
  begin_ = end_ = 0;
  buffer_pos_ = position;
  eof_ = false;
  return true;
}

// Returns how many unread bytes are at hand, which is less than count only when the file is closed
// or has run out.
std::size_t RawInput::Fill(std::size_t count) {
  if (end_ - begin_ >= count || file_ == nullptr) return end_ - begin_;
  // The unread bytes slide to the front and buffer_pos_ grows by the same amount, so Tell() does
  // not change.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_pos_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() < count) buffer_.resize(count + kChunk);
  while (end_ < count && !eof_) {
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) eof_ = true;
    end_ += got;
  }
  return end_ - begin_;
}

bool RawInput::AtEnd() { return Fill(1) == 0; }

bool RawInput::ReadLine(std::string_view& line, std::size_t maxLength, bool* tooLong) {
  if (tooLong != nullptr) *tooLong = false;
  if (Fill(1) == 0) return false;
  line_.clear();
  bool over = false;
  // Each pass takes what is buffered up to a line feed, so a line may span several fills; a last
  // line without a line feed is still returned.
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t avail = end_ - begin_;
    const void* nl = std::memchr(start, '\n', avail);
    const std::size_t take = nl != nullptr ? static_cast<const char*>(nl) - start : avail;
    for (std::size_t i = 0; i < take; ++i) {
      if (start[i] == '\r') continue;
      if (line_.size() < maxLength) line_.push_back(start[i]);
      else over = true;
    }
    begin_ += take;
    if (nl != nullptr) {
      ++begin_;
      break;
    }
    if (Fill(1) == 0) break;
  }
  if (tooLong != nullptr) *tooLong = over;
  line = line_;
  return true;
}

const unsigned char* RawInput::ReadBytes(std::size_t count) {
  if (Fill(count) < count) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + begin_);
  begin_ += count;
  return p;
}

}  // namespace castflow
