// One printf conversion of a double with the literal text around it ("%11.4f", "%-8.2f|",
// "x=%6.1lf%%"), parsed once and printed with std::to_chars, so that the text never
// depends on the process locale. Exponents are written with at least three digits
// ("e+005"), the form the .cnv value texts are trimmed from.
#pragma once

#include <cstddef>
#include <string_view>

namespace castflow {

struct PrintfConversion {
  std::string_view prefix;  // literal text around the conversion, "%%" still doubled
  std::string_view suffix;
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  int precision = 6;
  char conversion = 'f';  // f F e E g G
  bool valid = false;     // exactly one double conversion, width and precision below 100
};

// The result refers to the characters of format, which must outlive it.
PrintfConversion ParsePrintfConversion(std::string_view format);

// Prints value into out (capacity bytes, zero-terminated). False when the conversion is
// not valid or the text would not fit; out then holds nothing usable.
bool PrintConversion(double value, const PrintfConversion& conversion, char* out, std::size_t capacity);

}  // namespace castflow
