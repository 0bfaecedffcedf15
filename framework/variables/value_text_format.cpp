#include "framework/variables/value_text_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "framework/variables/value_text_digits.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

namespace {

constexpr int kWidth = value_text::kWidth;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Above these magnitudes VFormat writes a fixed format of 0 to 6 decimals in the exponent
// form.
constexpr double kSwitchLimits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000};

// "%12.Ne" of a finite value, trimmed by SkipExpDigit: that is to_chars' own text (two
// exponent digits, three from 100 on) right-aligned in 11 characters, whenever it fits
// in them. Returns the length (11), or 0 when it does not fit.
int WriteExponent(double value, int n, char* out) {
  if (const int length = value_text::WriteExponent(value, n, out)) return length;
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
  if (fixedDecimals_ >= 0) return value_text::WriteFixed(value, fixedDecimals_, out);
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
