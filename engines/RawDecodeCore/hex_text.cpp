/*
 * Turns hexadecimal scan text into bytes and strips line ends first, since a leftover carriage
 * return would make decoding fail.
 */
#include "engines/RawDecodeCore/hex_text.h"

namespace castflow {

int DecodeHexBytes(std::string_view text, unsigned char* bytes, std::size_t capacity) {
  if (text.size() % 2 != 0 || text.size() / 2 > capacity) return -1;
  const std::size_t n = text.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const int hi = HexDigitValue(text[2 * i]);
    const int lo = HexDigitValue(text[2 * i + 1]);
    // Bytes decoded before the bad digit stay in the buffer; the caller must go by the -1.
    if (hi < 0 || lo < 0) return -1;
    bytes[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return static_cast<int>(n);
}

std::string_view TrimLineEnd(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

}  // namespace castflow
