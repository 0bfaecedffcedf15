#include "framework/variables/column_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "framework/variables/variable_functions.h"

namespace castflow {

namespace {

// Values at which the choice of a value-dependent format would differ from that of 0: both
// signs over the whole range of magnitudes the choices distinguish.
constexpr double kProbes[] = {-3.7, 5e-7, 0.5, 5.0, 50.0, 500.0, 5000.0, 1.5e4, 1.5e5, 2.5e6,
                              2.5e7, 1e9, 1e11, -5e-7, -50.0, -5000.0, -1.5e5, -2.5e7, -1e9};

// WriteSwitchingExponent for a value of the hint's exponent (hint.tail not 0); 0 when
// declined.
int WriteSwitchingExponentByHint(double value, const value_text::ExponentHint& hint, char* out) {
  return value >= 0 ? value_text::WriteExponentByHint<4>(value, hint, out)
                    : value_text::WriteExponentByHint<3>(value, hint, out);
}

bool SameChoice(const ValueFormatChoice& a, const ValueFormatChoice& b) {
  return a.kind == b.kind && a.known == b.known && std::strcmp(a.format, b.format) == 0;
}

// The width of every value text in a .cnv row: readers split rows there.
constexpr int kValueTextWidth = 11;

int WriteKind(ValueFormatChoice::Kind kind, const ValueTextFormat& format, double value, char* out) {
  switch (kind) {
    case ValueFormatChoice::kJulianDays:
      return format.WriteDirectTo(value, out);
    case ValueFormatChoice::kCount: {
      // Whole numbers; tiny values in "%12.3e" as it is, without the fourth decimal.
      static const ValueTextFormat* const whole = ValueTextFormat::Known("%11.0f");
      static const ValueTextFormat* const tiny = ValueTextFormat::Known("%12.3e");
      return (value == 0 || std::fabs(value) >= 1e-6 ? whole : tiny)->WriteDirectTo(value, out);
    }
    case ValueFormatChoice::kThroughVFormat:
      return format.WriteSwitchingTo(value, out);
  }
  out[0] = '\0';
  return 0;
}

// Writes the text and returns its length. Julian days and counts are printed as they are,
// so a value too large for the field (a Julian day of 100000, a count of 1e11, as a text
// table may hold) would run into the next column; such a value takes the exponent form
// that VFormat switches to, which always fits.
int WriteWith(ValueFormatChoice::Kind kind, const ValueTextFormat& format, double value, char* out) {
  const int length = WriteKind(kind, format, value, out);
  if (length <= kValueTextWidth) return length;
  static const ValueTextFormat* const exponent = ValueTextFormat::Known("%12.3e");
  return exponent->WriteSwitchingTo(value, out);
}

}  // namespace

void WriteChosenValueText(const ValueFormatChoice& choice, double value, char* out) {
  if (const ValueTextFormat* known = ValueTextFormat::Known(choice.format)) {
    WriteWith(choice.kind, *known, value, out);
  } else {
    WriteWith(choice.kind, ValueTextFormat(choice.format), value, out);
  }
}

void ColumnFormat::Set(int calcId, int unitId) {
  calcId_ = calcId;
  unitId_ = unitId;
  format_ = nullptr;
  quick_ = Quick::kNone;
  fixed_from_ = HUGE_VAL;
  fixed_to_ = 0.0;
  zero_length_ = 0;
  exponent_hint_ = {};
  last_bits_ = kNoLastBits;
  const ValueFormatChoice choice = ChooseValueFormat(calcId, unitId, 0.0);
  if (!choice.known) return;  // reported for every value
  for (double probe : kProbes)
    if (!SameChoice(choice, ChooseValueFormat(calcId, unitId, probe))) return;
  kind_ = choice.kind;
  format_ = ValueTextFormat::Known(choice.format);
  if (format_ == nullptr) return;
  if (kind_ == ValueFormatChoice::kCount) {
    quick_ = Quick::kCount;
    fixed_ = value_text::kFixedForms[0];
    fixed_to_ = fixed_.below;
  } else if (kind_ == ValueFormatChoice::kThroughVFormat && format_->SwitchesAlways()) {
    quick_ = Quick::kSwitchingExponent;
  } else if (kind_ == ValueFormatChoice::kThroughVFormat && format_->FixedDecimals() >= 0) {
    quick_ = Quick::kSwitchingFixed;
    decimals_ = format_->FixedDecimals();
    fixed_up_to_ = format_->SwitchAbove();
    fixed_ = value_text::kFixedForms[decimals_];
    fixed_to_ = std::min(fixed_up_to_, fixed_.below);
  }
  // Tiny values take the exponent form in both kinds.
  if (fixed_to_ > 0.0) fixed_from_ = kTinyBelow;
  char zero[kValueTextCapacity] = {};
  const auto length = static_cast<int>(FormatToOther(0.0, zero) - zero);
  if (length < static_cast<int>(sizeof zero_text_)) {
    std::memcpy(zero_text_, zero, sizeof zero_text_);
    zero_length_ = length;
  }
}

int ColumnFormat::Format(double value, char* out) const {
  if (WriteQuick(value, out) != 0) return 1;
  if (format_ == nullptr) return GetFormatStr(calcId_, unitId_, value, out);
  WriteWith(kind_, *format_, value, out);
  return 1;
}

char* ColumnFormat::FormatToOther(double value, char* out) const {
  // Zero, as a flag column holds it row after row: its text is the column's own.
  if (std::bit_cast<std::uint64_t>(value) == 0 && zero_length_ != 0) {
    std::memcpy(out, zero_text_, sizeof zero_text_);
    return out + zero_length_;
  }
  // A column always in the exponent form (the only one with a hint): a value of the last
  // value's exponent.
  if (exponent_hint_.tail != 0) {
    const int length = WriteSwitchingExponentByHint(value, exponent_hint_, out);
    if (length != 0) return out + length;
  }
  if (const int length = WriteQuick(value, out)) {
    if (value_text::kWordTexts && quick_ == Quick::kSwitchingExponent)
      exponent_hint_ = value_text::HintOfExponentText(out);
    return out + length;
  }
  return FormatToLongWay(value, out);
}

char* ColumnFormat::FormatToLongWay(double value, char* out) const {
  if (format_ == nullptr) {
    GetFormatStr(calcId_, unitId_, value, out);
    return out + std::strlen(out);
  }
  return out + WriteWith(kind_, *format_, value, out);
}

}  // namespace castflow
