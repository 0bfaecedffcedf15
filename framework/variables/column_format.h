// The value texts of one .cnv column. The format of a column whose calc id and unit fix
// it is chosen and prepared once; the writers then format millions of values with it.
// Texts and results are exactly those of GetFormatStr(calcId, unitId, value, out).
#pragma once

#include "framework/variables/value_text_format.h"
#include "platform/quantity/value_format_choice.h"

namespace castflow {

// Writes value into out (kValueTextCapacity bytes) in the way choice says: through
// VFormat's rules, as a count or as Julian days. This is GetFormatStr without the
// message for an unknown calculation id.
void WriteChosenValueText(const ValueFormatChoice& choice, double value, char* out);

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
  char* FormatTo(double value, char* out) const;

 private:
  int calcId_ = 0;
  int unitId_ = -1;
  ValueFormatChoice::Kind kind_ = ValueFormatChoice::kThroughVFormat;
  const ValueTextFormat* format_ = nullptr;  // null: every value through GetFormatStr
};

}  // namespace castflow
