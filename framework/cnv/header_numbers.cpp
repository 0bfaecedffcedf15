/*
 * Formats numbers with std::to_chars, which ignores the locale, into stack buffers copied out as
 * strings.
 */
#include "framework/cnv/header_numbers.h"

#include <charconv>

namespace castflow {

std::string FormatG(double value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
  // The largest doubles have 309 digits before the point, so sign and point leave room for 89
  // decimals.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

std::string TwoDigits(int value) {
  char text[16];
  // Digits start at text + 1 so that a '0' fits in front: 7 gives "07", -5 stays "-5".
  auto result = std::to_chars(text + 1, text + sizeof text, value);
  if (value >= 0 && value < 10) {
    text[0] = '0';
    return std::string(text, result.ptr);
  }
  return std::string(text + 1, result.ptr);
}

}  // namespace castflow
