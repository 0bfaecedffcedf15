#include "engines/TableLoadCore/text_table.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

TextLineReader::Status TextLineReader::Next(std::string_view* line) {
  // A line and its end fit in the longest line plus two bytes.
  Fill(kMaxTextLine + 2);
  if (begin_ >= end_) return Status::kEnd;
  const char* start = buffer_.data() + begin_;
  const std::size_t available = end_ - begin_;
  const std::size_t scan = std::min(available, kMaxTextLine + 1);
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', scan));
  const std::size_t lf_at = lf != nullptr ? static_cast<std::size_t>(lf - start) : scan;
  const char* cr = static_cast<const char*>(std::memchr(start, '\r', lf_at));
  std::size_t length, consumed;
  if (cr != nullptr) {
    length = static_cast<std::size_t>(cr - start);
    consumed = length + (length + 1 < available && start[length + 1] == '\n' ? 2 : 1);
  } else if (lf != nullptr) {
    length = lf_at;
    consumed = length + 1;
  } else if (available <= kMaxTextLine) {
    length = consumed = available;  // the last line, without a line end
  } else {
    return Status::kTooLong;
  }
  if (length > kMaxTextLine) return Status::kTooLong;
  ++line_number_;
  *line = std::string_view(start, length);
  begin_ += consumed;
  return Status::kLine;
}

void SplitTokens(std::string_view line, std::vector<std::string_view>* tokens) {
  tokens->clear();
  const char* p = line.data();
  const char* end = p + line.size();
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
  const char* p = token.data();
  const char* end = p + token.size();
  if (p < end && *p == '+') ++p;
  if (p == end) return false;
  const auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr == end && std::isfinite(*value);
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
