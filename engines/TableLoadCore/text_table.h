// Column text files (.asc): lines ended by LF, CR LF or CR, a UTF-8 byte-order mark at
// the start skipped, tokens separated by runs of blanks, tabs, commas, semicolons, colons
// and form feeds. The column count of the text import module's pages and the text import
// engine read files through these, so both see the same columns.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cnv/cnv_values.h"

namespace castflow::tableload {

// The longest line read; a longer one is an error.
constexpr std::size_t kMaxTextLine = std::size_t{1} << 20;

class TextLineReader {
 public:
  enum class Status { kLine, kEnd, kTooLong };

  TextLineReader() = default;
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool Open(const std::filesystem::path& path);
  void Close();

  // The next line without its line end; valid until the next call.
  Status Next(std::string_view* line);
  // A quicker Next for lines of a known length: true when the bytes held go on past
  // `length` and the byte there ends a line (a CR whose LF may not be held yet aside).
  // `line` is then those `length` bytes; they are the next line only when they hold no CR
  // or LF, which the caller makes sure of before it takes them with TakePeekedLine (else
  // it reads the line with Next).
  bool PeekLine(std::size_t length, std::string_view* line) {
    const std::size_t available = end_ - begin_;
    if (length >= available || length > kMaxTextLine) return false;
    const char* start = buffer_.data() + begin_;
    std::size_t consumed = length + 1;
    if (start[length] == '\r') {
      if (length + 1 == available) return false;
      consumed += start[length + 1] == '\n';
    } else if (start[length] != '\n') {
      return false;
    }
    peeked_consumed_ = consumed;
    *line = std::string_view(start, length);
    return true;
  }
  void TakePeekedLine() {
    ++line_number_;
    begin_ += peeked_consumed_;
  }
  // Number of the line last read, from 1.
  long LineNumber() const { return line_number_; }
  std::int64_t Position() const { return buffer_pos_ + static_cast<std::int64_t>(begin_); }
  std::int64_t Length() const { return length_; }

 private:
  // Keeps at least `count` bytes from begin_ in the buffer unless the file ends first.
  void Fill(std::size_t count);

  std::FILE* file_ = nullptr;
  std::int64_t length_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::int64_t buffer_pos_ = 0;
  bool eof_ = false;
  long line_number_ = 0;
  std::size_t peeked_consumed_ = 0;  // the bytes of the line PeekLine gave, with its end
};

// Splits a line into its tokens (views into the line).
void SplitTokens(std::string_view line, std::vector<std::string_view>* tokens);

// The token begins with a number: an optional sign, then a digit, or a point and a digit.
bool BeginsWithNumber(std::string_view token);

// A data line: at least one token, and every token begins with a number.
bool IsDataLine(const std::vector<std::string_view>& tokens);

// Reads a token that is wholly one finite number; false otherwise ("03/15/2004", "1e999").
bool ReadNumber(std::string_view token, double* value);
// The same for the token of column `column`, through the column's kept shape. (Inline:
// it is taken for every token of a row.)
inline bool ReadColumnNumber(std::string_view token, int column, RowValueReader& reader, double* value) {
  return reader.ReadText(token, column, value) && std::isfinite(*value);
}

// The columns of a text file as the module's pages count them: the tokens of the first
// data line, which must come within the first 200 lines and hold at most 30 values.
struct TextColumnCount {
  bool opened = false;
  int columns = 0;    // 0 when not counted
  std::string error;  // why not, without the file's name: "Data line not found"
};
constexpr int kMaxCountedLines = 200;
constexpr int kMaxCountedColumns = 30;
TextColumnCount CountTextColumns(const std::filesystem::path& path);

}  // namespace castflow::tableload
