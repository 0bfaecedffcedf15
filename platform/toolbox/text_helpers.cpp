/*
 * Independent helpers for searching, parsing, shortening and re-encoding text; they share no
 * state. The searches and the number parser report failure through their return value. The last
 * two treat text as UTF-8 bytes: one cuts only between characters, the other passes valid
 * sequences through and converts the remaining bytes one at a time.
 */
#include "platform/toolbox/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

BOOL ScanBufForSZ(const char* buffer, int length, const char* text) {
  if (buffer == nullptr || text == nullptr || length <= 0 || *text == '\0') return 0;
  // The length bounds the search, so the buffer needs no terminating zero, and zero bytes within
  // it do not end the search.
  std::string_view haystack(buffer, static_cast<std::size_t>(length));
  return haystack.find(text) != std::string_view::npos ? 1 : 0;
}

BOOL StringToDouble(const char* text, double& value) {
  if (text == nullptr) return 0;
  std::string_view s(text);
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return 0;
  s = s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
  if (s.front() == '+') {  // from_chars takes "-" but not "+"
    s.remove_prefix(1);
    // With the "+" gone, from_chars would accept "+-5" as -5, so a second sign is refused here.
    if (s.empty() || s.front() == '+' || s.front() == '-') return 0;
  }
  double parsed = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
  // The whole text must be used up, which refuses "12abc". from_chars also reads "inf" and "nan";
  // the finite test refuses those. On refusal the caller's value stays as it was.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed)) return 0;
  value = parsed;
  return 1;
}

int FindItem(const char* text, const char* const* strings, int n) {
  if (text == nullptr || strings == nullptr) return -1;
  for (int i = 0; i < n; ++i) {
    // Null entries are skipped but still counted, so the result indexes the caller's array.
    if (strings[i] != nullptr && std::strcmp(strings[i], text) == 0) return i;
  }
  return -1;
}

int FindItem(const std::string& text, const std::vector<std::string>& strings) {
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (strings[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The limit counts bytes, and the cut moves back to a character's start: "naïve" with 3 kept would
// split the two-byte "ï", so "na" remains. The added note comes on top of the limit.
std::string ShortenedForMessage(std::string_view text, std::size_t kept) {
  if (text.size() <= kept) return std::string(text);
  std::size_t end = kept;
  // Continuation bytes (10xxxxxx) belong to the character before them.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " characters in all)";
}

namespace {

// Length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end on a cut-off
  // sequence.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

// Each byte that starts no valid sequence is taken as Latin-1 and written as two bytes. In "caf"
// followed by E9, the E9 announces three bytes that are not there, so it becomes C3 A9, "é".
std::string Utf8OrLatin1(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      text.append(bytes.substr(i, length));
      i += length;
    } else {
      const auto b = static_cast<unsigned char>(bytes[i++]);
      text += static_cast<char>(0xC0 | (b >> 6));
      text += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return text;
}
