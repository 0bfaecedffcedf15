// VFormat, SkipExpDigit and GetFormatStr: printf-style value texts made with std::to_chars,
// so that they never depend on the process locale. The formats are prepared once
// (ValueTextFormat); the writers that format whole columns use ColumnFormat, which gives
// the same texts.
//
// The .cnv value texts are those of a printf that writes three exponent digits ("e+005"),
// after SkipExpDigit has dropped the first of them: every value is 11 characters.
#include <charconv>
#include <cstring>

#include "framework/variables/column_format.h"
#include "framework/variables/value_text_format.h"
#include "framework/variables/variable_functions.h"
#include "platform/quantity/value_format_choice.h"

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
  while (digitsAt + count < length && text[digitsAt + count] >= '0' && text[digitsAt + count] <= '9') ++count;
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
  if (const castflow::ValueTextFormat* known = castflow::ValueTextFormat::Known(format)) {
    known->WriteSwitching(value, out);
  } else {
    castflow::ValueTextFormat(format).WriteSwitching(value, out);
  }
}

int GetFormatStr(int calcId, int unitId, double value, char* out) {
  if (out == nullptr) return 0;
  const castflow::ValueFormatChoice choice = castflow::ChooseValueFormat(calcId, unitId, value);
  castflow::WriteChosenValueText(choice, value, out);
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
