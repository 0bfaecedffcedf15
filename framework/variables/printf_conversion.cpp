/*
 * Splits a format into prefix, conversion and suffix, then prints a value by writing the three in
 * that order into one buffer. ParsePrintfConversion leaves valid false on each early return, and
 * PrintConversion refuses such a result before it touches the buffer. WriteField builds the bare
 * number in a local array first, since sign and padding depend on its length. Each writing step
 * keeps one byte free for the terminator, which is stored last, so a failed call can leave partial
 * text without one.
 */
#include "framework/variables/printf_conversion.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace castflow {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits, saturating at a value that no field reaches.
int ReadNumber(std::string_view text, std::size_t& pos) {
  int value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // From 1000 on no digit is added, so value stays at 9999 or below and cannot overflow, while
    // the loop still consumes the whole run. Without digits the result is 0, so "%.f" means
    // precision 0.
    if (value < 1000) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

// A '%' without a second one counts as a conversion, even as the last character; pairs are skipped
// whole.
bool HasConversion(std::string_view literal) {
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '%') continue;
    if (i + 1 < literal.size() && literal[i + 1] == '%') {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

// Widens an exponent written by to_chars ("e+05") to three digits ("e+005").
std::size_t WidenExponent(char* text, std::size_t length) {
  char* e = static_cast<char*>(std::memchr(text, 'e', length));
  // The general form may come without an exponent.
  if (e == nullptr) return length;
  char* digits = e + 2;
  const std::size_t count = static_cast<std::size_t>(text + length - digits);
  if (count >= 3) return length;
  const std::size_t add = 3 - count;
  // The ranges overlap, hence memmove; the caller's array needs room for the added zeros.
  std::memmove(digits + add, digits, count);
  std::memset(digits, '0', add);
  return length + add;
}

// Writes the number part of one conversion into buffer (capacity bytes); returns its length,
// or 0 when it does not fit.
std::size_t WriteField(double value, const PrintfConversion& parts, char* buffer, std::size_t capacity) {
  // The longest text fits: 309 digits, a point, 99 decimals and a minus make 410 characters.
  char body[512];
  std::size_t length = 0;
  const bool upper = parts.conversion == 'F' || parts.conversion == 'E' || parts.conversion == 'G';
  const char lower = static_cast<char>(upper ? parts.conversion + ('a' - 'A') : parts.conversion);
  const bool finite = std::isfinite(value);
  if (!finite) {
    const char* word = std::isnan(value) ? "nan" : "inf";
    if (std::signbit(value)) body[length++] = '-';
    std::memcpy(body + length, word, 3);
    length += 3;
  } else {
    std::to_chars_result result{};
    char* const end = body + sizeof(body);
    if (lower == 'f') {
      result = std::to_chars(body, end, value, std::chars_format::fixed, parts.precision);
    } else if (lower == 'e') {
      result = std::to_chars(body, end, value, std::chars_format::scientific, parts.precision);
    } else {
      // As in C, precision 0 counts as 1 here.
      result = std::to_chars(body, end, value, std::chars_format::general,
                             parts.precision == 0 ? 1 : parts.precision);
    }
    if (result.ec != std::errc()) return 0;
    length = static_cast<std::size_t>(result.ptr - body);
    if (parts.alternate && parts.precision == 0 && lower != 'g') {
      // "#": keep the decimal point of a whole number.
      char* e = static_cast<char*>(std::memchr(body, 'e', length));
      // The point goes before the exponent, or at the end when there is none: "5e+05" becomes
      // "5.e+05".
      const std::size_t at = e != nullptr ? static_cast<std::size_t>(e - body) : length;
      std::memmove(body + at + 1, body + at, length - at);
      body[at] = '.';
      ++length;
    }
    if (lower != 'f') length = WidenExponent(body, length);
  }
  // Capitals come last because the steps above search for a small 'e'.
  if (upper) {
    for (std::size_t i = 0; i < length; ++i) {
      if (body[i] >= 'a' && body[i] <= 'z') body[i] = static_cast<char>(body[i] - ('a' - 'A'));
    }
  }
  // Sign and padding.
  const bool negative = body[0] == '-';
  // A minus is already part of body, so only other values get a sign here, and '+' wins over a
  // blank.
  const char sign = negative ? '\0' : parts.plus ? '+' : parts.space ? ' ' : '\0';
  const std::size_t numberLength = length + (sign != '\0' ? 1 : 0);
  const std::size_t width = static_cast<std::size_t>(parts.width);
  const std::size_t total = numberLength < width ? width : numberLength;
  // Equality fails too: the terminator needs a byte.
  if (total >= capacity) return 0;
  const std::size_t pad = total - numberLength;
  char* out = buffer;
  // Tested before zero, so '-' overrides '0'.
  if (parts.left) {
    if (sign != '\0') *out++ = sign;
    std::memcpy(out, body, length);
    out += length;
    std::memset(out, ' ', pad);
    out += pad;
  } else if (parts.zero && finite) {
    std::size_t from = 0;
    if (sign != '\0') *out++ = sign;
    // The minus must stand before the zeros: -1.5 with "%06.1f" gives "-001.5".
    if (negative) {
      *out++ = '-';
      from = 1;
    }
    std::memset(out, '0', pad);
    out += pad;
    std::memcpy(out, body + from, length - from);
    out += length - from;
  } else {
    // Infinities and NaNs also come here when the zero flag is set, and get blanks.
    std::memset(out, ' ', pad);
    out += pad;
    if (sign != '\0') *out++ = sign;
    std::memcpy(out, body, length);
    out += length;
  }
  return static_cast<std::size_t>(out - buffer);
}

// Copies literal text, reading "%%" as "%"; returns the new write position or -1 when full.
std::ptrdiff_t CopyLiteral(std::string_view literal, char* out, std::size_t at, std::size_t capacity) {
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '%' && i + 1 < literal.size() && literal[i + 1] == '%') ++i;
    if (at + 1 >= capacity) return -1;
    out[at++] = literal[i];
  }
  return static_cast<std::ptrdiff_t>(at);
}

}  // namespace

PrintfConversion ParsePrintfConversion(std::string_view format) {
  PrintfConversion parts;
  std::size_t pos = 0;
  for (; pos < format.size(); ++pos) {
    if (format[pos] != '%') continue;
    if (pos + 1 < format.size() && format[pos + 1] == '%') {
      ++pos;
      continue;
    }
    break;
  }
  if (pos >= format.size()) return parts;
  parts.prefix = format.substr(0, pos);
  ++pos;
  for (; pos < format.size(); ++pos) {
    const char c = format[pos];
    if (c == '-') parts.left = true;
    else if (c == '+') parts.plus = true;
    else if (c == ' ') parts.space = true;
    else if (c == '0') parts.zero = true;
    else if (c == '#') parts.alternate = true;
    else break;
  }
  // The flag loop has taken any leading '0', so "%08.3f" yields the zero flag and width 8.
  parts.width = ReadNumber(format, pos);
  if (pos < format.size() && format[pos] == '.') {
    ++pos;
    parts.precision = ReadNumber(format, pos);
  }
  while (pos < format.size() && (format[pos] == 'l' || format[pos] == 'L')) ++pos;
  if (pos >= format.size()) return parts;
  const char conversion = format[pos];
  if (std::strchr("fFeEgG", conversion) == nullptr) return parts;
  parts.conversion = conversion;
  parts.suffix = format.substr(pos + 1);
  // The limit of 99 also keeps the number within WriteField's local array.
  parts.valid = !HasConversion(parts.suffix) && parts.precision <= 99 && parts.width <= 99;
  return parts;
}

bool PrintConversion(double value, const PrintfConversion& conversion, char* out, std::size_t capacity) {
  if (!conversion.valid) return false;
  std::ptrdiff_t at = CopyLiteral(conversion.prefix, out, 0, capacity);
  if (at < 0) return false;
  const std::size_t field =
      WriteField(value, conversion, out + at, capacity - static_cast<std::size_t>(at));
  // A printed number has at least one character, so 0 can only mean failure.
  if (field == 0) return false;
  at = CopyLiteral(conversion.suffix, out, static_cast<std::size_t>(at) + field, capacity);
  if (at < 0) return false;
  out[at] = '\0';
  return true;
}

}  // namespace castflow
