// Hexadecimal text of raw scans: two digits per byte, most significant digit first.
// Bit 7 of each character is ignored, as the acquisition programs may set it; digits
// a to f are taken like A to F.
#pragma once

#include <cstddef>
#include <string_view>

namespace castflow {

// Value 0..15 of a hexadecimal digit, or -1.
inline int HexDigitValue(char c) {
  const int ch = static_cast<unsigned char>(c) & 0x7f;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

inline bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }

// Decodes the whole text into bytes. Returns the byte count, or -1 when the text has an
// odd number of characters, a character that is not a digit, or more than capacity bytes.
int DecodeHexBytes(std::string_view text, unsigned char* bytes, std::size_t capacity);

// The text with trailing characters of code 32 or below removed.
std::string_view TrimLineEnd(std::string_view text);

}  // namespace castflow
