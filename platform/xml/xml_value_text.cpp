/*
 * Turns numbers into text and back, checks XML names and fills fixed buffers, with no state kept
 * between calls. Numbers go through to_chars and from_chars, which ignore the locale. Both parsers
 * share ParseWhole, which trims blanks, drops a leading plus and writes the result only after the
 * whole text was read.
 */
#include "platform/xml/xml_value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace castflow::xml {

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// from_chars takes no '+'; accept one in front of a digit, as users may type it by hand.
std::string_view SkipPlus(std::string_view text) {
  // The sign test keeps "+-5" whole, so that from_chars refuses it instead of reading -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <typename T, typename... Format>
bool ParseWhole(std::string_view text, T& value, Format... format) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  T parsed{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, format...);
  // Stopping early counts as failure too: "12abc" parses as 12 but leaves end at the 'a'.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool IsNameStart(unsigned char c) {
  // Bytes from 0x80 up pass undecoded, which lets UTF-8 names through.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

std::string FormatInt(int value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string FormatDouble(double value) {
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

bool ParseInt(std::string_view text, int& value) { return ParseWhole(text, value); }

bool ParseDouble(std::string_view text, double& value) {
  return ParseWhole(text, value, std::chars_format::general);
}

bool IsXmlName(const char* text) {
  if (text == nullptr || !IsNameStart(static_cast<unsigned char>(text[0]))) return false;
  for (const char* p = text + 1; *p != '\0'; ++p) {
    if (!IsNameChar(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

void CopyToBuffer(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  std::size_t count = text.size();
  // With size 4 and "abé" (4 bytes), count drops to 3, lands on the second byte of "é" and steps
  // back to 2, so "ab" is copied.
  if (count > static_cast<std::size_t>(size - 1)) {
    count = static_cast<std::size_t>(size - 1);
    // Do not keep the first bytes of a multi-byte character whose end was cut off.
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  }
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
}

}  // namespace castflow::xml
