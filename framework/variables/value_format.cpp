// VFormat, SkipExpDigit and GetFormatStr: printf-style value texts made with std::to_chars,
// so that they never depend on the process locale.
//
// The .cnv value texts are those of a printf that writes three exponent digits ("e+005"),
// after SkipExpDigit has dropped the first of them: every value is 11 characters.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "framework/variables/variable_functions.h"
#include "platform/quantity/value_format_choice.h"

namespace {

using castflow::kValueTextCapacity;

// One printf conversion of a double with the literal text around it.
struct FormatParts {
  std::string_view prefix;
  std::string_view suffix;
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  int precision = 6;
  char conversion = 'f';  // f F e E g G
  bool valid = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits, saturating at a value that no field reaches.
int ReadNumber(std::string_view text, std::size_t& pos) {
  int value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (value < 1000) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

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

FormatParts ParseFormat(std::string_view format) {
  FormatParts parts;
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
  parts.valid = !HasConversion(parts.suffix) && parts.precision <= 99 && parts.width <= 99;
  return parts;
}

// Widens an exponent written by to_chars ("e+05") to three digits ("e+005").
std::size_t WidenExponent(char* text, std::size_t length) {
  char* e = static_cast<char*>(std::memchr(text, 'e', length));
  if (e == nullptr) return length;
  char* digits = e + 2;
  const std::size_t count = static_cast<std::size_t>(text + length - digits);
  if (count >= 3) return length;
  const std::size_t add = 3 - count;
  std::memmove(digits + add, digits, count);
  std::memset(digits, '0', add);
  return length + add;
}

// Writes the number part of one conversion into buffer (capacity bytes); returns its length,
// or 0 when it does not fit.
std::size_t WriteField(double value, const FormatParts& parts, char* buffer, std::size_t capacity) {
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
      result = std::to_chars(body, end, value, std::chars_format::general,
                             parts.precision == 0 ? 1 : parts.precision);
    }
    if (result.ec != std::errc()) return 0;
    length = static_cast<std::size_t>(result.ptr - body);
    if (parts.alternate && parts.precision == 0 && lower != 'g') {
      // "#": keep the decimal point of a whole number.
      char* e = static_cast<char*>(std::memchr(body, 'e', length));
      const std::size_t at = e != nullptr ? static_cast<std::size_t>(e - body) : length;
      std::memmove(body + at + 1, body + at, length - at);
      body[at] = '.';
      ++length;
    }
    if (lower != 'f') length = WidenExponent(body, length);
  }
  if (upper) {
    for (std::size_t i = 0; i < length; ++i) {
      if (body[i] >= 'a' && body[i] <= 'z') body[i] = static_cast<char>(body[i] - ('a' - 'A'));
    }
  }
  // Sign and padding.
  const bool negative = body[0] == '-';
  const char sign = negative ? '\0' : parts.plus ? '+' : parts.space ? ' ' : '\0';
  const std::size_t numberLength = length + (sign != '\0' ? 1 : 0);
  const std::size_t width = static_cast<std::size_t>(parts.width);
  const std::size_t total = numberLength < width ? width : numberLength;
  if (total >= capacity) return 0;
  const std::size_t pad = total - numberLength;
  char* out = buffer;
  if (parts.left) {
    if (sign != '\0') *out++ = sign;
    std::memcpy(out, body, length);
    out += length;
    std::memset(out, ' ', pad);
    out += pad;
  } else if (parts.zero && finite) {
    std::size_t from = 0;
    if (sign != '\0') *out++ = sign;
    if (negative) {
      *out++ = '-';
      from = 1;
    }
    std::memset(out, '0', pad);
    out += pad;
    std::memcpy(out, body + from, length - from);
    out += length - from;
  } else {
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

const FormatParts& ExponentParts(double value) {
  static const FormatParts positive = ParseFormat("%12.4e");
  static const FormatParts other = ParseFormat("%12.3e");
  return value >= 0 ? positive : other;
}

// Prints value with parts into out (kValueTextCapacity bytes). A text that would not fit is
// written in the exponent form instead. Returns true when parts was used as it is.
bool Print(double value, const FormatParts& parts, char* out) {
  const std::size_t capacity = kValueTextCapacity;
  if (parts.valid) {
    std::ptrdiff_t at = CopyLiteral(parts.prefix, out, 0, capacity);
    if (at >= 0) {
      const std::size_t field = WriteField(value, parts, out + at, capacity - static_cast<std::size_t>(at));
      if (field > 0) {
        at = CopyLiteral(parts.suffix, out, static_cast<std::size_t>(at) + field, capacity);
        if (at >= 0) {
          out[at] = '\0';
          return true;
        }
      }
    }
  }
  const std::size_t field = WriteField(value, ExponentParts(value), out, capacity);
  out[field] = '\0';
  return false;
}

void PrintExponentForm(double value, char* out) {
  Print(value, ExponentParts(value), out);
  SkipExpDigit(out, "%12.3e");
}

// The fixed-format field limits of VFormat by number of decimals: 0 to 6.
constexpr double kFixedLimits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000};

// Prints value with a format exactly as given ("written directly") and trims the exponent.
void PrintDirect(double value, const char* format, char* out) {
  if (!Print(value, ParseFormat(format), out)) {
    PrintExponentForm(value, out);
    return;
  }
  SkipExpDigit(out, format);
}

}  // namespace

void SkipExpDigit(char* text, const char* format) {
  if (text == nullptr || format == nullptr) return;
  const std::size_t formatLength = std::strlen(format);
  if (formatLength == 0 || format[formatLength - 1] != 'e') return;
  const std::size_t length = std::strlen(text);
  const char* e = static_cast<const char*>(std::memchr(text, 'e', length));
  if (e == nullptr) return;
  const std::size_t digitsAt = static_cast<std::size_t>(e - text) + 2;
  if (digitsAt > length || (e[1] != '+' && e[1] != '-')) return;
  std::size_t count = 0;
  while (digitsAt + count < length && IsDigit(text[digitsAt + count])) ++count;
  if (count != 3) return;  // already two digits
  if (text[digitsAt] == '0') {
    std::memmove(text + digitsAt, text + digitsAt + 1, length - digitsAt);  // with the '\0'
  } else if (text[0] == ' ') {
    // An exponent of 100 or more keeps all its digits; the field gives up a leading blank
    // instead, so the text keeps its width and its value.
    std::memmove(text, text + 1, length);
  }
}

void VFormat(double value, char* out, const char* format) {
  if (out == nullptr) return;
  char chosen[16] = {};
  if (format != nullptr) std::strncpy(chosen, format, 15);
  const double magnitude = std::fabs(value);
  if (magnitude > 0 && magnitude < 1e-6) {
    std::strcpy(chosen, "%12.3e");
  } else if (chosen[3] == '.' && IsDigit(chosen[4])) {
    const int decimals = chosen[4] - '0';
    if (decimals < 7 && magnitude > kFixedLimits[decimals]) std::strcpy(chosen, "%12.3e");
  }
  if (std::strcmp(chosen, "%12.3e") == 0 && value >= 0) std::strcpy(chosen, "%12.4e");
  if (!Print(value, ParseFormat(chosen), out)) {
    PrintExponentForm(value, out);
    return;
  }
  SkipExpDigit(out, chosen);
}

int GetFormatStr(int calcId, int unitId, double value, char* out) {
  if (out == nullptr) return 0;
  const castflow::ValueFormatChoice choice = castflow::ChooseValueFormat(calcId, unitId, value);
  switch (choice.kind) {
    case castflow::ValueFormatChoice::kJulianDays:
      PrintDirect(value, choice.format, out);
      break;
    case castflow::ValueFormatChoice::kCount:
      if (value == 0 || std::fabs(value) >= 1e-6) {
        PrintDirect(value, "%11.0f", out);
      } else {
        PrintDirect(value, "%12.3e", out);
      }
      break;
    case castflow::ValueFormatChoice::kThroughVFormat:
      VFormat(value, out, choice.format);
      break;
  }
  if (!choice.known) {
    VARIABLE v{};
    std::to_chars(v.name, v.name + sizeof(v.name) - 1, calcId);
    v.calcId = calcId;
    v.units = unitId;
    ReportVariableMessage("Error, GetFormatStr unknown calculation ID = ", &v);
    return 0;
  }
  return 1;
}
