// The lines of a batch file, read in bounded memory. A line ends at LF, CR LF or a CR
// alone (a file written with old Macintosh line ends runs line by line, not as one line);
// a UTF-8 byte-order mark at the start and a Ctrl-Z as the file's last byte (an old
// editor's end-of-file mark) are no part of any line. A line longer than the limit is
// not read whole: the reader reports it and the run stops there.
#pragma once

#include <cstddef>
#include <string>

namespace castflow::batch {

enum class LineRead {
  kLine,     // a line was read (without its line end)
  kEnd,      // no line left
  kTooLong,  // the line is longer than the limit: only its first characters are given
  kFailed,   // the file could not be read (Error() says why)
};

class BatchFileReader {
 public:
  // Reads the open file `fd` (kept open; the caller closes it).
  explicit BatchFileReader(int fd, std::size_t lineLimit);
  // Reads the lines of `text` (what a file would hold).
  BatchFileReader(std::string text, std::size_t lineLimit);

  LineRead ReadLine(std::string& line);
  // True when no further line follows (checked after a line was read).
  bool AtEnd();
  // The system's reason for a failed read.
  const std::string& Error() const { return error_; }

 private:
  // At least `count` bytes unread in the buffer (a few), reading more as needed; false when
  // the file holds fewer or a read failed.
  bool Available(std::size_t count);
  // The next byte without taking it; -1 when there is none.
  int Peek() { return Available(1) ? static_cast<unsigned char>(buffer_[at_]) : -1; }
  // True when the unread rest of the file is the end-of-file mark alone.
  bool OnlyEndMarkLeft() { return Peek() == '\x1a' && !Available(2) && !failed_; }

  int fd_ = -1;
  std::size_t limit_;
  std::string buffer_;
  std::size_t at_ = 0;   // the next byte of the buffer
  std::size_t end_ = 0;  // the bytes the buffer holds
  bool started_ = false; // the byte-order mark was looked for
  bool failed_ = false;
  std::string error_;
};

}  // namespace castflow::batch
