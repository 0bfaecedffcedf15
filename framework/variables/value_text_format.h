// A .cnv value format prepared once: the printf format text parsed a single time, with
// direct paths for the fixed ("%11.4f") and exponent ("%12.3e") forms that nearly every
// value is written in. Texts equal those of printf with three exponent digits followed
// by SkipExpDigit, without the per-value cost of reading the format text.
#pragma once

#include "framework/variables/printf_conversion.h"

namespace castflow {

class ValueTextFormat {
 public:
  // Only the first 15 characters of format count; nullptr is an empty format, which
  // writes every value in the exponent form.
  explicit ValueTextFormat(const char* format);
  // The conversion refers to the object's own copy of the text.
  ValueTextFormat(const ValueTextFormat&) = delete;
  ValueTextFormat& operator=(const ValueTextFormat&) = delete;

  // The shared prepared format of the texts ChooseValueFormat gives ("%11.0f" to
  // "%11.7f" and "%12.3e"); nullptr for any other text.
  static const ValueTextFormat* Known(const char* format);

  // VFormat's rules: tiny values (below 1e-6) and values above the limit of a fixed
  // format of 0 to 6 decimals are written "%12.3e", which gives positive values a
  // fourth decimal ("%12.4e") in its sign position. out holds kValueTextCapacity bytes.
  void WriteSwitching(double value, char* out) const;

  // The format as it is; only a text that would not fit in kValueTextCapacity bytes is
  // written in the exponent form instead.
  void WriteDirect(double value, char* out) const;

  // The same texts, returning their length: for writers that build a line in place.
  int WriteSwitchingTo(double value, char* out) const;
  int WriteDirectTo(double value, char* out) const;

  // What the quick writers of whole columns need to know of the format.
  int FixedDecimals() const { return fixedDecimals_; }    // "%11.Nf": N, else -1
  bool SwitchesAlways() const { return switchesAlways_; }  // exactly "%12.3e"
  double SwitchAbove() const { return switchAbove_; }      // VFormat's limit of the decimals

 private:
  // The direct paths of the fixed and exponent forms; 0 when they cannot decide.
  int WriteFast(double value, char* out) const;

  char text_[16] = {};
  PrintfConversion conversion_;
  int fixedDecimals_ = -1;     // the text is "%11.Nf" (N 0 to 7): N
  int exponentDecimals_ = -1;  // the text is "%12.Ne" (N 0 to 9): N
  bool switchesAlways_ = false;  // exactly "%12.3e": always the switched exponent form
  bool trimsExponent_ = false;   // ends in 'e': SkipExpDigit applies
  double switchAbove_;           // VFormat's limit of the text's decimals
};

}  // namespace castflow
