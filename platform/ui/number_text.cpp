/*
 * Writes doubles as text after a printf-style format and reads doubles and whole numbers back from
 * text. FormatDouble walks the format itself, gets the bare number from Convert and then adds sign
 * and padding. Both directions rest on std::to_chars and std::from_chars, which ignore the locale,
 * so the decimal separator is a point in any environment. The functions share no state, and the
 * parsers report failure as an empty optional.
 */
#include "platform/ui/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace castflow::ui {
namespace {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Convert(double value, char conversion, int precision, bool alternate) {
  char buffer[512];
  std::chars_format format = std::chars_format::general;
  switch (conversion) {
    case 'f':
    case 'F': format = std::chars_format::fixed; break;
    case 'e':
    case 'E': format = std::chars_format::scientific; break;
    default: format = std::chars_format::general; break;
  }
  if (precision < 0) precision = 6;
  // As in printf, a precision of 0 counts as 1 for %g.
  if ((conversion == 'g' || conversion == 'G') && precision == 0) precision = 1;
  if (std::isnan(value)) return conversion >= 'a' ? "nan" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, format, precision);
  std::string text(buffer, result.ptr);
  (void)alternate;
  if (conversion == 'E' || conversion == 'G') {
    for (char& c : text) {
      if (c == 'e') c = 'E';
    }
  }
  return text;
}

}  // namespace

std::string FormatDouble(const std::string& format, double value) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    for (; j < format.size() && std::strchr("-+ 0#", format[j]) != nullptr; ++j) {
      left |= format[j] == '-';
      plus |= format[j] == '+';
      space |= format[j] == ' ';
      zero |= format[j] == '0';
      alternate |= format[j] == '#';
    }
    int width = 0;
    for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) width = width * 10 + (format[j] - '0');
    // -1 marks a precision that was not given and becomes 6 in Convert; a bare point, as in "%.f",
    // asks for 0.
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      precision = 0;
      for (++j; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) {
        precision = precision * 10 + (format[j] - '0');
      }
    }
    while (j < format.size() && (format[j] == 'l' || format[j] == 'L')) ++j;
    // A format that ends inside a conversion loses the unfinished piece and keeps the text built
    // so far.
    if (j >= format.size()) break;
    std::string number = Convert(value, format[j], precision, alternate);
    if (number.front() != '-' && (plus || space)) number.insert(number.begin(), plus ? '+' : ' ');
    if (static_cast<int>(number.size()) < width) {
      const std::size_t pad = static_cast<std::size_t>(width) - number.size();
      if (left) {
        number.append(pad, ' ');
      } else if (zero && std::isfinite(value)) {
        // Zeros go between sign and digits: "%06.1f" of -2.5 starts as "-2.5", lacks two
        // characters and becomes "-002.5".
        const std::size_t sign = (number.front() == '-' || number.front() == '+' || number.front() == ' ') ? 1 : 0;
        number.insert(sign, pad, '0');
      } else {
        number.insert(0, pad, ' ');
      }
    }
    out += number;
    // j stands on the conversion letter, and the loop's own step moves past it.
    i = j;
  }
  return out;
}

std::optional<double> ParseDouble(const std::string& text) {
  std::string t = Trim(text);
  // from_chars takes a leading minus but no plus.
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  if (t.empty()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // The pointer test refuses trailing text such as "12abc". The isfinite test refuses "inf" and
  // "nan", which from_chars reads as valid numbers.
  if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(const std::string& text) {
  std::string t = Trim(text);
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  if (t.empty()) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  // "3.5" stops at the point and is refused, not cut to 3.
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace castflow::ui
