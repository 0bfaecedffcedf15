#include "framework/cnv_input/cnv_input.h"

#include <cstring>

namespace castflow {

namespace {
constexpr std::size_t kChunk = 1 << 20;
}

CnvInput::~CnvInput() { Close(); }

bool CnvInput::Open(const std::filesystem::path& path) {
  Close();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    long n = std::ftell(file_);
    length_ = n > 0 ? n : 0;
  }
  std::fseek(file_, 0, SEEK_SET);
  begin_ = end_ = 0;
  buffer_pos_ = 0;
  eof_ = false;
  return true;
}

void CnvInput::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  length_ = 0;
  begin_ = end_ = 0;
  buffer_pos_ = 0;
}

bool CnvInput::Seek(std::int64_t position) {
  if (file_ == nullptr || position < 0) return false;
  // Inside the buffer: just move the cursor.
  if (position >= buffer_pos_ && position <= buffer_pos_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(position - buffer_pos_);
    return true;
  }
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
  buffer_pos_ = position;
  begin_ = end_ = 0;
  eof_ = false;
  return true;
}

std::size_t CnvInput::Fill(std::size_t count) {
  std::size_t have = end_ - begin_;
  if (have >= count || eof_ || file_ == nullptr) return have;
  // Move what is left to the front, then grow the buffer when one request needs more.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, have);
    buffer_pos_ += static_cast<std::int64_t>(begin_);
    begin_ = 0;
    end_ = have;
  }
  // Room for a chunk of the file, but not beyond its end as it was when opened (a file of
  // unknown length, a pipe, is read a chunk at a time); for a longer request, room for it
  // and a chunk more, so that the buffer grows once, not row by row.
  std::size_t ahead = kChunk;
  if (length_ > 0) {
    const std::int64_t unread = length_ - (buffer_pos_ + static_cast<std::int64_t>(end_));
    if (unread < static_cast<std::int64_t>(kChunk)) ahead = unread > 0 ? static_cast<std::size_t>(unread) : 0;
  }
  std::size_t room = have + ahead < kChunk ? have + ahead : kChunk;
  if (room < count) room = count + ahead;
  if (capacity_ < room) {
    auto grown = std::make_unique_for_overwrite<char[]>(room);
    if (have > 0) std::memcpy(grown.get(), buffer_.get(), have);
    buffer_ = std::move(grown);
    capacity_ = room;
  }
  while (end_ < count && !eof_) {
    std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
    if (got == 0) eof_ = true;
    end_ += got;
  }
  return end_ - begin_;
}

LineStatus CnvInput::ReadLine(std::string_view& line, std::size_t max_length) {
  line = {};
  std::size_t scanned = 0;
  for (;;) {
    const char* start = buffer_.get() + begin_;
    std::size_t have = end_ - begin_;
    const char* lf = have > scanned ? static_cast<const char*>(std::memchr(start + scanned, '\n', have - scanned))
                                    : nullptr;
    if (lf != nullptr) {
      std::size_t n = static_cast<std::size_t>(lf - start);
      bool cr = n > 0 && start[n - 1] == '\r';
      std::size_t content = cr ? n - 1 : n;
      if (content > max_length) return LineStatus::kTooLong;
      line = std::string_view(start, content);
      begin_ += n + 1;
      return cr ? LineStatus::kLine : LineStatus::kNoCrLf;
    }
    if (have > max_length + 1) return LineStatus::kTooLong;
    scanned = have;
    std::size_t now = Fill(have + kChunk < max_length + 2 ? have + kChunk : max_length + 2);
    if (now == have) {
      // The file ends without a line feed.
      start = buffer_.get() + begin_;
      if (have == 0) return LineStatus::kEnd;
      if (have > max_length) return LineStatus::kTooLong;
      line = std::string_view(start, have);
      begin_ += have;
      return LineStatus::kNoCrLf;
    }
  }
}

const char* CnvInput::PeekWholeLineOfLength(std::size_t length) {
  const char* start = PeekLineOfLength(length);
  if (start == nullptr) return nullptr;
  return std::memchr(start, '\n', length) == nullptr ? start : nullptr;
}

const char* CnvInput::ReadBytes(std::size_t count, std::size_t* available) {
  std::size_t have = Fill(count);
  if (available != nullptr) *available = have < count ? have : count;
  if (have < count) return nullptr;
  const char* p = buffer_.get() + begin_;
  begin_ += count;
  return p;
}

}  // namespace castflow
