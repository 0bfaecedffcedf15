// The value texts of one .cnv column. The format of a column whose calc id and unit fix
// it is chosen and prepared once; the writers then format millions of values with it.
// Texts and results are exactly those of GetFormatStr(calcId, unitId, value, out).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/variables/value_text_digits.h"
#include "framework/variables/value_text_format.h"
#include "platform/quantity/value_format_choice.h"

namespace castflow {

// Values of a smaller magnitude, zero aside, are written in the exponent form.
inline constexpr double kTinyBelow = 1e-6;

// Writes value into out (kValueTextCapacity bytes) in the way choice says: through
// VFormat's rules, as a count or as Julian days. This is GetFormatStr without the
// message for an unknown calculation id.
void WriteChosenValueText(const ValueFormatChoice& choice, double value, char* out);

// VFormat's exponent form: four decimals, three for a negative value, so that the text
// keeps to 11 characters.
inline int WriteSwitchingExponent(double value, char* out) {
  return value >= 0 ? value_text::WriteExponentOf<4>(value, out) : value_text::WriteExponentOf<3>(value, out);
}

class ColumnFormat {
 public:
  ColumnFormat() = default;
  ColumnFormat(int calcId, int unitId) { Set(calcId, unitId); }

  // Chooses the column's format once, when it depends on neither the value nor anything
  // but the calc id and unit; other columns choose for every value.
  void Set(int calcId, int unitId);

  // Writes the text into out (kValueTextCapacity bytes) exactly as GetFormatStr(calcId,
  // unitId, value, out) does, and returns its result.
  int Format(double value, char* out) const;

  // The same text written in place into a line being built: out has room for
  // kValueTextCapacity bytes; returns the end of the text (a terminator is written there).
  // Inline, so that a row writer's loop over its columns holds the quick path whole.
  char* FormatTo(double value, char* out) const {
    // The common case first: a value the column writes in its fixed form.
    const double magnitude = std::fabs(value);
    if (magnitude >= fixed_from_ && magnitude <= fixed_to_) {
      // A smoothed or held column often writes the very value of the row before: its text.
      const auto bits = std::bit_cast<std::uint64_t>(value);
      if (bits == last_bits_) {
        std::memcpy(out, last_text_, sizeof last_text_);
        return out + value_text::kWidth;
      }
      if (value_text::WriteFixedForm<true>(magnitude, std::signbit(value), fixed_, out, last_text_) != 0) {
        last_bits_ = bits;
        return out + value_text::kWidth;
      }
    }
    return FormatToOther(value, out);
  }

 private:
  // FormatTo of the values outside the fixed form's range, and of the other columns.
  char* FormatToOther(double value, char* out) const;
  // The quick writers of value_text_digits.h where they decide; 0 when they decline.
  int WriteQuick(double value, char* out) const;
  // FormatTo of the values the quick writers decline, and of columns without a quick path.
  char* FormatToLongWay(double value, char* out) const;

  int calcId_ = 0;
  int unitId_ = -1;

  ValueFormatChoice::Kind kind_ = ValueFormatChoice::kThroughVFormat;
  const ValueTextFormat* format_ = nullptr;  // null: every value through GetFormatStr

  // The column's quick path, chosen once with the format.
  enum class Quick {
    kNone,
    kSwitchingFixed,     // "%11.Nf" through VFormat: tiny or oversized values in the exponent form
    kSwitchingExponent,  // "%12.3e" through VFormat: always the exponent form
    kCount,              // "%11.0f", tiny values "%12.3e"
  };
  Quick quick_ = Quick::kNone;
  int decimals_ = 0;           // kSwitchingFixed: N
  double fixed_up_to_ = 0.0;   // kSwitchingFixed: VFormat's limit of N decimals

  // The magnitudes FormatTo writes straight in the fixed form (kSwitchingFixed, kCount):
  // neither tiny nor beyond VFormat's limit or the form's ten digits (FixedForm::below).
  // Zero takes the other way. Other columns have an empty range.
  double fixed_from_ = HUGE_VAL;
  double fixed_to_ = 0.0;
  value_text::FixedForm fixed_;

  // kSwitchingExponent: the exponent FormatTo wrote last; none for other columns. Only a
  // hint, which FormatTo keeps as it writes (a column is written by one run at a time): any
  // hint gives the same texts.
  mutable value_text::ExponentHint exponent_hint_;

  // The last value written in the fixed form and its 16 bytes as WriteFixedForm left them
  // (text, terminator, scratch). Only a memory, kept like exponent_hint_: the same bits
  // always make the same text. A NaN at first, which never takes the fixed form.
  static constexpr std::uint64_t kNoLastBits = 0x7FF8000000000000u;
  mutable std::uint64_t last_bits_ = kNoLastBits;
  mutable char last_text_[16] = {};

  // The text of zero (not -0) with its terminator and zeros after it, for a column whose
  // format is chosen once; zero_length_ 0: none.
  char zero_text_[16] = {};
  int zero_length_ = 0;
};

// The rules of WriteChosenValueText, for the values the quick writers decide: a value they
// decline (not finite, next to a rounding half, outsized) takes the long way.
inline int ColumnFormat::WriteQuick(double value, char* out) const {
  const double magnitude = std::fabs(value);
  const bool tiny = magnitude > 0 && magnitude < kTinyBelow;
  switch (quick_) {
    case Quick::kSwitchingFixed:
      if (!tiny && magnitude <= fixed_up_to_) return value_text::WriteFixed(value, decimals_, out);
      return WriteSwitchingExponent(value, out);
    case Quick::kSwitchingExponent:
      return WriteSwitchingExponent(value, out);
    case Quick::kCount:
      return tiny ? value_text::WriteExponentOf<3>(value, out) : value_text::WriteFixed(value, 0, out);
    case Quick::kNone:
      break;
  }
  return 0;
}

}  // namespace castflow
