#include "engines/TableLoadCore/text_table.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The separators among 16 bytes, one bit each.
inline unsigned SeparatorBits(const char* bytes) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  const __m128i any = _mm_or_si128(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is(','), is(';'))),
                                   _mm_or_si128(is(':'), is('\f')));
  return static_cast<unsigned>(_mm_movemask_epi8(any));
}
#endif

void SplitTokens(std::string_view line, std::vector<std::string_view>* tokens) {
  tokens->clear();
  const char* p = line.data();
  const std::size_t size = line.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time: the token bytes as bits, each token from the bit where they
  // begin to the bit where they end. The last bytes are copied behind separators, so that
  // nothing beyond the line is read.
  bool inToken = false;
  std::size_t start = 0;
  for (std::size_t base = 0; base < size; base += 16) {
    unsigned separators;
    if (size - base >= 16) {
      separators = SeparatorBits(p + base);
    } else {
      char tail[16];
      std::memset(tail, ' ', sizeof tail);
      std::memcpy(tail, p + base, size - base);
      separators = SeparatorBits(tail);
    }
    const unsigned tokenBits = ~separators & 0xFFFFu;
    unsigned from = 0xFFFFu;  // the bytes not looked at yet
    for (;;) {
      const unsigned next = (inToken ? separators : tokenBits) & from;
      if (next == 0) break;
      const int i = __builtin_ctz(next);
      if (inToken)
        tokens->emplace_back(p + start, base + static_cast<std::size_t>(i) - start);
      else
        start = base + static_cast<std::size_t>(i);
      inToken = !inToken;
      from = 0xFFFFu << i & 0xFFFFu;
    }
  }
  if (inToken) tokens->emplace_back(p + start, size - start);
#else
  const char* end = p + size;
  while (p < end) {
    while (p < end && IsSeparator(*p)) ++p;
    if (p == end) break;
    const char* start = p;
    while (p < end && !IsSeparator(*p)) ++p;
    tokens->emplace_back(start, static_cast<std::size_t>(p - start));
  }
#endif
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

bool ReadColumnNumber(std::string_view token, int column, int columns, FixedWidthLayouts& layouts, double* value) {
  return ParseColumnValueText(token, column, columns, layouts, value) && std::isfinite(*value);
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
