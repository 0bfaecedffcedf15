#include "engines/TableLoadCore/text_table.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/cnv/cnv_values.h"

namespace castflow::tableload {

namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;

struct SeparatorTable {
  bool is[256] = {};
  constexpr SeparatorTable() {
    for (unsigned char c : {' ', '\t', ',', ';', ':', '\f'}) is[c] = true;
  }
};
constexpr SeparatorTable kSeparators;

inline bool IsSeparator(char c) { return kSeparators.is[static_cast<unsigned char>(c)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TextLineReader::~TextLineReader() { Close(); }

bool TextLineReader::Open(const std::filesystem::path& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  length_ = ec ? 0 : static_cast<std::int64_t>(size);
  buffer_.clear();
  begin_ = end_ = 0;
  buffer_pos_ = 0;
  eof_ = false;
  line_number_ = 0;
  Fill(3);
  if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
  return true;
}

void TextLineReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void TextLineReader::Fill(std::size_t count) {
  if (end_ - begin_ >= count || eof_ || file_ == nullptr) return;
  // Move what is left to the front, then read whole chunks behind it.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_pos_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < count && !eof_) {
    const std::size_t want = std::max(kReadChunk, count - end_);
    if (buffer_.size() < end_ + want) buffer_.resize(end_ + want);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, want, file_);
    end_ += got;
    if (got < want) eof_ = true;
  }
}

namespace {

// Where the first CR or LF of bytes [0, count) is; count when there is none. The C
// library's memchr finds the LF, then a CR before it (of a CR LF, or a line ended by a CR
// alone); the bytes are taken a stretch at a time, so that lines ended by a CR alone are
// not searched far past their end for an LF.
std::size_t FindLineEnd(const char* bytes, std::size_t count) {
  constexpr std::size_t kStretch = 1024;
  for (std::size_t from = 0; from < count; from += kStretch) {
    const char* stretch = bytes + from;
    const std::size_t size = std::min(kStretch, count - from);
    const auto* lf = static_cast<const char*>(std::memchr(stretch, '\n', size));
    const std::size_t before = lf != nullptr ? static_cast<std::size_t>(lf - stretch) : size;
    if (const auto* cr = static_cast<const char*>(std::memchr(stretch, '\r', before)); cr != nullptr)
      return from + static_cast<std::size_t>(cr - stretch);
    if (lf != nullptr) return from + before;
  }
  return count;
}

}  // namespace

TextLineReader::Status TextLineReader::Next(std::string_view* line) {
  // A line and its end lie within the longest line plus two bytes. The buffer is filled
  // again only when what it holds ends before a line end is seen, so that the bytes moved
  // to its front are never more than one line.
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const bool more = !eof_ && file_ != nullptr;
    const std::size_t scan = std::min(available, kMaxTextLine + 1);
    const std::size_t length = available == 0 ? 0 : FindLineEnd(start, scan);
    std::size_t consumed;
    if (length < scan) {
      // A CR as the last byte held may be followed by an LF not read yet.
      if (start[length] == '\r' && length + 1 == available && more) {
        Fill(kMaxTextLine + 2);
        continue;
      }
      consumed = length + (start[length] == '\r' && length + 1 < available && start[length + 1] == '\n' ? 2 : 1);
    } else if (available > kMaxTextLine) {
      return Status::kTooLong;
    } else if (more) {
      Fill(kMaxTextLine + 2);
      continue;
    } else if (available == 0) {
      return Status::kEnd;
    } else {
      consumed = available;  // the last line, without a line end
    }
    ++line_number_;
    *line = std::string_view(start, length);
    begin_ += consumed;
    return Status::kLine;
  }
}

void SplitTokens(std::string_view line, std::vector<std::string_view>* tokens) {
  tokens->clear();
  const char* p = line.data();
  const std::size_t size = line.size();
  const char* end = p + size;
  while (p < end) {
    while (p < end && IsSeparator(*p)) ++p;
    if (p == end) break;
    const char* start = p;
    while (p < end && !IsSeparator(*p)) ++p;
    tokens->emplace_back(start, static_cast<std::size_t>(p - start));
  }
}

bool BeginsWithNumber(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  if (i < token.size() && IsDigit(token[i])) return true;
  return i + 1 < token.size() && token[i] == '.' && IsDigit(token[i + 1]);
}

bool IsDataLine(const std::vector<std::string_view>& tokens) {
  if (tokens.empty()) return false;
  for (std::string_view t : tokens)
    if (!BeginsWithNumber(t)) return false;
  return true;
}

bool ReadNumber(std::string_view token, double* value) {
  // Tokens hold no blanks, so the value reader takes the token whole, a '+' in front too.
  return ParseValueText(token, value) && std::isfinite(*value);
}

TextColumnCount CountTextColumns(const std::filesystem::path& path) {
  TextColumnCount result;
  TextLineReader reader;
  if (!reader.Open(path)) return result;
  result.opened = true;
  std::vector<std::string_view> tokens;
  for (int n = 0; n < kMaxCountedLines; ++n) {
    std::string_view line;
    const TextLineReader::Status status = reader.Next(&line);
    if (status == TextLineReader::Status::kEnd) {
      result.error = "Unexpected end of file";
      return result;
    }
    if (status == TextLineReader::Status::kTooLong) {
      result.error = "Line " + std::to_string(n + 1) + " is longer than " + std::to_string(kMaxTextLine) +
                     " characters";
      return result;
    }
    SplitTokens(line, &tokens);
    if (!IsDataLine(tokens)) continue;
    if (static_cast<int>(tokens.size()) > kMaxCountedColumns) {
      result.error = "There are more than " + std::to_string(kMaxCountedColumns) + " columns of data";
      return result;
    }
    result.columns = static_cast<int>(tokens.size());
    return result;
  }
  result.error = "Data line not found";
  return result;
}

}  // namespace castflow::tableload
