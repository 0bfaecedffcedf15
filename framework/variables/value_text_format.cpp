#include "framework/variables/value_text_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "framework/variables/exact_powers_of_ten.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

namespace {

constexpr int kWidth = 11;  // every value text of a .cnv row

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Above these magnitudes VFormat writes a fixed format of 0 to 6 decimals in the exponent
// form.
constexpr double kSwitchLimits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000};

// The largest magnitudes the fixed path takes, by number of decimals (0 to 7): the value
// in units of its last decimal stays below 1e10, where the product's rounding error is far
// below the margin kept around one half.
constexpr double kFastFixedLimits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000, 1000};

// Two decimal digits per table entry: "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// printf("%11.Nf") of a finite value without to_chars, written right-aligned into the
// 11-character field. Returns the length (11), or 0 when the value is beyond the fast
// range, when its last decimal lies too close to one half for the multiplication to
// decide the rounding, or when the text is wider than 11 characters.
int WriteFixed(double value, int n, char* out) {
  const double a = std::fabs(value);
  if (a > kFastFixedLimits[n]) return 0;
  // The value in units of the last decimal, rounded as printf rounds the exact binary value.
  const double scaled = a * kExactPowersOfTen[n];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-5) return 0;
  auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  // The digits, two at a time from the last decimal up, at least one before the point.
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  while (units >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (units % 100), 2);
    units /= 100;
  }
  if (units >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * units, 2);
  } else {
    *--p = static_cast<char>('0' + units);
  }
  while (end - p < n + 1) *--p = '0';
  const int count = static_cast<int>(end - p);
  const bool negative = std::signbit(value);
  const int length = count + (n > 0 ? 1 : 0) + (negative ? 1 : 0);
  if (length > kWidth) return 0;
  char* o = out;
  std::memset(o, ' ', static_cast<std::size_t>(kWidth - length));
  o += kWidth - length;
  if (negative) *o++ = '-';
  std::memcpy(o, p, static_cast<std::size_t>(count - n));
  o += count - n;
  if (n > 0) {
    *o++ = '.';
    std::memcpy(o, end - n, static_cast<std::size_t>(n));
  }
  out[kWidth] = '\0';
  return kWidth;
}

// "%.Ne" of a finite value without to_chars, written right-aligned into the 11-character
// field: the value is scaled by an exact power of ten to n + 1 digits before the point and
// rounded there. Returns the length (11), or 0 when the value is zero, when its scaling
// would need an inexact power, when the last digit lies too close to one half for the
// scaling to decide the rounding, or when the text is wider than 11 characters.
int WriteExponentFast(double value, int n, char* out) {
  if (n > 6) return 0;
  const double a = std::fabs(value);
  if (!(a > 0.0)) return 0;
  // floor(log10 a) is the binary exponent times log10(2), rounded down, or one more;
  // 78913 / 2^18 is log10(2) closely enough for every exponent a double has.
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1023;  // subnormals: far below the range taken
  int exponent = (binary * 78913) >> 18;
  if (std::abs(n - exponent) > kLargestExactPowerOfTen - 1) return 0;
  double scaled = ScaleByExactPowerOfTen(a, n - exponent);
  if (scaled >= kExactPowersOfTen[n + 1]) {
    ++exponent;
    scaled = ScaleByExactPowerOfTen(a, n - exponent);
  }
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-5) return 0;
  auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  const auto lowest = static_cast<std::uint64_t>(kExactPowersOfTen[n]);
  if (units == 10 * lowest) {  // 9.9999...5 rounds up to the next power
    units = lowest;
    ++exponent;
  }
  if (units < lowest || units >= 10 * lowest) return 0;
  const bool negative = std::signbit(value);
  const int length = (negative ? 1 : 0) + 1 + (n > 0 ? n + 1 : 0) + 4;
  if (length > kWidth) return 0;
  char* o = out + kWidth;
  *o = '\0';
  const int magnitude = std::abs(exponent);
  o -= 2;
  std::memcpy(o, kDigitPairs + 2 * magnitude, 2);
  *--o = exponent < 0 ? '-' : '+';
  *--o = 'e';
  for (int i = 0; i < n; ++i) {
    *--o = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (n > 0) *--o = '.';
  *--o = static_cast<char>('0' + units);
  if (negative) *--o = '-';
  std::memset(out, ' ', static_cast<std::size_t>(o - out));
  return kWidth;
}

// "%12.Ne" of a finite value, trimmed by SkipExpDigit: that is to_chars' own text (two
// exponent digits, three from 100 on) right-aligned in 11 characters, whenever it fits
// in them. Returns the length (11), or 0 when it does not fit.
int WriteExponent(double value, int n, char* out) {
  if (const int length = WriteExponentFast(value, n, out)) return length;
  char body[40];
  const std::to_chars_result result =
      std::to_chars(body, body + sizeof body, value, std::chars_format::scientific, n);
  if (result.ec != std::errc()) return 0;
  const auto length = static_cast<std::size_t>(result.ptr - body);
  if (length > kWidth) return 0;
  std::memset(out, ' ', kWidth - length);
  std::memcpy(out + (kWidth - length), body, length);
  out[kWidth] = '\0';
  return kWidth;
}

// The exponent form VFormat switches to: "%12.4e" for values from 0 up, else "%12.3e".
int WriteExponentForm(double value, char* out) {
  static const ValueTextFormat positive("%12.4e");
  static const ValueTextFormat other("%12.3e");
  return (value >= 0 ? positive : other).WriteDirectTo(value, out);
}

struct KnownFormats {
  ValueTextFormat fixed[8] = {ValueTextFormat("%11.0f"), ValueTextFormat("%11.1f"), ValueTextFormat("%11.2f"),
                              ValueTextFormat("%11.3f"), ValueTextFormat("%11.4f"), ValueTextFormat("%11.5f"),
                              ValueTextFormat("%11.6f"), ValueTextFormat("%11.7f")};
  ValueTextFormat exponent{"%12.3e"};
};

}  // namespace

ValueTextFormat::ValueTextFormat(const char* format) {
  if (format != nullptr) std::strncpy(text_, format, sizeof text_ - 1);
  conversion_ = ParsePrintfConversion(text_);
  const std::size_t length = std::strlen(text_);
  trimsExponent_ = length > 0 && text_[length - 1] == 'e';
  switchesAlways_ = std::strcmp(text_, "%12.3e") == 0;
  switchAbove_ = std::numeric_limits<double>::infinity();
  // VFormat reads the decimals from the fifth character of any text.
  if (text_[3] == '.' && IsDigit(text_[4])) {
    const int decimals = text_[4] - '0';
    if (decimals < 7) switchAbove_ = kSwitchLimits[decimals];
    if (length == 6 && text_[0] == '%' && text_[1] == '1') {
      if (text_[2] == '1' && text_[5] == 'f' && decimals <= 7) fixedDecimals_ = decimals;
      if (text_[2] == '2' && text_[5] == 'e') exponentDecimals_ = decimals;
    }
  }
}

const ValueTextFormat* ValueTextFormat::Known(const char* format) {
  if (format == nullptr || format[0] != '%' || format[1] != '1') return nullptr;
  static const KnownFormats known;
  if (format[2] == '1' && format[3] == '.' && format[4] >= '0' && format[4] <= '7' && format[5] == 'f' &&
      format[6] == '\0')
    return &known.fixed[format[4] - '0'];
  if (std::strcmp(format, "%12.3e") == 0) return &known.exponent;
  return nullptr;
}

int ValueTextFormat::WriteFast(double value, char* out) const {
  if (!std::isfinite(value)) return 0;
  if (fixedDecimals_ >= 0) return WriteFixed(value, fixedDecimals_, out);
  if (exponentDecimals_ >= 0) return WriteExponent(value, exponentDecimals_, out);
  return 0;
}

void ValueTextFormat::WriteSwitching(double value, char* out) const { WriteSwitchingTo(value, out); }

void ValueTextFormat::WriteDirect(double value, char* out) const { WriteDirectTo(value, out); }

int ValueTextFormat::WriteSwitchingTo(double value, char* out) const {
  const double magnitude = std::fabs(value);
  if (switchesAlways_ || (magnitude > 0 && magnitude < 1e-6) || magnitude > switchAbove_)
    return WriteExponentForm(value, out);
  return WriteDirectTo(value, out);
}

int ValueTextFormat::WriteDirectTo(double value, char* out) const {
  if (const int length = WriteFast(value, out)) return length;
  if (PrintConversion(value, conversion_, out, kValueTextCapacity)) {
    if (trimsExponent_) SkipExpDigit(out, text_);
    return static_cast<int>(std::strlen(out));
  }
  // An exponent format always fits; only the other texts fall back to it.
  if (exponentDecimals_ >= 0) {
    out[0] = '\0';
    return 0;
  }
  return WriteExponentForm(value, out);
}

}  // namespace castflow
