/*
 * Hands out lines byte by byte from one buffer, filled from a descriptor or given whole as text.
 * ReadLine and AtEnd look ahead through Peek and OnlyEndMarkLeft, which call Available to refill
 * the buffer; only ReadLine moves past bytes. A failed read is remembered, so it is never taken
 * for the end of the file.
 */
#include "apps/batch_runner/batch_file_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace castflow::batch {

namespace {

constexpr std::size_t kBlock = 65536;

}  // namespace

BatchFileReader::BatchFileReader(int fd, std::size_t lineLimit) : fd_(fd), limit_(lineLimit), buffer_(kBlock, '\0') {}

BatchFileReader::BatchFileReader(std::string text, std::size_t lineLimit)
    : limit_(lineLimit), buffer_(std::move(text)), end_(buffer_.size()) {}

bool BatchFileReader::Available(std::size_t count) {
  if (end_ - at_ >= count) return true;
  // A reader made from text has no descriptor: what the buffer holds is all there is.
  if (fd_ < 0 || failed_) return false;
  // The unread bytes to the front, then the rest of the block read behind them.
  std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
  end_ -= at_;
  at_ = 0;
  while (end_ < count) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed_ = true;
      error_ = std::system_category().message(errno);
    }
    return false;
  }
  return true;
}

LineRead BatchFileReader::ReadLine(std::string& line) {
  line.clear();
  if (!started_) {
    started_ = true;
    if (Available(3) && buffer_.compare(at_, 3, "\xEF\xBB\xBF") == 0) at_ += 3;
  }
  for (;;) {
    if (OnlyEndMarkLeft()) ++at_;
    const int c = Peek();
    if (c < 0) {
      if (failed_) return LineRead::kFailed;
      return line.empty() ? LineRead::kEnd : LineRead::kLine;
    }
    ++at_;
    if (c == '\n') return LineRead::kLine;
    if (c == '\r') {
      if (Peek() == '\n') ++at_;
      return LineRead::kLine;
    }
    // With a limit of 1023, a line of 1023 bytes passes, since its line end is handled above; a
    // 1024th byte ends the read.
    if (line.size() == limit_) return LineRead::kTooLong;
    line += static_cast<char>(c);
  }
}

bool BatchFileReader::AtEnd() { return (OnlyEndMarkLeft() || Peek() < 0) && !failed_; }

}  // namespace castflow::batch
